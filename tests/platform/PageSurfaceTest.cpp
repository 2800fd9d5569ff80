/*
 * Checks the cursor model behind page text with a surface that records its draws instead of
 * printing them. Expected positions are computed from the character width and line height of
 * Courier New 10, so the metrics test at the top underpins the position checks below it. The table
 * of SurfaceCase entries covers printing, line ends, units and tabs, and the single tests after it
 * cover measuring, the document's life cycle, pictures and armed failures.
 */
#include "platform/PageFontMetrics.h"
#include "RecordingPageSurface.h"

#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double mm = PageSurface::TwipsPerMillimetre;

// Courier New 10 pt as Liberation Mono gives it: advance 1229/2048 em, ascent + descent 2320/2048 em.
constexpr double lineHeight10 = 2320.0 / 2048.0 * 200.0;
// The 200 is 10 pt in twips, at 20 twips to the point: a character is about 120.02 twips wide and
// a line about 226.56 high.
constexpr double charWidth10 = 1229.0 / 2048.0 * 200.0;

} // namespace

TEST(PageFontMetrics, CourierNewResolvesToAMetricCompatibleFace)
{
    const PageSurface::FontSetting regular{"Courier New", 10, false};
    EXPECT_EQ(QFontInfo(PageFontMetrics::font(regular)).family(), "Liberation Mono");
    EXPECT_NEAR(PageFontMetrics::lineHeight(regular), lineHeight10, 0.05);
    EXPECT_NEAR(PageFontMetrics::characterWidth(regular), charWidth10, 0.05);
    // Bold and other sizes keep the fixed pitch: width grows with the size only.
    const PageSurface::FontSetting bold8{"Courier New", 8, true};
    EXPECT_NEAR(PageFontMetrics::characterWidth(bold8), charWidth10 * 0.8, 0.05);
    EXPECT_NEAR(PageFontMetrics::lineHeight(bold8), lineHeight10 * 0.8, 0.05);
    EXPECT_NEAR(PageFontMetrics::textWidth(regular, "0123456789"), 10 * charWidth10, 0.5);
}

// One row of the table below. The steps start on a surface set to Courier New 10 and still in
// twips, but draws and the end position are in millimetres whatever unit the steps use.
struct SurfaceCase
{
    const char* name;
    std::function<void(PageSurface&)> steps;
    // Expected draws: text, x and y in millimetres.
    std::vector<std::tuple<QString, double, double>> draws;
    double endXmm;
    double endYmm;
};

// Lists each case by its name rather than by its bytes.
void PrintTo(const SurfaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class PageSurfaceModel : public ::testing::TestWithParam<SurfaceCase>
{
};

TEST_P(PageSurfaceModel, PlacesTextAsTheModelSays)
{
    const SurfaceCase& c = GetParam();
    RecordingPageSurface surface;
    surface.setFont("Courier New", 10);
    c.steps(surface);
    const auto texts = surface.texts();
    // Stops the test on a wrong count, because the loop indexes texts by the position in draws;
    // the message lists what was drawn instead.
    ASSERT_EQ(texts.size(), qsizetype(c.draws.size())) << c.name << ": " << surface.drawnTexts().join('|').toStdString();
    for (size_t i = 0; i < c.draws.size(); ++i) {
        const auto& [text, x, y] = c.draws[i];
        EXPECT_EQ(texts[i].text, text) << c.name << " draw " << i;
        EXPECT_NEAR(texts[i].xMm(), x, 0.01) << c.name << " draw " << i;
        EXPECT_NEAR(texts[i].yMm(), y, 0.01) << c.name << " draw " << i;
    }
    // The tab cases never leave twips, so the unit is switched before the cursor is read.
    // Switching keeps the spot and changes only the numbers it is reported in.
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    EXPECT_NEAR(surface.currentX(), c.endXmm, 0.01) << c.name;
    EXPECT_NEAR(surface.currentY(), c.endYmm, 0.01) << c.name;
}

const double lh = lineHeight10 / mm; // 3.9967 mm
const double cw = charWidth10 / mm;  // 2.1169 mm

INSTANTIATE_TEST_SUITE_P(
    Cases, PageSurfaceModel,
    ::testing::Values(
        SurfaceCase{"keep moves x past the text, y stays",
                    [](PageSurface& s) {
                        s.setScaleMode(PageSurface::ScaleMode::Millimetres);
                        s.moveTo(5, 10);
                        s.printKeep("ABC");
                        // Starts where ABC ended: 5 + 3 * 2.1169 = 11.35 mm.
                        s.printKeep("DE");
                    },
                    {{"ABC", 5, 10}, {"DE", 5 + 3 * cw, 10}},
                    5 + 5 * cw,
                    10},
        SurfaceCase{"end of line returns to x 0 one line lower",
                    [](PageSurface& s) {
                        s.setScaleMode(PageSurface::ScaleMode::Millimetres);
                        s.moveTo(5, 10);
                        // The line end goes back to x 0, not to the 5 where the text began, so D
                        // lands at the paper side of ABC.
                        s.print("ABC");
                        s.printKeep("D");
                    },
                    {{"ABC", 5, 10}, {"D", 0, 10 + lh}},
                    cw,
                    10 + lh},
        SurfaceCase{"CR LF inside a text ends the line there",
                    [](PageSurface& s) {
                        s.setScaleMode(PageSurface::ScaleMode::Millimetres);
                        s.moveTo(5, 10);
                        // Each piece between line ends is recorded as a draw of its own, and the
                        // pieces after the first start at x 0. No line end follows F, so the
                        // cursor stays on its line.
                        s.printKeep("AB\r\nCDE\r\nF");
                    },
                    {{"AB", 5, 10}, {"CDE", 0, 10 + lh}, {"F", 0, 10 + 2 * lh}},
                    cw,
                    10 + 2 * lh},
        SurfaceCase{"empty print only ends the line; a CR LF at the end adds one more",
                    [](PageSurface& s) {
                        s.setScaleMode(PageSurface::ScaleMode::Millimetres);
                        s.moveTo(5, 10);
                        s.print("");
                        // Adds two line ends, the one in the text and print's own. With the empty
                        // print before it that makes three, so y ends at 10 + 3 * 3.9967 = 21.99
                        // mm, while X itself sits only one line down.
                        s.print("X\r\n");
                    },
                    {{"X", 0, 10 + lh}},
                    0,
                    10 + 3 * lh},
        SurfaceCase{"twips then millimetres keeps the spot, later moves are millimetres",
                    [](PageSurface& s) {
                        s.moveTo(1440, 720); // one inch, half an inch
                        // The cursor is kept as a place on the page: 1440 twips become 25.4 mm,
                        // and the 5 added to y below then counts as millimetres.
                        s.setScaleMode(PageSurface::ScaleMode::Millimetres);
                        s.printKeep("A");
                        s.setCurrentY(s.currentY() + 5);
                        s.printKeep("B");
                    },
                    {{"A", 25.4, 12.7}, {"B", 25.4 + cw, 17.7}},
                    25.4 + 2 * cw,
                    17.7},
        SurfaceCase{"a larger font moves down by its own line height",
                    [](PageSurface& s) {
                        s.setScaleMode(PageSurface::ScaleMode::Millimetres);
                        // Both metrics grow by 12/10, so B lies 1.2 * 3.9967 = 4.80 mm below A.
                        s.setFontSize(12);
                        s.moveTo(0, 0);
                        s.print("A");
                        s.printKeep("B");
                    },
                    {{"A", 0, 0}, {"B", 0, lh * 1.2}},
                    cw * 1.2,
                    lh * 1.2},
        SurfaceCase{"tab to a column not yet reached stays on the line",
                    [](PageSurface& s) {
                        s.printKeep("12345");
                        // Columns count from 1, so column 40 begins after 39 character widths, at
                        // about 82.56 mm. Five characters end well before that and y stays.
                        s.tab(40);
                        s.printKeep("X");
                    },
                    {{"12345", 0, 0}, {"X", 39 * cw, 0}},
                    40 * cw,
                    0},
        SurfaceCase{"tab with a blank's room before the column after n - 2 characters stays on the line",
                    [](PageSurface& s) {
                        s.printKeep("12345678");
                        // Eight characters end at 8 * cw and column 10 begins at 9 * cw, which
                        // leaves exactly one character width between the texts.
                        s.tab(10);
                        s.printKeep("X");
                    },
                    {{"12345678", 0, 0}, {"X", 9 * cw, 0}},
                    10 * cw,
                    0},
        SurfaceCase{"tab right after n - 1 characters goes one line lower, the letters would join",
                    [](PageSurface& s) {
                        s.printKeep("123456789");
                        // Nine characters end exactly where column 10 begins. The column is not
                        // passed, yet X would touch the 9, so the tab breaks the line.
                        s.tab(10);
                        s.printKeep("X");
                    },
                    {{"123456789", 0, 0}, {"X", 9 * cw, lh}},
                    10 * cw,
                    lh},
        SurfaceCase{"tab after letters and a typed blank up to the column stays on the line",
                    [](PageSurface& s) {
                        s.printKeep("12345678");
                        s.printKeep(" ");
                        // The cursor is at 9 * cw, just as in the case before, but the line does
                        // not break. Position alone therefore cannot decide the tab: it matters
                        // that a blank was printed last.
                        s.tab(10);
                        s.printKeep("X");
                    },
                    {{"12345678", 0, 0}, {" ", 8 * cw, 0}, {"X", 9 * cw, 0}},
                    10 * cw,
                    0},
        SurfaceCase{"tab to a column already passed goes one line lower at that column",
                    [](PageSurface& s) {
                        s.printKeep("1234567890AB");
                        // Twelve characters end at 12 * cw, past the column's start at 9 * cw. X
                        // keeps its column and gives up the line.
                        s.tab(10);
                        s.printKeep("X");
                    },
                    {{"1234567890AB", 0, 0}, {"X", 9 * cw, lh}},
                    10 * cw,
                    lh}),
    [](const ::testing::TestParamInfo<SurfaceCase>& info) { return std::to_string(info.index); });

TEST(PageSurface, MeasuresInTheCurrentUnit)
{
    RecordingPageSurface surface;
    surface.setFont("Courier New", 10);
    // No scale mode is set yet, so this is in twips: 4 * 120.02 = 480.1.
    EXPECT_NEAR(surface.textWidth("ABCD"), 4 * charWidth10, 0.5);
    EXPECT_NEAR(surface.textHeight("A\r\nB"), 2 * lineHeight10, 0.05);
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    // The widest line counts, not the sum: CDEF gives 4 * 2.1169 = 8.47 mm.
    EXPECT_NEAR(surface.textWidth("AB\r\nCDEF"), 4 * cw, 0.01);
    EXPECT_NEAR(surface.characterWidth(), cw, 0.001);
    // Letter less a quarter inch at each side.
    EXPECT_NEAR(surface.printableWidth(), 8 * 25.4, 0.01);
    surface.setPaperSize(PageSurface::PaperEnvelope9);
    // The envelope is 3.875 inches wide, and a quarter inch off each side leaves 3.375 inches, or
    // 85.7 mm.
    EXPECT_NEAR(surface.printableWidth(), 3.375 * 25.4, 0.01);
}

TEST(PageSurface, EndOfDocumentStartsAFreshDocumentInTwips)
{
    RecordingPageSurface surface;
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.setFont("Arial", 12, true);
    surface.moveTo(5, 5);
    surface.printKeep("A");
    surface.newPage();
    EXPECT_EQ(surface.currentX(), 0);
    EXPECT_EQ(surface.currentY(), 0);
    EXPECT_EQ(surface.font().name, "Arial"); // a new page keeps the font
    surface.endDocument();
    EXPECT_EQ(surface.scaleMode(), PageSurface::ScaleMode::Twips);
    // Unlike a new page, the end of the document drops the font and the unit, so a caller must set
    // both again for its next document.
    EXPECT_EQ(surface.font(), PageSurface::FontSetting());
    EXPECT_FALSE(surface.documentOpen());
    surface.endDocument(); // nothing drawn: nothing sent

    using E = RecordingPageSurface::Entry;
    QList<E::Kind> kinds;
    for (const E& e : surface.entries())
        kinds.append(e.kind);
    // The page break closes page one with PageEnd before NewPage, and endDocument closes page two
    // although nothing was drawn on it. The second endDocument adds no entry.
    EXPECT_EQ(kinds, (QList<E::Kind>{E::BeginDocument, E::Text, E::PageEnd, E::NewPage, E::PageEnd, E::EndDocument}));
}

TEST(PageSurface, PictureAtItsOwnSize)
{
    QTemporaryDir dir;
    // At 96 dots per inch, 96 x 48 pixels are 1 x 0.5 inch, so 1440 x 720 twips are expected. The
    // resolution is stored as whole dots per metre, 3780 for 3779.5, hence the tolerance of one
    // twip.
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    const QString file = dir.filePath("logo.bmp");
    ASSERT_TRUE(image.save(file));

    RecordingPageSurface surface;
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.paintPicture(file, 161, 35);
    const auto pictures = surface.entriesOf(RecordingPageSurface::Entry::Picture);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_NEAR(pictures[0].xMm(), 161, 1e-6);
    EXPECT_NEAR(pictures[0].yMm(), 35, 1e-6);
    EXPECT_NEAR(pictures[0].sizeTwips.width(), 1440, 1);
    EXPECT_NEAR(pictures[0].sizeTwips.height(), 720, 1);
    // The entry keeps the file's name without its folder, which differs from run to run.
    EXPECT_EQ(pictures[0].text, "logo.bmp");

    try {
        surface.paintPicture(dir.filePath("missing.bmp"), 5, 5);
        FAIL() << "a missing picture must fail";
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.number(), 53);
    }
}

TEST(PageSurface, FailsAtTheArmedOperationOnly)
{
    RecordingPageSurface surface;
    surface.failAtOperation(3);
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.moveTo(5, 5);
    EXPECT_THROW(surface.printKeep("lost"), DeviceError);
    // The armed failure fires once: the next call prints as usual, and the text of the failed call
    // leaves no entry behind.
    surface.printKeep("kept");
    EXPECT_EQ(surface.drawnTexts(), QStringList{"kept"});
}

TEST(PageSurface, TabAfterLongTextsInEverySizeBreaksOnlyWithoutABlankBeforeTheColumn)
{
    RecordingPageSurface surface;
    // Long runs and fractional sizes let small rounding errors in the text width add up. The tab
    // must still tell a gap of one blank from no gap at all after 120 letters.
    for (double size : {7.0, 8.0, 8.25, 9.0, 10.0, 11.0, 12.0}) {
        surface.setFont("Courier New", size);
        for (int length : {1, 17, 59, 120}) {
            const QString letters(length, 'W');
            surface.moveTo(0, 0);
            surface.printKeep(letters);
            surface.tab(length + 2); // a blank's room before the column: same line
            EXPECT_EQ(surface.currentY(), 0) << size << " " << length;
            // Back to the top before each check, because currentY is compared with 0 and an
            // earlier tab may have moved it down.
            surface.moveTo(0, 0);
            surface.printKeep(letters + ' ');
            surface.tab(length + 2); // the blank typed: same line
            EXPECT_EQ(surface.currentY(), 0) << size << " " << length;
            surface.moveTo(0, 0);
            surface.printKeep(letters);
            surface.tab(length + 1); // the letters against the column: next line
            EXPECT_GT(surface.currentY(), 0) << size << " " << length;
            surface.moveTo(0, 0);
            // A blank at the end does not help once the column is passed: one letter and two
            // blanks fill three characters, while column 3 begins after two.
            surface.printKeep(letters + "  ");
            surface.tab(length + 2); // blanks past the column: next line, as before
            EXPECT_GT(surface.currentY(), 0) << size << " " << length;
        }
    }
}
