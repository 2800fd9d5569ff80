#include "RecapReportLayouts.h"

#include "PainterReportCanvas.h"
#include "support/PdfWords.h"

#include <gtest/gtest.h>

TEST(RecapReportLayouts, PageFootersPrintItalicAndNothingElseDoes)
{
    const ReportDefinition reports[] = {monthlyRecapReport({}), dailyRecapReport({})};
    for (const ReportDefinition& report : reports) {
        SCOPED_TRACE(report.caption.toStdString());
        for (const ReportSection& section : report.sections) {
            for (const ReportControl& control : section.controls) {
                const bool footer = section.band == ReportBand::PageFooter;
                EXPECT_EQ(control.font.italic, footer) << control.name.toStdString();
                EXPECT_EQ(PainterReportCanvas::fontOf(control.font).italic(), footer) << control.name.toStdString();
            }
        }
    }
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
    rows.values = {{"57", "2026-08-05 10:20:30", "XL", "10000", "Sukses", "0812", "REF1", "SN1", "990000", "980000",
                    "KASIR01", "T0001"}};
    const ReportDefinition report = dailyRecapReport(texts);
    EXPECT_EQ(report.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(monthlyRecapReport({}).orientation(), QPageLayout::Portrait);

    const QString path = QStringLiteral(KAVRA_BINARY_DIR "/daily-recap.pdf");
    exportReportToPdf(report, rows, path);
    const QList<PdfWord> words = pdfWords(path);
    QStringList shown;
    for (const PdfWord& word : words) {
        shown << word.text;
        EXPECT_TRUE(word.liesOnItsPage()) << word.text.toStdString() << " ends at " << word.xMax << " of "
                                          << word.pageWidth << " pt";
    }
    for (const char* expected : {"TerminalID:", "Saldo_Sebelum", "Saldo_Setelah", "T0001", "990000", "980000"})
        EXPECT_TRUE(shown.contains(expected)) << expected;
    ASSERT_FALSE(words.isEmpty());
    EXPECT_GT(words.first().pageWidth, words.first().pageHeight);
}
