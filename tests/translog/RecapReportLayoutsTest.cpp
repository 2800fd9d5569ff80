/*
 * Checks how the monthly and daily recap reports are laid out and printed: fonts, page
 * orientation, room for long texts and figures under their headings. A report definition is built
 * from its texts and then joined with rows in one of two ways. Laid out on a recording canvas, it
 * leaves items whose boxes, fonts and text positions can be compared; exported to PDF, it is read
 * back as words with their place on the paper. The helpers in the middle supply very long values,
 * which several tests share.
 */
#include "translog/RecapReportLayouts.h"

#include "platform/PainterReportCanvas.h"
#include "RecordingReportCanvas.h"
#include "support/DailyRecapRows.h"
#include "support/PdfWords.h"
#include "support/ReportColumns.h"
#include "support/ReportTextOverlap.h"

#include <gtest/gtest.h>

TEST(RecapReportLayouts, PageFootersPrintItalicAndNothingElseDoes)
{
    // Empty texts are enough here, because the fonts belong to the definition and not to the data.
    const ReportDefinition reports[] = {monthlyRecapReport({}), dailyRecapReport({})};
    for (const ReportDefinition& report : reports) {
        SCOPED_TRACE(report.caption.toStdString());
        for (const ReportSection& section : report.sections) {
            for (const ReportControl& control : section.controls) {
                const bool footer = section.band == ReportBand::PageFooter;
                // Comparing with the band works in both directions: a footer control that is not
                // italic fails, and so does an italic control anywhere else.
                EXPECT_EQ(control.font.italic, footer) << control.name.toStdString();
                // The flag must also survive the step from the report's own font description to
                // the font that is painted.
                EXPECT_EQ(PainterReportCanvas::fontOf(control.font).italic(), footer) << control.name.toStdString();
            }
        }
    }
    // The loop above would pass for a report without a page footer, so the footer and its two
    // controls are checked separately. The section pointer belongs to a temporary report and is
    // valid only within its own statement, which is why each line builds the report anew.
    ASSERT_NE(monthlyRecapReport({}).section(ReportBand::PageFooter), nullptr);
    EXPECT_EQ(monthlyRecapReport({}).section(ReportBand::PageFooter)->controls.size(), 2);
    EXPECT_EQ(dailyRecapReport({}).section(ReportBand::PageFooter)->controls.size(), 2);
}

TEST(RecapReportLayouts, TheDailyRecapPrintsOnATurnedPageWithEveryColumnOnIt)
{
    DailyRecapTexts texts;
    texts.dateLine = "Tanggal  [ 05/Aug/2026/ ]";
    ReportRows rows;
    rows.columns = {"LogID", "Tanggal_Transaksi", "ProductID", "Amount", "Status", "No_Tujuan", "ReferenceNo",
                    "VoucherSN", "Deposit_Sebelum_Trx", "Deposit_Setelah_Trx", "StaffID", "TerminalID"};
    // Values belong to the columns by position, so both lists need the same order and the same
    // length of twelve.
    rows.values = {{"57", "2026-08-05 10:20:30", "XL", "10000", "Sukses", "0812", "REF1", "SN1", "990000", "980000",
                    "KASIR01", "T0001"}};
    const ReportDefinition report = dailyRecapReport(texts);
    // The daily recap has twelve columns and lies across the page, while the monthly one stays
    // upright.
    EXPECT_EQ(report.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(monthlyRecapReport({}).orientation(), QPageLayout::Portrait);

    const QString path = QStringLiteral(KAVRA_BINARY_DIR "/daily-recap.pdf");
    exportReportToPdf(report, rows, path, {});
    // Reading the finished PDF back tests what reaches the paper, not just what the definition
    // asks for.
    const QList<PdfWord> words = pdfWords(path);
    QStringList shown;
    for (const PdfWord& word : words) {
        shown << word.text;
        EXPECT_TRUE(word.liesOnItsPage()) << word.text.toStdString() << " ends at " << word.xMax << " of "
                                          << word.pageWidth << " pt";
    }
    // The headings and values of the terminal and of both deposit columns must be present as whole
    // words.
    for (const char* expected : {"TerminalID:", "Saldo_Sebelum", "Saldo_Setelah", "T0001", "990000", "980000"})
        EXPECT_TRUE(shown.contains(expected)) << expected;
    // The next line takes the first word, which an empty list does not have, so the test has to
    // stop here in that case.
    ASSERT_FALSE(words.isEmpty());
    // A page wider than it is high shows that the orientation also reached the PDF.
    EXPECT_GT(words.first().pageWidth, words.first().pageHeight);
}

namespace {

// Texts for the lines around the daily rows, with counts and amounts far longer than usual.
DailyRecapTexts longDailyTexts()
{
    return {
        .dateLine = "Tanggal  [ 17/Des/2026/ ]",
        .typeLine = "Pembayaran PLN Pascabayar Semua Produk Tagihan",
        .printDate = "Tanggal Cetak: 17/Des/2026",
        .versionLine = "Kavra Client Ver.12.34.5678",
        .countLine = "Total Transaksi  : 1,234,567",
        .amountLine = "Total Amount     : Rp. 1,234,567,890,123",
        .depositLine = "Saldo Deposit    : Rp. 9,876,543,210",
    };
}

// Log rows whose every column is as long as the stored values get.
ReportRows longDailyRows()
{
    return dailyRecapLogRows(40, [](int i) -> QStringList {
        // The log ids count up from 1234560, and the two long statuses take turns, so both widths
        // occur next to the same neighbours.
        return {QString::number(1234560 + i), "2026-12-17 09:05:33", "PLNPRABAYAR", "1,000,000",
                i % 2 ? "Sedang Proses (12002)" : "Gagal(12029)", "532100012345678", "0ABC1234567890DEF12345",
                "1234-5678-9012-3456-7890", "12,345,678,900", "12,344,678,900", "KASIR-PANJANG-01", "PC-KAVRA-UTAMA-01"};
    });
}

// The total row's figures are wider than those of a single day, so the total row needs texts of
// its own for the width checks.
MonthlyRecapTexts longMonthlyTexts()
{
    return {
        .monthLine = "PLN PASCABAYAR BULAN : DESEMBER 2026",
        .outletName = "TOKO SERBA ADA SUMBER REJEKI MAKMUR SENTOSA",
        .outletAddress = "JL. RAYA PASAR MINGGU NO. 123 RT 004 RW 012 JAKARTA SELATAN",
        .terminalId = "PC-KAVRA-UTAMA-01",
        .sheets = "1,234,567",
        .bill = "1,234,567,890,123",
        .fee = "12,345,678,900",
        .paid = "1,246,913,569,023",
        .count = "1,234,567",
        .printDate = "Tanggal Cetak: 17/Des/2026",
        .versionLine = "Kavra Client Ver.12.34.5678",
    };
}

ReportRows longMonthlyRows()
{
    MonthlyRecap recap;
    // One row for each day of a 31-day month, the most a month can have. The day is padded to two
    // digits, so 1 gives "2026-12-01".
    for (int day = 1; day <= 31; ++day)
        recap.days.append({QString("2026-12-%1").arg(day, 2, 10, QChar('0')), "123456", "1234567", "123456789",
                           "12345678901", "12469134690"});
    // The recap holds bare digits; this step adds the separators, so that "123456" prints as
    // "123,456".
    return monthlyRecapRows(recap);
}

} // namespace

// With this system's fonts and the longest values, no text of either recap runs into another:
// a text wider than the room its row leaves it is drawn smaller or narrower, in its box.
TEST(RecapReportLayouts, NoTwoTextsOverlapWithLongValues)
{
    // Both recaps with long values, then the daily one without rows or texts, which leaves its
    // fixed headings to be checked.
    const QList<std::pair<ReportDefinition, ReportRows>> reports = {
        {dailyRecapReport(longDailyTexts()), longDailyRows()},
        {monthlyRecapReport(longMonthlyTexts()), longMonthlyRows()},
        {dailyRecapReport({}), ReportRows{}},
    };
    for (const auto& [report, rows] : reports) {
        SCOPED_TRACE(report.caption.toStdString());
        RecordingReportCanvas canvas;
        layOutReport(report, rows, canvas);
        // The faults come back as a list of texts, so comparing with an empty list prints each of
        // them on failure.
        EXPECT_EQ(reportTextFaults(canvas), QStringList());
        // The boxes stay the designer's.
        for (const ReportItem& item : canvas.items()) {
            // Items are traced back to their definition by name, and an item without a control
            // ends the test before the pointer is used.
            const ReportControl* control = report.control(item.name);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(item.rectTwips.width(), control->width) << item.name.toStdString();
            if (item.kind == ReportItem::Text && !item.text.isEmpty()) {
                // Shrinking has a limit of 0.75 point: a control of 8 points may print at 7.25 but
                // no smaller. Text that still does not fit has to be narrowed instead.
                EXPECT_GE(item.font.size, control->font.size - 0.75) << item.name.toStdString();
            }
        }
    }
    // The headings the daily recap ran together, and a short value, print in their own font.
    RecordingReportCanvas canvas;
    layOutReport(dailyRecapReport({}), ReportRows{}, canvas);
    // Guards against shrinking too eagerly: a heading that has room must keep exactly the font it
    // was given.
    EXPECT_EQ(canvas.itemsOf("Label3").first().font, dailyRecapReport({}).control("Label3")->font);
}

// The recaps as PDF files in the build folder for a person to look at: every word reads whole and
// no two words overlap on the paper.
TEST(RecapReportLayouts, PdfFilesOfBothRecapsReadWordByWord)
{
    struct Case
    {
        const char* file;
        ReportDefinition report;
        ReportRows rows;
        QStringList words; // words that ran into their neighbours
    };
    // The PDF is searched for single words, so a heading such as TANGGAL BAYAR is listed as two.
    // The figures are given as printed, with separators.
    const QList<Case> cases = {
        {"daily-recap-long-values.pdf", dailyRecapReport(longDailyTexts()), longDailyRows(),
         {"LogID:", "Tanggal_Transaksi:", "1234560", "2026-12-17", "VoucherSN:", "ReferenceNo:", "1234-5678-9012-3456-7890",
          "0ABC1234567890DEF12345", "KASIR-PANJANG-01", "PC-KAVRA-UTAMA-01", "12,345,678,900"}},
        {"monthly-recap.pdf", monthlyRecapReport(longMonthlyTexts()), longMonthlyRows(),
         {"TANGGAL", "BAYAR", "TOTAL", "TRX", "LEMBAR", "2026-12-01", "1,234,567", "123,456"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = QStringLiteral(KAVRA_BINARY_DIR "/") + c.file;
        exportReportToPdf(c.report, c.rows, path, {});
        const QList<PdfWord> words = pdfWords(path);
        QStringList shown;
        for (const PdfWord& word : words) {
            shown << word.text;
            EXPECT_TRUE(word.liesOnItsPage()) << word.text.toStdString();
        }
        // The list is searched for the exact word: one that is cut off, or has grown together with
        // its neighbour, is not found.
        for (const QString& expected : c.words)
            EXPECT_TRUE(shown.contains(expected)) << expected.toStdString();
        EXPECT_EQ(overlappingPdfWords(words), QStringList());
    }
}

// Every figure of the monthly recap, on each day's row and on the total row, stands under its own
// column heading, and the headings stand on one line, with short values and with the widest.
TEST(RecapReportLayouts, TheMonthlyRecapsFiguresStandUnderTheirHeadingsOnOneLine)
{
    struct Column
    {
        const char* heading;
        const char* day;   // the day row's control
        const char* total; // the total row's control
    };
    // The control names do not tell the column: txtCOUNTadmfee and txtSUMadmfee stand under the
    // transaction and sheet headings, while the fee itself is in Text1. Go by this table when a
    // control is moved or renamed.
    const Column columns[] = {
        {"TANGGAL BAYAR", "txtDATETanggal_Transaksi", "Label26"},
        {"TOTAL TRX", "txtCOUNTadmfee", "Label35"},
        {"TOTAL LEMBAR", "txtSUMadmfee", "Label12"},
        {"TAGIHAN", "txtSUMtagihan", "Label13"},
        {"ADMIN BANK", "Text1", "Label15"},
        {"TOTAL BAYAR", "txtSUMtotal", "Label16"},
    };
    // A single day with small figures. Narrow texts show best whether a figure stands under its
    // own heading or merely reaches across to it.
    MonthlyRecap shortRecap;
    shortRecap.days = {{"2026-12-01", "1", "1", "1600", "50000", "51600"}};
    MonthlyRecapTexts shortTexts;
    shortTexts.sheets = shortTexts.count = "1";
    shortTexts.bill = "50,000";
    shortTexts.fee = "1,600";
    shortTexts.paid = "51,600";
    const QList<std::pair<ReportRows, MonthlyRecapTexts>> cases = {
        {monthlyRecapRows(shortRecap), shortTexts},
        {longMonthlyRows(), longMonthlyTexts()},
    };
    for (const auto& [rows, texts] : cases) {
        SCOPED_TRACE(texts.paid.toStdString());
        RecordingReportCanvas canvas;
        layOutReport(monthlyRecapReport(texts), rows, canvas);
        ASSERT_FALSE(canvas.pages().isEmpty());
        // The headings are looked for on every page, so a long month must repeat them wherever it
        // continues.
        for (const RecordingReportCanvas::Page& page : canvas.pages()) {
            QList<double> headingTops;
            for (const ReportItem& item : page.items) {
                // The top of the text itself is taken, not that of its box, since texts in equal
                // boxes could still sit at different heights.
                if (item.band == ReportBand::PageHeader && item.kind == ReportItem::Text)
                    headingTops << item.textTwips.top();
            }
            ASSERT_EQ(headingTops.size(), 6);
            for (double top : headingTops)
                EXPECT_EQ(top, headingTops.first());
            for (const Column& column : columns) {
                for (const char* control : {column.day, column.total}) {
                    // A day control occurs once for each row on the page, so all items are
                    // searched instead of stopping at the first match.
                    for (const ReportItem& item : page.items) {
                        if (item.name == control) {
                            EXPECT_EQ(headingOver(page, item).toStdString(), column.heading) << control << " " << item.text.toStdString();
                        }
                    }
                }
            }
        }
        // The loops above compare only the items they find. This count proves that the transaction
        // figure was drawn once for each row, 31 times for the long month.
        EXPECT_EQ(canvas.itemsOf("txtCOUNTadmfee").size(), rows.count());
    }
}
