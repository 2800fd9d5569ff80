#include "legacy/LegacyPostpaidCopyPages.h"

#include "receipts/LayoutSteps.h"
#include "receipts/PostpaidReceiptLayout.h"
#include "ReceiptTestEnvironment.h"
#include "support/CourierDraws.h"
#include "support/PostpaidReceiptSample.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Each legacy page is a main-window copy (or another legacy page) with the differences its
// layout lists: the base page's draws, changed by exactly those differences, are the page's draws.

namespace {

const QString kTrace = QStringLiteral("123/T0001/15-01-26/10:20:30/PC-Kavra");
const QString kArrears2 = QStringLiteral("Anda masih memiliki sisa Tunggakan 2 bulan");
const QString kSlogan = QStringLiteral("``Batas hemat anda Rp. .... & Ayo Bebas Narkoba``");
const QString kCut114 = QString(47, '-') + "potong disini" + QString(54, '-');

struct PageDraw
{
    QString text;
    double x;
    double y;
    double size;
    bool bold = false;
    bool operator==(const PageDraw& other) const
    {
        return text == other.text && std::abs(x - other.x) < 0.01 && std::abs(y - other.y) < 0.01
            && size == other.size && bold == other.bold;
    }
};

void PrintTo(const PageDraw& draw, std::ostream* out)
{
    *out << '"' << draw.text.toStdString() << "\" at " << draw.x << ", " << draw.y << " in " << draw.size
         << (draw.bold ? " bold" : "");
}

using PageDraws = std::vector<PageDraw>;
using Match = std::function<bool(const PageDraw&)>;

Match textIs(const QString& text)
{
    return [text](const PageDraw& draw) { return draw.text == text; };
}

Match at(double x, double y)
{
    return [x, y](const PageDraw& draw) { return std::abs(draw.x - x) < 0.01 && std::abs(draw.y - y) < 0.01; };
}

// A draw on the row at y, also one drawn smaller on the row's baseline.
Match onRow(double x, double y)
{
    return [x, y](const PageDraw& draw) { return std::abs(draw.x - x) < 0.01 && std::abs(draw.y - y) < 0.5; };
}

Match from(double y)
{
    return [y](const PageDraw& draw) { return draw.y > y - 0.01; };
}

Match both(Match first, Match second)
{
    return [first, second](const PageDraw& draw) { return first(draw) && second(draw); };
}

// One listed difference: it changes the draws `match` selects, of which there must be some.
void change(PageDraws& draws, const Match& match, const std::function<void(PageDraw&)>& edit)
{
    int changed = 0;
    for (PageDraw& draw : draws)
        if (match(draw)) {
            edit(draw);
            ++changed;
        }
    EXPECT_GT(changed, 0) << "a listed difference that the base page does not have";
}

void remove(PageDraws& draws, const Match& match)
{
    const auto kept = std::remove_if(draws.begin(), draws.end(), match);
    EXPECT_NE(kept, draws.end()) << "nothing to leave out";
    draws.erase(kept, draws.end());
}

void insertBefore(PageDraws& draws, const Match& match, const PageDraw& draw)
{
    const auto place = std::find_if(draws.begin(), draws.end(), match);
    ASSERT_NE(place, draws.end());
    draws.insert(place, draw);
}

void insertAfter(PageDraws& draws, const Match& match, const PageDraw& draw)
{
    const auto place = std::find_if(draws.rbegin(), draws.rend(), match);
    ASSERT_NE(place, draws.rend());
    draws.insert(place.base(), draw);
}

auto moveTo(double x) { return [x](PageDraw& draw) { draw.x = x; }; }
auto moveDown(double step) { return [step](PageDraw& draw) { draw.y += step; }; }
auto resize(double size) { return [size](PageDraw& draw) { draw.size = size; }; }
auto retext(const QString& text) { return [text](PageDraw& draw) { draw.text = text; }; }
void embolden(PageDraw& draw) { draw.bold = true; }

PostpaidReceiptValues sampleValues()
{
    PostpaidReceiptValues values = samplePostpaidReceiptValues();
    values.customerName = "  BUDI UJICOBA CONTOH SAMPEL";
    values.billMonth = "Jan26";
    values.padding = "  ";
    return values;
}

} // namespace

class LegacyPostpaidCopyPagesTest : public ::testing::Test
{
protected:
    // The page's draws on a new document; `endY` where it leaves the position (mm).
    PageDraws drawsOf(const PostpaidPage& layout, double* endY = nullptr,
                      const PostpaidReceiptValues& values = sampleValues())
    {
        RecordingPageSurface& page = env.page;
        page.clear();
        {
            PageLayoutSteps run(page);
            run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
            drawPostpaidPage(run, layout, values);
            if (endY)
                *endY = page.currentY();
        }
        PageDraws draws;
        for (const auto& entry : page.texts())
            draws.push_back({entry.text, entry.xMm(), entry.yMm(), entry.font.size, entry.font.bold});
        return draws;
    }

    static double line8()
    {
        RecordingPageSurface measure;
        measure.setScaleMode(PageSurface::ScaleMode::Millimetres);
        measure.setFont(QStringLiteral("Courier New"), 8);
        return measure.textHeight();
    }

    ReceiptTestEnvironment env;
};

TEST_F(LegacyPostpaidCopyPagesTest, Mendatar1IsTheSideCopyWithItsBlanksArrearsLineAndGap)
{
    double baseEnd = 0;
    double end = 0;
    PageDraws expected = drawsOf(postpaidCopyPageSide(), &baseEnd);
    change(expected, textIs("        Info lebih lanjut silahkan akses"), retext("       Info lebih lanjut silahkan akses"));
    change(expected, textIs("          www.info.test atau kantor pln"), retext("         www.info.test atau kantor pln"));
    insertAfter(expected, textIs("152,500"), {kArrears2, 104, 8 + 42, 9});
    EXPECT_EQ(drawsOf(legacyPostpaidPage(LegacyPostpaidPage::Mendatar1), &end), expected);
    EXPECT_NEAR(end - baseEnd, 6, 0.01);
}

TEST_F(LegacyPostpaidCopyPagesTest, TheArrearsLinePrintsOnlyForMonthsStillOwed)
{
    for (int count : {-1, 0, 1, 2}) {
        SCOPED_TRACE(count);
        PostpaidReceiptValues values = sampleValues();
        values.arrears = count;
        PageDraws expected = drawsOf(legacyPostpaidPage(LegacyPostpaidPage::Mendatar1), nullptr, values);
        const bool printed = std::any_of(expected.begin(), expected.end(), [](const PageDraw& draw) {
            return draw.text.startsWith("Anda masih memiliki sisa Tunggakan ");
        });
        EXPECT_EQ(printed, count > 0);
        if (printed) {
            const PageDraw line{QStringLiteral("Anda masih memiliki sisa Tunggakan %1 bulan").arg(count), 104, 50, 9};
            EXPECT_NE(std::find(expected.begin(), expected.end(), line), expected.end());
        }
        // the lines under it keep their place either way
        EXPECT_NE(std::find(expected.begin(), expected.end(), PageDraw{"INFORMASI HUB: PLN123", 117, 59, 9}),
                  expected.end());
    }
}

TEST_F(LegacyPostpaidCopyPagesTest, Mendatar2IsTheTwoReceiptsCopyWithItsBlanksAndGap)
{
    double baseEnd = 0;
    double end = 0;
    PageDraws expected = drawsOf(postpaidCopyPageSide2(), &baseEnd);
    change(expected, textIs("        Info lebih lanjut silahkan akses"), retext("       Info lebih lanjut silahkan akses"));
    change(expected, textIs("          www.info.test atau kantor pln"), retext("         www.info.test atau kantor pln"));
    EXPECT_EQ(drawsOf(legacyPostpaidPage(LegacyPostpaidPage::Mendatar2), &end), expected);
    EXPECT_NEAR(end - baseEnd, 6, 0.01);
    // The statement's second part one 8-point line below the first, the rows after it too.
    const double L = line8();
    EXPECT_NE(std::find(expected.begin(), expected.end(),
                        PageDraw{"bukti pembayaran yang sah, mohon disimpan", 112, 5 + 34 + L, 8}),
              expected.end());
}

TEST_F(LegacyPostpaidCopyPagesTest, Menurun1IsTheStackedCopyWithItsBlanks)
{
    PageDraws expected = drawsOf(postpaidCopyPageStacked());
    change(expected, textIs("        Info lebih lanjut silahkan akses"), retext("       Info lebih lanjut silahkan akses"));
    change(expected, textIs("          www.info.test atau kantor pln"), retext("         www.info.test atau kantor pln"));
    EXPECT_EQ(drawsOf(legacyPostpaidPage(LegacyPostpaidPage::Menurun1)), expected);
}

TEST_F(LegacyPostpaidCopyPagesTest, Menurun2IsMenurun1WithTheSloganUnderTheWebAddress)
{
    const double L = line8();
    PageDraws expected = drawsOf(legacyPostpaidPage(LegacyPostpaidPage::Menurun1));
    change(expected, from(130 + L), moveDown(3));
    insertBefore(expected, textIs("INFORMASI HUB: PLN123"), {kSlogan, 10, 130 + L, 8});
    EXPECT_EQ(drawsOf(legacyPostpaidPage(LegacyPostpaidPage::Menurun2)), expected);
    // the contact, trace and cut lines of the receipt
    EXPECT_EQ(expected.back(), (PageDraw{QString(18, '-') + "potong disini" + QString(18, '-'), 5, 140 + L, 8}));
    EXPECT_EQ(expected[expected.size() - 3], (PageDraw{"INFORMASI HUB: PLN123", 25, 133 + L, 8}));
}

TEST_F(LegacyPostpaidCopyPagesTest, PerAreaIsTheSideCopyInTenPointsWithTheFirstPrintsColumnsAndTheSlogan)
{
    double baseEnd = 0;
    double end = 0;
    PageDraws expected = drawsOf(postpaidCopyPageSide(), &baseEnd);
    // the side column at 145, colons 159 and 169, values 162 and 172, in 8 points
    const auto sideAt = [](double x) {
        return [x](const PageDraw& d) { return d.y < 23 && std::abs(d.x - x) < 0.01; };
    };
    change(expected, sideAt(144), moveTo(145));
    change(expected, sideAt(159), moveTo(162));
    change(expected, sideAt(157), moveTo(159));
    change(expected, sideAt(170), moveTo(172));
    change(expected, sideAt(168), moveTo(169));
    change(expected, [](const PageDraw& d) { return d.x > 143 && d.y < 23; }, resize(8));
    // AJ REF without colon, in 8 points, the values at 20 and 98
    remove(expected, [](const PageDraw& d) { return d.text == ":" && std::abs(d.y - 29) < 0.01; });
    change(expected, textIs("AJ REF "), resize(8));
    // (the stub's 32-character reference, fitted at 7.5 points into the room before the receipt's
    // labels at 82, has its 8 points at 20)
    change(expected, [](const PageDraw& d) { return std::abs(d.x - 30) < 0.01 && std::abs(d.y - 29) < 0.5; },
           [](PageDraw& d) { d = {d.text, 20, 29, 8}; });
    change(expected, at(106, 29), moveTo(98));
    // the statement at 95, "mohon disimpan." at 130, in 8 points
    change(expected, textIs("PLN menyatakan struk ini sebagai bukti pembayaran yang sah,"), moveTo(95));
    change(expected, textIs("mohon disimpan."), moveTo(130));
    change(expected, [](const PageDraw& d) { return at(95, 35)(d) || at(130, 38)(d); }, resize(8));
    // the slogan and the contact in place of the information lines, the lines under them higher
    remove(expected, [](const PageDraw& d) { return d.text.contains("Info lebih") || d.text.contains("kantor pln"); });
    insertBefore(expected, textIs("INFORMASI HUB: PLN123"), {kSlogan, 101, 53, 8});
    change(expected, textIs("INFORMASI HUB: PLN123"), [](PageDraw& d) { d = {d.text, 122, 56, 8}; });
    change(expected, from(62), moveDown(-3));
    // every other line of the body in 10 points
    change(expected, [](const PageDraw& d) { return d.size == 9; }, resize(10));
    // (the receipt's 18-character name would stand less than a blank before STAND METER at 145 in
    // 10 points: it is drawn in 9.5, on its row's baseline)
    change(expected, both(textIs("BUDI UJICOBA CONTO"), at(106, 19)), [](PageDraw& d) {
        d.size = 9.5;
        d.y += courierLoweredMm(10, 9.5);
    });
    EXPECT_EQ(drawsOf(legacyPostpaidPage(LegacyPostpaidPage::PerArea), &end), expected);
    // the cut line 3 mm higher, the position 6 mm below it
    EXPECT_NEAR(end - baseEnd, -3 + 6, 0.01);
    EXPECT_EQ(expected.back(), (PageDraw{kCut114, 5, 8 + 55, 8}));
}

TEST_F(LegacyPostpaidCopyPagesTest, FormatBaruIsThePerAreaPageWithItsOwnMarksNoticesAndPlaces)
{
    double baseEnd = 0;
    double end = 0;
    PageDraws expected = drawsOf(legacyPostpaidPage(LegacyPostpaidPage::PerArea), &baseEnd);
    // 6 mm from the top, the marks 3 mm under the headings: every row 1 mm higher than the
    // per-area page's, save the trace and cut lines, 6 mm under the contact
    change(expected, from(0), moveDown(-2));
    change(expected, from(9), moveDown(-1));
    change(expected, from(55), moveDown(2));
    change(expected, textIs("STRUK PEMBAYARAN TAGIHAN LISTRIK"), moveTo(107));
    change(expected, textIs("(Copy Struk)"), embolden);
    change(expected, both(textIs("(Copy Struk)"), at(82, 9)), moveTo(85));
    // the bold marks 0.4 mm lower, clear of the 12-point headings just above them
    change(expected, textIs("(Copy Struk)"), moveDown(0.4));
    // the name as stored, cut to 18 characters
    change(expected, textIs("BUDI UJICOBA CONTO"), retext("  BUDI UJICOBA CON"));
    // RP TAG PLN ":Rp " with the stub's amount at 45
    change(expected, textIs(":Rp  "), retext(":Rp "));
    change(expected, at(39, 6 + 16), moveTo(45));
    // the stub's period in 8 points
    change(expected, at(30, 6 + 23), resize(8));
    // both notices bold, the first without its comma, "mohon disimpan." in 10 points
    change(expected, textIs("PLN menyatakan struk ini sebagai bukti pembayaran yang sah,"),
           retext("PLN menyatakan struk ini sebagai bukti pembayaran yang sah"));
    change(expected, [](const PageDraw& d) { return d.text.startsWith("PLN menyatakan") || d.text == "mohon disimpan."; },
           embolden);
    change(expected, textIs("mohon disimpan."), resize(10));
    // the arrears line at 107, 5 mm under the total
    insertBefore(expected, textIs(kSlogan), {kArrears2, 107, 6 + 41, 8});
    EXPECT_EQ(drawsOf(legacyPostpaidPage(LegacyPostpaidPage::FormatBaru), &end), expected);
    // no move below the cut line
    EXPECT_NEAR(end - baseEnd, -1 - 6, 0.01);
    EXPECT_EQ(expected.back(), (PageDraw{kCut114, 5, 6 + 56, 8}));
}

// The name: trimmed and cut to 18 characters on the per-area page, cut as stored on the new format.
TEST_F(LegacyPostpaidCopyPagesTest, NamesAreCutToEighteenCharacters)
{
    const struct
    {
        const char* name;
        const char* perArea;
        const char* formatBaru;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"},
        {"  SITI  ", "SITI", "  SITI  "},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PostpaidReceiptValues values = sampleValues();
        values.customerName = QString::fromLatin1(c.name);
        const PageDraws perArea = drawsOf(legacyPostpaidPage(LegacyPostpaidPage::PerArea), nullptr, values);
        const PageDraws formatBaru = drawsOf(legacyPostpaidPage(LegacyPostpaidPage::FormatBaru), nullptr, values);
        for (double x : {30, 106}) {
            const auto at19 = std::find_if(perArea.begin(), perArea.end(), onRow(x, 8 + 11));
            const auto at16 = std::find_if(formatBaru.begin(), formatBaru.end(), onRow(x, 6 + 10));
            EXPECT_EQ(at19 == perArea.end() ? QString() : at19->text, QLatin1String(c.perArea));
            EXPECT_EQ(at16 == formatBaru.end() ? QString() : at16->text, QLatin1String(c.formatBaru));
        }
    }
}

TEST(LegacyPeriodSplit, PeriodAndMonthsStillOwed)
{
    const struct
    {
        QString stored;
        const char* period;
        int count;
    } cases[] = {
        {"Mar14;2", "Mar14", 2},
        {"Mar14;0", "Mar14", 0},
        {"Mar14;-1", "Mar14", -1},
        {";3", "", 3},
        {"Mar14;2;x;", "Mar14", 2},
        {"Mar14; 2.5", "Mar14", 2},        // half to even
        {"Mar14;3.5", "Mar14", 4},
        {"  Mar14;1", "  Mar", 4},          // cut by the trimmed text's length, read on as stored
        {"  AB;3", "  ", 0},
        {"Mar14", "Mar14", 0},              // no count: the period whole
        {"  Mar14 ", "  Mar14 ", 0},
        {"Mar14;abc", "Mar14", 0},
        {"Mar14;99999", "Mar14", 0},        // outside 16 bits
        {"Mar14;32767", "Mar14", 32767},
        {"Mar14;-32768", "Mar14", -32768},
        {"201401;201402;", "201401", 0},    // the next period is no count of months
        {"", "", 0},
        {QString(1001, 'A'), nullptr, 0},   // a period of any length prints whole
        {QString(1001, 'A') + ";2", nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.left(40).toStdString());
        const LegacyPeriod split = splitLegacyPeriod(c.stored);
        EXPECT_EQ(split.period, c.period ? QString::fromLatin1(c.period) : QString(1001, 'A'));
        EXPECT_EQ(split.count, c.count);
    }
}
