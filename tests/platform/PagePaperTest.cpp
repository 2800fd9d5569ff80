// The paper each page prints on and the place its pictures get: nothing a layout draws is cut off,
// and no picture covers the texts after it, whatever the size of its file.

#include "platform/PdfPageSurface.h"
#include "RecordingPageSurface.h"
#include "support/PdfWords.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double mm = PageSurface::TwipsPerMillimetre;

QSizeF paperMm(const QPageLayout& layout)
{
    return layout.fullRect(QPageLayout::Millimeter).size();
}

// A picture of `widthMm` x `heightMm` at 96 dots per inch.
QImage pictureOf(double widthMm, double heightMm)
{
    QImage image(qRound(widthMm / 25.4 * 96), qRound(heightMm / 25.4 * 96), QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    return image;
}

} // namespace

TEST(PagePaper, EachPageGetsThePaperSetOrOneThatHoldsWhatItDraws)
{
    struct Case
    {
        const char* what;
        int paper;
        QSizeF extentMm;
        QSizeF expectedMm;
        QPageLayout::Orientation orientation;
    };
    const QMarginsF none;
    const QList<Case> cases = {
        {"inside the paper: as set", PageSurface::PaperEnvelope9, {90, 200}, {98.4, 225.4}, QPageLayout::Portrait},
        {"side by side on an envelope: turned", PageSurface::PaperEnvelope9, {200, 90}, {225.4, 98.4},
         QPageLayout::Landscape},
        {"three months side by side: Letter", PageSurface::PaperEnvelope9, {200, 230}, {215.9, 279.4},
         QPageLayout::Portrait},
        {"wider than Letter: Letter turned", PageSurface::PaperLetter, {250, 150}, {279.4, 215.9},
         QPageLayout::Landscape},
        {"taller than Legal: A3", PageSurface::PaperLetter, {250, 400}, {297, 420}, QPageLayout::Portrait},
        {"wider than every paper: cut to it", PageSurface::PaperLetter, {500, 100}, {500, 100},
         QPageLayout::Portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPageLayout layout = PageSurface::pageLayoutFor(c.paper, c.extentMm * mm, none);
        EXPECT_EQ(layout.orientation(), c.orientation);
        EXPECT_NEAR(paperMm(layout).width(), c.expectedMm.width(), 0.5);
        EXPECT_NEAR(paperMm(layout).height(), c.expectedMm.height(), 0.5);
    }
    // The device's margins count: a page 205 mm wide does not fit Letter less two quarter inches.
    const QPageLayout withMargins =
        PageSurface::pageLayoutFor(PageSurface::PaperLetter, QSizeF(205, 100) * mm, QMarginsF(360, 360, 360, 360));
    EXPECT_EQ(withMargins.orientation(), QPageLayout::Landscape);
}

TEST(PagePaper, PicturesEndBeforeTheTextsAfterThemAndOnThePaper)
{
    struct Case
    {
        const char* what;
        QPointF textMm; // where a text of 20 characters of Courier New 10 begins
        QSizeF expectedMm;
        double expectedTopMm; // where the picture's top edge is drawn
    };
    // The text of the cases that begin at 33 and 35 mm ends its line's box this low.
    const auto textBottomMm = [](double top) {
        RecordingPageSurface measure;
        measure.setScaleMode(PageSurface::ScaleMode::Millimetres);
        measure.moveTo(90, top);
        measure.printKeep(QString(20, 'W'));
        measure.endDocument();
        return PageSurface::inkBoxTwips(measure.pages().first().items.first()).bottom() / mm;
    };
    // A picture of 40 x 12 mm at (100, 35) on Letter (216 x 279 mm, no margins).
    const QList<Case> cases = {
        {"no text in the way: its own size", {5, 60}, {40, 12}, 35},
        {"a text right of its corner on its rows: up to the text", {120, 38}, {20, 6}, 35},
        {"a text below its top edge over its columns: up to the text", {90, 41}, {20, 6}, 35},
        {"a text that began above its top edge: below it, its own size", {90, 33}, {40, 12}, textBottomMm(33)},
        {"a text on its top edge that began left of it: below it, its own size", {90, 35}, {40, 12}, textBottomMm(35)},
        {"a text on its top edge right of its corner: up to the text", {110, 35}, {10, 3}, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPageSurface surface;
        surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
        surface.paintPicture(pictureOf(40, 12), 100, 35, "logo.bmp");
        surface.moveTo(c.textMm.x(), c.textMm.y());
        surface.printKeep(QString(20, 'W'));
        surface.endDocument();
        const auto pictures = surface.entriesOf(RecordingPageSurface::Entry::Picture);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_NEAR(pictures[0].sizeTwips.width() / mm, c.expectedMm.width(), 0.3);
        EXPECT_NEAR(pictures[0].sizeTwips.height() / mm, c.expectedMm.height(), 0.3);
        EXPECT_NEAR(pictures[0].xMm(), 100, 1e-6);
        EXPECT_NEAR(pictures[0].yMm(), c.expectedTopMm, 1e-6);
    }

    // A picture file far larger than the paper ends at the paper's edge (the recorder's printable
    // area: Letter less a quarter inch at each side), its proportions kept.
    RecordingPageSurface surface;
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.paintPicture(pictureOf(600, 150), 5, 5, "huge.bmp");
    surface.endDocument();
    const QSizeF drawn = surface.entriesOf(RecordingPageSurface::Entry::Picture).first().sizeTwips / mm;
    EXPECT_NEAR(drawn.width(), 203.2 - 5, 0.3);
    EXPECT_NEAR(drawn.height(), (203.2 - 5) / 4, 0.3);
    EXPECT_EQ(surface.pagePapers(), QList<QSizeF>{QSizeF(612, 792)});
}

// A PDF of three pages drawn on envelope paper: the first fits it, the second is drawn wider, the
// third wider and taller. Each page is read back: its size, and every text on it.
TEST(PagePaper, PdfPagesTakeThePaperThatHoldsThem)
{
    QTemporaryDir dir;
    PdfPageSurface surface(dir.filePath("pages.pdf"));
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.setPaperSize(PageSurface::PaperEnvelope9);
    surface.setFont("Courier New", 8);
    const auto drawAt = [&](double x, double y, const QString& text) {
        surface.moveTo(x, y);
        surface.printKeep(text);
    };
    drawAt(5, 10, "NARROW");
    surface.newPage();
    drawAt(5, 10, "STUB");
    drawAt(100, 10, "RECEIPT");
    drawAt(160, 80, "RIGHTMOST");
    surface.newPage();
    drawAt(5, 10, "STUB");
    drawAt(160, 220, "LOWEST");
    surface.endDocument();
    ASSERT_FALSE(surface.takeJobFailure());

    const QList<PdfWord> words = pdfWords(dir.filePath("pages.pdf"));
    const QList<std::pair<int, QSizeF>> pages = {
        {1, QSizeF(279, 639)}, {2, QSizeF(639, 279)}, {3, QSizeF(612, 792)}};
    for (const auto& [page, size] : pages) {
        const auto first = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.page == page; });
        ASSERT_NE(first, words.end()) << "page " << page;
        EXPECT_NEAR(first->pageWidth, size.width(), 1) << "page " << page;
        EXPECT_NEAR(first->pageHeight, size.height(), 1) << "page " << page;
    }
    QStringList found;
    for (const PdfWord& word : words) {
        EXPECT_TRUE(word.liesOnItsPage()) << word.text.toStdString();
        found.append(word.text);
    }
    EXPECT_EQ(found, (QStringList{"NARROW", "STUB", "RECEIPT", "RIGHTMOST", "STUB", "LOWEST"}));
}
