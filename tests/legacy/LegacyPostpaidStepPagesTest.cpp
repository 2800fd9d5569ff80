#include "LegacyStepPagesFixture.h"

#include "core/ClientRegistry.h"
#include "legacy/LegacyPostpaidStepPages.h"
#include "PdfWords.h"
#include "gateway/PlnPostpaidBill.h"
#include "receipts/PostpaidReceiptLayout.h"
#include "platform/PrinterPageSurface.h"
#include "receipts/ReceiptPrintCheck.h"

#include <QFile>
#include <QLineEdit>

#include <cmath>
#include <functional>

namespace {

constexpr double Start2 = 4;  // first line of the two-copy pages, mm from the top
constexpr double Start1 = 16; // of the one-copy pages
constexpr double CopyMarkDrop = 0.4; // the small copy marks stand this much lower, clear of the 12-point headings

const QString Blanks64(64, QLatin1Char(' '));

// Label, colon and value of one field.
void field(StepDraws& d, double y, double x, double colon, double value, double size, const QString& label,
           const QString& text)
{
    d += {{label, x, y, size}, {QStringLiteral(":"), colon, y, size}, {text, value, y, size}};
}

// Label, "Rp " and amount of an amount row starting at x.
void amount(StepDraws& d, double y, double x, double size, const QString& label, const QString& text)
{
    d += {{label, x, y, size}, {QStringLiteral("Rp "), x + 27, y, size}, {text, x + 37, y, size}};
}

// The rows of `label` (and the two draws after each: colon and value) with another value.
StepDraws withValue(StepDraws d, const QString& label, const QString& value)
{
    for (qsizetype i = 0; i + 2 < d.size(); ++i)
        if (d[i].text == label)
            d[i + 2].text = value;
    return d;
}

// Swaps the block of `n` draws at `first` with the block right after it, each taking the other's line.
void swapBlocks(StepDraws& d, qsizetype first, qsizetype n)
{
    const double upper = d[first].y;
    const double lower = d[first + n].y;
    StepDraws a = d.mid(first, n);
    StepDraws b = d.mid(first + n, n);
    for (StepDraw& draw : a)
        draw.y = lower;
    for (StepDraw& draw : b)
        draw.y = upper;
    for (qsizetype i = 0; i < n; ++i) {
        d[first + i] = b[i];
        d[first + n + i] = a[i];
    }
}

} // namespace

class LegacyStepPages : public LegacyStepPagesFixture
{
protected:
    double h8() const { return lineHeight(8); }

    // The customer and bill rows of the two-copy pages, 6 to 24 mm below their heading.
    static void billRows(const std::function<void(double, const char*, const QString&)>& row)
    {
            row(6, "IDPEL", "131234567890");
            row(9, "Nama", "BUDI UJICOBA");
            row(12, "TrfDaya", "R1/1300");
            row(15, "BL/TH", "Des13-Jan14");
            row(18, "StdMeter", "00012345-00012678");
            row(21, "RPTagPLN", "Rp. 100,000");
            row(24, "AJ Ref.", "BR777");
    }

    // The value drawn after the first `label` and its colon; "" when none is drawn (an empty text).
    static QString valueAfter(const StepDraws& d, const QString& label)
    {
        const qsizetype i = indexOf(d, label);
        if (i + 2 >= d.size())
            return QStringLiteral("<no colon>");
        const double gap = d[i + 2].x - d[i + 1].x;
        // A value fitted to its room in a smaller size stands on the row's baseline, a little lower.
        return std::abs(d[i + 2].y - d[i].y) < 1 && gap > 1.5 && gap < 3.5 ? d[i + 2].text : QString();
    }


    // The side-by-side page of the stored payment, as the layout's table describes it.
    StepDraws sideBySideExpected(bool receiptNumberRow) const
    {
        const double S = Start2;
        const double h = h8();
        StepDraws d{{"PEMBAYARAN TAGIHAN PLN", 5, S, 12},
                    {"STRUK PEMBAYARAN TAGIHAN LISTRIK", 100, S, 12},
                    {"(Copy struk)", 5, S + 3 + CopyMarkDrop, 8},
                    {"(Copy struk)", 100, S + 3 + CopyMarkDrop, 8}};
        const auto row = [&](double y, const char* label, const QString& value) {
            field(d, S + y, 5, 23, 25, 10, QLatin1String(label), value);
            field(d, S + y, 100, 118, 120, 10, QLatin1String(label), value);
        };
        billRows(row);
        const double m = receiptNumberRow ? 32 : 29;
        if (receiptNumberRow)
            row(27, "No. Resi", "REF123");
        d += {{"TRANSAKSI BERHASIL", 128, S + m, 8},
              {Blanks64, 0, S + m + h, 8},
              {"PLN MENYATAKAN STRUK INI BUKTI PEMBAYARAN YANG SAH", 64 * characterWidth(8), S + m + h, 8},
              {Blanks64, 0, S + m + 2 * h, 8},
              {"MOHON DISIMPAN", 128, S + m + 2 * h, 8}};
        amount(d, S + m + 5 + 2 * h, 5, 10, "ADM BANK", "  1,600");
        amount(d, S + m + 5 + 2 * h, 100, 10, "ADM BANK", "  1,600");
        amount(d, S + m + 8 + 2 * h, 5, 10, "TOTAL BAYAR", "101,600");
        amount(d, S + m + 8 + 2 * h, 100, 10, "TOTAL BAYAR", "101,600");
        d += {{traceText(), 5, S + m + 14 + 2 * h, 8},
              {traceText(), 100, S + m + 14 + 2 * h, 8},
              {printTimeText(), 5, S + m + 20 + 2 * h, 8},
              {printTimeText(), 100, S + m + 20 + 2 * h, 8},
              {QString(52, '-') + "potong disini" + QString(52, '-'), 5, S + m + 23 + 2 * h, 8}};
        return d;
    }

    // One copy of the stacked page, its heading at `top`.
    void stackedCopy(StepDraws& d, double top, bool second, bool receiptNumberRow) const
    {
        const double h = h8();
        d += {{second ? "STRUK PEMBAYARAN TAGIHAN LISTRIK" : "PEMBAYARAN TAGIHAN PLN", 5, top, 12},
              {"(Copy struk)", 5, top + 3 + CopyMarkDrop, 8}};
        const auto row = [&](double y, const char* label, const QString& value) {
            field(d, top + y, 5, 23, 25, 10, QLatin1String(label), value);
        };
        billRows(row);
        double m = 24;
        if (receiptNumberRow)
            row(m += 3, "AJ Ref.", "REF123");
        if (second) {
            d += {{"TRANSAKSI BERHASIL", 28, top + m + 5, 8},
                  {"PLN MENYATAKAN STRUK INI BUKTI PEMBAYARAN YANG SAH", 5, top + m + 5 + h, 8},
                  {"MOHON DISIMPAN", 28, top + m + 5 + 2 * h, 8}};
            m += 5 + 2 * h;
        }
        amount(d, top + m + 5, 5, 10, "ADM BANK", "  1,600");
        amount(d, top + m + 8, 5, 10, "TOTAL BAYAR", "101,600");
        d += {{traceText(), 5, top + m + 14, 8},
              {printTimeText(), 5, top + m + 17, 8},
              {QString(20, '-') + "potong disini" + QString(20, '-'), 5, top + m + 20, 8}};
    }

    StepDraws stackedExpected(bool receiptNumberRow) const
    {
        StepDraws d;
        stackedCopy(d, Start2, false, receiptNumberRow);
        stackedCopy(d, Start2 + (receiptNumberRow ? 47 : 44) + h8() + 5, true, receiptNumberRow);
        return d;
    }

    // The single copy with the "NO REF " line, for a period stored as 201403.
    StepDraws noRefExpected() const
    {
        const double S = Start1;
        const double h9 = lineHeight(9);
        StepDraws d{{"STRUK PEMBAYARAN TAGIHAN LISTRIK", 35, S, 12}, {"(Copy Struk)", 5, S + 3, 10}};
        const auto pair = [&](double y, const char* label, const QString& value, const char* right, const QString& rightValue) {
            field(d, S + y, 5, 28, 30, 10, QLatin1String(label), value);
            field(d, S + y, 92, 116, 119, 10, QLatin1String(right), rightValue);
        };
        pair(6, "IDPEL", "131234567890", "BL/TH", "201403");
        pair(9, "NAMA", "BUDI UJICOBA", "STAND METER", "00012345-00012678");
        pair(12, "TARIF/DAYA", "R1/1300", "NON SUBSIDI", "Rp  1,250,000");
        field(d, S + 15, 5, 28, 30, 10, "RP TAG PLN", "Rp  100,000");
        field(d, S + 18, 5, 28, 30, 10, "NO REF ", "BR777");
        d += {{"PLN MENYATAKAN STRUK INI BUKTI PEMBAYARAN YANG SAH MOHON DISIMPAN", 5, S + 24, 9}};
        amount(d, S + 28 + h9, 5, 10, "ADMIN BANK", "  1,600,-");
        amount(d, S + 31 + h9, 5, 10, "TOTAL BAYAR", "101,600,-");
        d += {{"Hemat Listrik & Bebas Narkoba", 38, S + 39 + h9, 10},
              {"INFORMASI HUB: INFO PLN 123", 41, S + 42 + h9, 10},
              {traceText(), 5, S + 48 + h9, 8},
              {QString(52, '-') + "potong disini" + QString(50, '-'), 5, S + 51 + h9, 8}};
        return d;
    }

    void storePeriod(const QString& period)
    {
        exec("Kavradb.db", "UPDATE tblAddDataTrxPLN SET Periode = ?", {period});
    }

    static StepDraws withoutSpaces(StepDraws d)
    {
        d.removeIf([](const StepDraw& draw) { return draw.text.trimmed().isEmpty(); });
        return d;
    }
};

// ---- side by side ------------------------------------------------------------------------------

TEST_F(LegacyStepPages, SideBySideWithReceiptNumberDrawsItsTable)
{
    EXPECT_EQ(print(&printStrukPLNMendatarResi), sideBySideExpected(true));
    EXPECT_EQ(window->record.billMonthsText, "Des13-Jan14");
    EXPECT_EQ(window->record.firstMonthName, "Des");
    EXPECT_EQ(window->record.secondMonthName, "Jan");
    EXPECT_EQ(receipts().page.documentCount(), 1);
}

// The "No. Resi" row for the prefixes 13 and 55 and for a prefix that is no number; without it
// every line from "TRANSAKSI BERHASIL" on stands 3 mm higher.
TEST_F(LegacyStepPages, SideBySideReceiptNumberRowByPrefix)
{
    const StepDraws with = sideBySideExpected(true);
    StepDraws without = with;
    without.remove(indexOf(without, "No. Resi"), 6);
    without = shiftedFrom(without, "TRANSAKSI BERHASIL", -3);
    ASSERT_EQ(without, sideBySideExpected(false));
    const struct
    {
        const char* prefix;
        bool row;
    } cases[] = {{"13", true}, {"55", true}, {"ab", true}, {"", true}, {"52", false}, {"53", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        keysOf("123", QLatin1String(c.prefix));
        EXPECT_EQ(print(&printStrukPLNMendatarResi), c.row ? with : without);
    }
}

// The non-subsidy page is the side-by-side page with its eight differences.
TEST_F(LegacyStepPages, SideBySideNonSubsidyDiffersFromItsBaseByItsListedPoints)
{
    keysOf("123", "52");
    StepDraws d = print(&printStrukPLNMendatarResi);
    ASSERT_EQ(d, sideBySideExpected(false));
    // 1. the copy marks 5 mm below the title line, clear of it without being lowered
    d = shiftedFrom(d, "(Copy struk)", 2);
    for (StepDraw& mark : d)
        if (mark.text == "(Copy struk)")
            mark.y -= CopyMarkDrop;
    // 2. StdMeter before BL/TH; 3. the period as stored
    swapBlocks(d, indexOf(d, "BL/TH"), 6);
    d = withValue(d, "BL/TH", "1213-0114");
    // 4. the NonSub. row after RPTagPLN, the rows below 3 mm lower
    const qsizetype ajRef = indexOf(d, "AJ Ref.");
    d = shiftedFrom(d, "AJ Ref.", 3);
    StepDraws nonSub;
    field(nonSub, d[ajRef].y - 3, 5, 23, 25, 10, "NonSub.", "Rp. 1,250,000");
    field(nonSub, d[ajRef].y - 3, 100, 118, 120, 10, "NonSub.", "Rp. 1,250,000");
    for (qsizetype i = 0; i < nonSub.size(); ++i)
        d.insert(ajRef + i, nonSub[i]);
    // 5. the SRRN as AJ Ref.
    d = withValue(d, "AJ Ref.", "SRRN123456");
    // 7. the slogan under the second copy, 6 mm below TOTAL BAYAR; 8. the trace lines 5 mm below it
    const qsizetype trace = indexOf(d, traceText());
    const double totalY = d[trace - 1].y;
    d = shiftedFrom(d, traceText(), 5);
    d.insert(trace, {"Hemat Listrik & Bebas Narkoba", 100, totalY + 6, 10});

    keysOf("123", "13"); // 6. no receipt-number row for any prefix
    EXPECT_EQ(print(&printStrukPLNMendatarNonSub), d);
    const auto settings = receipts().page.entries();
    EXPECT_TRUE(std::any_of(settings.begin(), settings.end(), [](const auto& e) {
        return e.kind == RecordingPageSurface::Entry::PaperSize && e.value == PageSurface::PaperLetter;
    }));
    EXPECT_TRUE(std::any_of(settings.begin(), settings.end(), [](const auto& e) {
        return e.kind == RecordingPageSurface::Entry::PrintQuality && e.value == PageSurface::QualityHigh;
    }));
}

// ---- stacked ------------------------------------------------------------------------------------

TEST_F(LegacyStepPages, StackedWithAndWithoutTheSecondReferenceRow)
{
    EXPECT_EQ(print(&printStrukPLNMenurun), stackedExpected(true));
    const auto entries = receipts().page.entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) {
        return e.kind == RecordingPageSurface::Entry::PaperSize && e.value == PageSurface::PaperUser;
    }));
    keysOf("123", "52");
    EXPECT_EQ(print(&printStrukPLNMenurun), stackedExpected(false));
}

// The stacked non-subsidy page is the stacked page with its eleven differences.
TEST_F(LegacyStepPages, StackedNonSubsidyDiffersFromItsBaseByItsListedPoints)
{
    keysOf("123", "52");
    const StepDraws base = print(&printStrukPLNMenurun);
    ASSERT_EQ(base, stackedExpected(false));
    const qsizetype secondHeading = indexOf(base, "STRUK PEMBAYARAN TAGIHAN LISTRIK");
    const auto changed = [&](StepDraws copy, bool second) {
        // 1. StdMeter before BL/TH; 2. the period as stored
        swapBlocks(copy, indexOf(copy, "BL/TH"), 3);
        copy = withValue(copy, "BL/TH", "1213-0114");
        // 3. the NonSub. row, the rows below 3 mm lower; 4. the SRRN as AJ Ref.
        const qsizetype ajRef = indexOf(copy, "AJ Ref.");
        copy = shiftedFrom(copy, "AJ Ref.", 3);
        StepDraws nonSub;
        field(nonSub, copy[ajRef].y - 3, 5, 23, 25, 10, "NonSub.", "Rp. 1,250,000");
        for (qsizetype i = 0; i < nonSub.size(); ++i)
            copy.insert(ajRef + i, nonSub[i]);
        copy = withValue(copy, "AJ Ref.", "SRRN123456");
        // 6. the pad of the bill's 6 characters: 2 blanks, as before
        const qsizetype trace = indexOf(copy, traceText());
        if (second) {
            // 10. the slogan 5 mm below TOTAL BAYAR; 11. the trace 4 mm below it, the print date 6 mm
            copy.insert(trace, {"Hemat Listrik & Bebas Narkoba", 5, copy[trace - 1].y + 5, 10});
            copy = shiftedFrom(copy, traceText(), 3);
        }
        // 7. and 11. the print date 6 mm below the trace line; 8. the shorter cut line
        copy = shiftedFrom(copy, printTimeText(), 3);
        copy.last().text = QString(18, '-') + "potong disini" + QString(18, '-');
        return copy;
    };
    StepDraws first = changed(base.mid(0, secondHeading), false);
    // 9. the second heading 4 mm below the line after the first cut line
    StepDraws second = changed(base.mid(secondHeading), true);
    const double moved = (first.last().y - base[secondHeading - 1].y) - 1;
    for (StepDraw& draw : second)
        draw.y += moved;

    keysOf("123", "13"); // 5. no second reference row for any prefix
    EXPECT_EQ(print(&printStrukPLNMenurunNonSub), first + second);
}

// ---- one copy -------------------------------------------------------------------------------------

TEST_F(LegacyStepPages, NoRefCopyDrawsItsTable)
{
    storePeriod("201403");
    EXPECT_EQ(withoutSpaces(print(&printStrukPLNNoRef)), noRefExpected());
}

// The "GSP REF " copy is the "NO REF " copy with exactly its seven differences.
TEST_F(LegacyStepPages, GspRefCopyDiffersFromNoRefByItsSevenPoints)
{
    storePeriod("201403");
    const StepDraws base = print(&printStrukPLNNoRef);
    ASSERT_EQ(withoutSpaces(base), noRefExpected());
    StepDraws expected = base;
    const auto change = [&](const QString& from, double x, const QString& to, double toX) {
        const qsizetype i = indexOf(expected, from, x);
        expected[i].text = to;
        expected[i].x = toX;
    };
    change("201403", 119, "Mar14", 119);
    change("STAND METER", 92, "STANDMETER", 92);
    change("NON SUBSIDI", 92, "NON SUBSIDI.", 92);
    change("Rp  1,250,000", 119, "Rp. 1,250,000", 119);
    change("Rp  100,000", 30, "Rp. 100,000", 30);
    change("NO REF ", 5, "GSP REF ", 5);
    change("PLN MENYATAKAN STRUK INI BUKTI PEMBAYARAN YANG SAH MOHON DISIMPAN", 5,
           "PLN MENYATAKAN STRUK INI BUKTI PEMBAYARAN YANG SAH MOHON DISIMPAN", 7);
    const StepDraws gsp = print(&printStrukPLNGspRef);
    EXPECT_EQ(gsp, expected);
    int differing = 0;
    for (qsizetype i = 0; i < qMin(gsp.size(), base.size()); ++i)
        differing += gsp[i] == base[i] ? 0 : 1;
    EXPECT_EQ(differing, 7);
    EXPECT_EQ(window->record.monthName, "Mar");
}

TEST_F(LegacyStepPages, AjRefCopyDrawsItsTable)
{
    storePeriod("201403");
    const double S = Start1;
    const double h9 = lineHeight(9, true);
    const double h10 = lineHeight(10);
    StepDraws d{{"STRUK PEMBAYARAN TAGIHAN LISTRIK", 35, S, 12, true}, {"(Copy Struk)", 5, S + 3, 10}};
    const auto pair = [&](double y, const char* label, const QString& value, const char* right, const QString& rightValue) {
        field(d, S + y, 5, 29, 32, 10, QLatin1String(label), value);
        field(d, S + y, 92, 117, 120, 10, QLatin1String(right), rightValue);
    };
    pair(6, "IDPEL", "131234567890", "BL/TH", "201403");
    pair(9, "NAMA", "BUDI UJICOBA", "STAND METER", "00012345-00012678");
    pair(12, "TARIF/DAYA", "R1/1300 VA", "NON SUBSIDI", "Rp  1,250,000");
    field(d, S + 15, 5, 29, 32, 10, "RP TAG PLN", "Rp  100,000");
    field(d, S + 18, 5, 29, 32, 10, "AJ REF ", "SRRN123456");
    d += {{"PLN menyatakan struk ini sebagai bukti pembayaran yang sah, mohon disimpan.", 5, S + 24, 9, true}};
    field(d, S + 28 + h9, 5, 29, 32, 10, "ADMIN BANK", "Rp    1,600");
    field(d, S + 31 + h9, 5, 29, 32, 10, "TOTAL BAYAR", "Rp  101,600");
    d += {{"``Batas hemat anda Rp. .... & Ayo Bebas Narkoba``", 38, S + 39 + h9, 10},
          {"INFORMASI HUB: INFO PLN 123", 41, S + 42 + h9 + h10, 10},
          {traceText(), 5, S + 48 + h9 + h10, 8},
          {QString(52, '-') + "potong disini" + QString(50, '-'), 5, S + 51 + h9 + h10, 8}};
    EXPECT_EQ(withoutSpaces(print(&printStrukPLNAjRef)), d);
}

// ---- two copies in 8 points with the print date ---------------------------------------------------

TEST_F(LegacyStepPages, PortraitPrintDatePageDrawsItsTable)
{
    // Left by another payment's inquiry: none of it reaches this page.
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    bill.outstandingMonths = 5;
    bill.serviceInfo = QStringLiteral("OTHER PAYMENT");
    storePeriod("201403");
    const double S = Start2;
    const double L8 = h8();
    StepDraws d;
    const auto pair = [&](double y, const QString& label, const QString& value, const QString& right,
                          const QString& rightValue) {
        field(d, S + y, 5, 23, 25, 8, label, value);
        field(d, S + y, 57, 76, 79, 8, right, rightValue);
    };
    const auto copyRows = [&](double y, const QString& tariffLabel, const QString& nonSubsidy) {
        pair(y, "IDPEL", "131234567890", "BL/TH", "201403");
        pair(y + 3, "NAMA", "BUDI UJICOBA", "STAND METER", "00012345-00012678");
        pair(y + 6, tariffLabel, "R1/1300", "NON SUBSIDI", nonSubsidy);
        field(d, S + y + 9, 5, 23, 25, 8, "RP TAG PLN", "Rp. 100,000");
        field(d, S + y + 12, 5, 23, 25, 8, "AJ REF", "SRRN123456");
    };
    const QString cut = QString(18, '-') + "potong disini" + QString(18, '-');
    d += {{"PEMBAYARAN TAGIHAN PLN", 5, S + 20, 10}, {"(Copy Struk)", 5, S + 24, 8}};
    copyRows(27, "TARIF DAYA", "1,250,000");
    amount(d, S + 44, 5, 8, "ADMIN BANK", "  1,600");
    amount(d, S + 47, 5, 8, "TOTAL BAYAR", "101,600");
    d += {{traceText(), 5, S + 53, 8}, {cut, 5, S + 56, 8}, {"STRUK PEMBAYARAN TAGIHAN LISTRIK", 5, S + 59, 10},
          {"(Copy Struk)", 5, S + 63, 8}};
    copyRows(67, "TARIF/DAYA", "Rp. 1,250,000");
    d += {{"PLN menyatakan struk ini sebagai bukti pembayaran yang sah,", 5, S + 84, 8},
          {"mohon disimpan.", 33, S + 84 + L8, 8}};
    amount(d, S + 89 + L8, 5, 8, "ADMIN BANK", "  1,600");
    amount(d, S + 92 + L8, 5, 8, "TOTAL BAYAR", "101,600");
    d += {{"``Batas Hemat anda Rp. .... & Ayo Bebas Narkoba``", 5, S + 98 + L8, 8},
          {"INFORMASI HUB: INFO PLN 123", 30, S + 101 + L8, 8},
          {traceText(), 5, S + 106 + L8, 8},
          {printTimeText(), 5, S + 112 + L8, 8},
          {cut, 5, S + 115 + L8, 8}};
    EXPECT_EQ(print(&printStrukPLNMenurunLama), d);
}

// ---- pads, periods, month names --------------------------------------------------------------------

TEST_F(LegacyStepPages, PadTablesRowByRow)
{
    using T = PostpaidPaddingTable;
    const struct
    {
        int length;
        int page;       // A and C
        int older;      // B and the trimmed total of the portrait page
        int olderShort; // D
    } rows[] = {{4, -1, -1, -1}, {5, 1, 1, 1}, {6, 2, 2, 2}, {7, 4, 4, 4}, {8, 6, 5, 5},
                {9, 7, 6, -1},  {10, 8, 8, -1}, {11, 9, 9, -1}, {12, -1, -1, -1}};
    const auto blanks = [](int n) { return n < 0 ? QStringLiteral("none") : QString(n, ' '); };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.length);
        EXPECT_EQ(postpaidPaddingForLength(T::Page, r.length, "none"), blanks(r.page));
        EXPECT_EQ(postpaidPaddingForLength(T::OlderPage, r.length, "none"), blanks(r.older));
        EXPECT_EQ(postpaidPaddingForLength(T::OlderPageShort, r.length, "none"), blanks(r.olderShort));
    }
}

// What each layout measures for its pad, and what it prints before the fee when the value is no
// number or its length lies outside its table: this receipt's own pad, never an earlier one.
TEST_F(LegacyStepPages, EachLayoutMeasuresItsOwnValueForThePad)
{
    const struct
    {
        Member layout;
        const char* bill;
        const char* fee;
        const char* total;
        const char* feeText; // as drawn before the fee
    } cases[] = {
        // A: the bill as stored
        {&printStrukPLNMendatarNonSub, "100000", "1600", "9", "  1,600"},
        {&printStrukPLNMendatarNonSub, "12345678", "1600", "9", "      1,600"},
        {&printStrukPLNMendatarNonSub, "abc", "1600", "9", "1,600"},
        // B: bill + fee as a plain number
        {&printStrukPLNMendatarResi, "125000", "1600", "9", "  1,600"},
        {&printStrukPLNMenurun, "99999999", "1", "9", "      1"},
        {&printStrukPLNMenurun, "1249", "1", "9", "1"},
        {&printStrukPLNMendatarResi, "abc", "1600", "9", " 1,600"},
        {&printStrukPLNMendatarResi, "abc", "x", "9", "x"},
        // C: the total as a plain number; no number gives one blank
        {&printStrukPLNNoRef, "1", "1600", "12345678", "      1,600,-"},
        {&printStrukPLNNoRef, "1", "1600", "1234", "1,600,-"},
        {&printStrukPLNNoRef, "1", "1600", "123456789012", "1,600,-"},
        {&printStrukPLNGspRef, "1", "1600", "abc", " 1,600,-"},
        {&printStrukPLNGspRef, "1", "1600", "", " 1,600,-"},
        {&printStrukPLNAjRef, "1", "1600", "12345", "Rp   1,600"},
        // D: the trimmed bill, lengths 5 to 8 only
        {&printStrukPLNMenurunNonSub, " 1234567 ", "1600", "9", "    1,600"},
        {&printStrukPLNMenurunNonSub, "123456789", "1600", "9", "1,600"},
        // The portrait page: the trimmed total text
        {&printStrukPLNMenurunLama, "1", "1600", " 1234567 ", "    1,600"},
        {&printStrukPLNMenurunLama, "1", "1600", "123456789012", "1,600"},
        {&printStrukPLNMenurunLama, "1", "1600", "abcde", " 1,600"},
    };
    PlnPostpaidBill::instance().adminPadding = QStringLiteral("EARLIER");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bill) + " " + c.fee + " " + c.total);
        exec("Kavradb.db", "UPDATE tblAddDataTrxPLN SET Tagihan = ?, admFee = ?, Total = ?",
             {QLatin1String(c.bill), QLatin1String(c.fee), QLatin1String(c.total)});
        const StepDraws d = print(c.layout);
        const bool single = std::any_of(d.begin(), d.end(), [](const StepDraw& x) { return x.text == "ADMIN BANK"; });
        const qsizetype label = indexOf(d, single ? QStringLiteral("ADMIN BANK") : QStringLiteral("ADM BANK"));
        ASSERT_LT(label + 2, d.size());
        EXPECT_EQ(d[label + 2].text, QLatin1String(c.feeText));
    }
    EXPECT_EQ(PlnPostpaidBill::instance().adminPadding, "EARLIER");
}

TEST_F(LegacyStepPages, PeriodTextsOfStoredPeriods)
{
    const struct
    {
        const char* period;
        const char* billMonths; // side by side and stacked
        const char* yearMonth;  // the GSP REF copy
    } cases[] = {
        {"0114", "Jan14", "14"},
        {"1213-0114", "Des13-Jan14", "13"},
        {"1113-1213-0114", "Nov13-Des13", "13"},
        {"0508-0810", "Mei08-Ags10", "08"},
        {"011", "", "1"},
        {"1314", "14", "14"},
        {"0014-1314", "14-14", "14"},
        {"", "", ""},
        {"201403", "14-", "Mar14"},
        {" 201405", "01-Mei", "Mei01"},
        {"2014", "14", "14"},
        {"201413", "14-", "14"},
        {"201410", "14-", "Okt14"},
        {"201412", "14-", "Des14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        EXPECT_EQ(legacyBillMonthsText(QLatin1String(c.period)), QLatin1String(c.billMonths));
        EXPECT_EQ(legacyYearMonthText(QLatin1String(c.period)), QLatin1String(c.yearMonth));
    }
}

// Month names and period texts are this receipt's own: a period that names no month after one
// that did prints no name of the earlier receipt; a NULL period prints nothing.
TEST_F(LegacyStepPages, NoMonthNameOrPeriodTextOfAnEarlierReceipt)
{
    print(&printStrukPLNMendatarResi);
    ASSERT_EQ(window->record.billMonthsText, "Des13-Jan14");
    storePeriod("011");
    StepDraws d = print(&printStrukPLNMendatarResi);
    EXPECT_EQ(valueAfter(d, "BL/TH"), "");
    EXPECT_EQ(window->record.billMonthsText, "");
    storePeriod("1314-0014");
    d = print(&printStrukPLNMendatarResi);
    EXPECT_EQ(valueAfter(d, "BL/TH"), "14-14");
    storePeriod("201403");
    print(&printStrukPLNGspRef);
    ASSERT_EQ(window->record.monthName, "Mar");
    storePeriod("201413");
    d = print(&printStrukPLNGspRef);
    EXPECT_EQ(valueAfter(d, "BL/TH"), "14");
    exec("Kavradb.db", "UPDATE tblAddDataTrxPLN SET Periode = NULL");
    d = print(&printStrukPLNGspRef);
    EXPECT_EQ(valueAfter(d, "BL/TH"), "");
}

// ---- keys, missing rows, devices ----------------------------------------------------------------------

// Two payments of one customer in one second, and a third row of that second with an empty
// SRRN: each layout prints the bill of the record's keys, the keys' "%" and "_" included.
TEST_F(LegacyStepPages, EveryLayoutPrintsTheBillOfItsExactKeys)
{
    StoredBill other;
    other.name = "SECOND PAYMENT";
    storePayment(other, "124", "SRRN12345");
    other.name = "EMPTY SRRN";
    storePayment(other, "125", "");
    other.name = "WILDCARD";
    storePayment(other, "126", "SRRN%_");
    for (const Member layout : {&printStrukPLNMendatarResi, &printStrukPLNMendatarNonSub, &printStrukPLNMenurun,
                                &printStrukPLNMenurunNonSub, &printStrukPLNNoRef, &printStrukPLNAjRef,
                                &printStrukPLNGspRef, &printStrukPLNMenurunLama}) {
        for (const char* logId : {"123", "124", "125", "126"}) {
            keysOf(QLatin1String(logId));
            const QStringList texts = [&] {
                QStringList t;
                for (const StepDraw& d : print(layout))
                    t << d.text;
                return t;
            }();
            const QString name = logId == QLatin1String("123")   ? "BUDI UJICOBA"
                                 : logId == QLatin1String("124") ? "SECOND PAYMENT"
                                 : logId == QLatin1String("125") ? "EMPTY SRRN"
                                                                 : "WILDCARD";
            EXPECT_TRUE(texts.contains(name)) << logId;
            EXPECT_TRUE(texts.contains(QStringLiteral("%1/T0001/15-Jan-26/10:20:30/PC-Kavra").arg(logId))) << logId;
        }
    }
}

// A record whose keys name no detail row: nothing printed, "data tidak ditemukan" told and logged.
TEST_F(LegacyStepPages, MissingDetailRowPrintsNothing)
{
    exec("Kavradb.db", "DELETE FROM tblAddDataTrxPLN");
    for (const Member layout : {&printStrukPLNMendatarResi, &printStrukPLNMendatarNonSub, &printStrukPLNMenurun,
                                &printStrukPLNMenurunNonSub, &printStrukPLNNoRef, &printStrukPLNAjRef,
                                &printStrukPLNGspRef, &printStrukPLNMenurunLama}) {
        env->dialogs.clear();
        QFile::remove(env->filePath("errorLog.txt"));
        print(layout);
        EXPECT_EQ(receipts().page.documentCount(), 0);
        EXPECT_TRUE(receipts().page.entries().isEmpty());
        EXPECT_EQ(boxTexts(), QStringList{"data tidak ditemukan"});
        EXPECT_TRUE(errorLogWritten());
    }
}

// The typed reprint prints the payment it found, whatever row the list selects: the detail row of
// its own keys, never the selected row's.
TEST_F(LegacyStepPages, TypedReprintWhileTheListSelectsAnotherPaymentPrintsItsOwnBill)
{
    StoredBill other;
    other.name = "SELECTED ROW";
    storePayment(other, "124", "SRRN124");
    exec("Kavradb.db", "UPDATE tblTransactionLog SET Customer_ID = '521234567890'");
    listDay("Payment", "PLN");
    selectRow("124");
    typeInto(window->txtNo_Tujuan, "521234567890");
    typeInto(window->txtReferenceNo, "REF123");
    env->dialogs.answerNext(DialogAnswer::Ok);
    env->dialogs.answerNext(DialogAnswer::Yes); // side by side
    receipts().page.clear();
    window->reprintStrukByInput();
    const QStringList texts = receipts().page.drawnTexts();
    EXPECT_TRUE(texts.contains("BUDI UJICOBA"));
    EXPECT_FALSE(texts.contains("SELECTED ROW"));
    EXPECT_TRUE(texts.contains(traceText()));
    EXPECT_EQ(logosDrawn(), QStringList{"LogoVOR46.bmp@159,40"});
}

// No printer and a missing logo are told as not printed; the window stays open.
TEST_F(LegacyStepPages, NoPrinterAndMissingLogoAreToldAsNotPrinted)
{
    exec("Kavradb.db", "UPDATE tblTransactionLog SET Customer_ID = '131234567890'");
    listDay("Payment", "PLN");
    const auto reprint = [&] {
        env->dialogs.clear();
        typeInto(window->txtNo_Tujuan, "131234567890");
        window->txtReferenceNo->clear();
        typeInto(window->txtReferenceNo, "REF123");
        env->dialogs.answerNext(DialogAnswer::Ok);
        env->dialogs.answerNext(DialogAnswer::No); // stacked
        window->reprintStrukByInput();
        window->txtNo_Tujuan->clear();
    };
    PrinterPageSurface noPrinter("kavra-no-such-printer");
    PageSurface::setInstance(&noPrinter);
    reprint();
    PageSurface::setInstance(&receipts().page);
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_TRUE(boxTexts().last().startsWith(ReceiptNotPrintedMessage)) << boxTexts().last().toStdString();
    EXPECT_TRUE(window->isVisible());

    QFile::remove(env->filePath("LogoVOR46.bmp"));
    receipts().page.clear();
    reprint();
    EXPECT_TRUE(boxTexts().last().startsWith(ReceiptNotPrintedMessage)) << boxTexts().last().toStdString();
    EXPECT_EQ(receipts().page.texts().size(), 0);
    EXPECT_TRUE(window->isVisible());
}

// Each page as a PDF in the build folder, its words where the table puts them.
TEST_F(LegacyStepPages, PdfOfEachPage)
{
    const struct
    {
        Member layout;
        const char* period;
        const char* file;
        const char* word;
        double x;
        double y;
    } pages[] = {
        {&printStrukPLNMendatarResi, "1213-0114", "legacy-postpaid-side-by-side.pdf", "No.", 5, Start2 + 27},
        {&printStrukPLNMendatarNonSub, "1213-0114", "legacy-postpaid-side-by-side-nonsub.pdf", "NonSub.", 5, Start2 + 26},
        {&printStrukPLNMenurun, "0114", "legacy-postpaid-stacked.pdf", "IDPEL", 5, Start2 + 6},
        {&printStrukPLNMenurunNonSub, "0114", "legacy-postpaid-stacked-nonsub.pdf", "NonSub.", 5, Start2 + 24},
        {&printStrukPLNNoRef, "201403", "legacy-postpaid-no-ref.pdf", "BL/TH", 92, Start1 + 6},
        {&printStrukPLNAjRef, "201403", "legacy-postpaid-aj-ref.pdf", "BL/TH", 92, Start1 + 6},
        {&printStrukPLNGspRef, "201403", "legacy-postpaid-gsp-ref.pdf", "Mar14", 119, Start1 + 6},
        {&printStrukPLNMenurunLama, "201403", "legacy-postpaid-portrait.pdf", "IDPEL", 5, Start2 + 27},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        storePeriod(QLatin1String(p.period));
        const QList<PdfWord> words = pdfWords(writePdf(QLatin1String(p.file), p.layout));
        ASSERT_FALSE(words.isEmpty());
        const auto word = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == p.word; });
        ASSERT_NE(word, words.end());
        EXPECT_NEAR(word->xMin / PdfPointsPerMm, p.x, 1.0);
        EXPECT_NEAR(word->yMin / PdfPointsPerMm, p.y, 1.5);
        for (const PdfWord& w : words)
            EXPECT_TRUE(w.liesOnItsPage()) << w.text.toStdString();
    }
}

// A 30-character name prints whole, in the smaller size (narrower where 6 points are still too
// wide) that ends it a blank before the next column; without a terminal id the trace line has two
// slashes side by side.
TEST_F(LegacyStepPages, LongNameAndMissingTerminalIdPrintAsStored)
{
    const QString name = QStringLiteral("BUDI UJICOBA CONTOH SAMPEL ABC"); // 30 characters
    exec("Kavradb.db", "UPDATE tblAddDataTrxPLN SET Nama = ?", {name});
    writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "");
    for (const Member layout : {&printStrukPLNNoRef, &printStrukPLNMenurunLama}) {
        const StepDraws d = print(layout);
        EXPECT_EQ(valueAfter(d, "NAMA"), name);
        const qsizetype nameAt = indexOf(d, name);
        ASSERT_LT(nameAt + 1, d.size());
        EXPECT_LT(d[nameAt].size, 10);
        EXPECT_GE(d[nameAt].size, PageSurface::SmallestReadableSize);
        EXPECT_LE(d[nameAt].x + textWidth(name + QLatin1Char(' '), d[nameAt]), d[nameAt + 1].x);
        EXPECT_NE(indexOf(d, "123//15-Jan-26/10:20:30/PC-Kavra"), d.size());
    }
}
