/*
 * Checks the page layout that reprints a card bill receipt as two copies next to each other. A
 * test puts one row of literals in the shared result set, runs the layout, then compares what the
 * recording page surface took down or reads the words back from a PDF. The layout also leaves
 * values in the shared receipt records, so one test prints twice to show that an unreadable row
 * does not bring the earlier values back.
 */
#include "platform/BusyPointer.h"
#include "CopyFixture.h"
#include "core/GatewayExchange.h"
#include "support/PdfWords.h"

namespace {

// Added to Y0 + 29 it gives y8, the TOTAL BAYAR row, from which the lines below it are measured.
constexpr double Line8 = 3.197;
// 9 twips at 1440 to the inch make 0.15875 mm, where the titles are expected.
constexpr double Y0 = 9.0 / 1440 * 25.4; // 1 + 8 twips, set before the switch to millimetres

class CardBillCopyPage : public CopyFixture
{
protected:
    void SetUp() override
    {
        // The base writes its own Setting.ini, without a customer service phone, so this one has
        // to be written afterwards.
        CopyFixture::SetUp();
        env.writeFile("Setting.ini", "[Profile]\r\nnama=TOKO MAJU\r\ncustomerServicePhone=0800123\r\n");
        GatewayExchange::instance().productCaption = "KTA-CBE";
    }
};

} // namespace

TEST_F(CardBillCopyPage, PrintsTheLogRowTwiceSideBySideWithTheClosingLinesOnTheRight)
{
    // Date and time differ from the fixture's footer, so a trace line with 04-Mar-26/05:06:07
    // proves that the row was read. The amount 1250000.6 has to round up to 1,250,001.
    currentRow("SELECT '0077' AS LogID, '2026-03-04 05:06:07' AS Tanggal_Transaksi, 'REF9' AS referenceNo, "
               "'5500123' AS customer_ID, 'SN1' AS VoucherSN, 1250000.6 AS amount");
    layouts().printCardBillReceiptCopyPage();
    const QString trace = "0077/T0001/04-Mar-26/05:06:07/PC-Kavra";
    const double y8 = Y0 + 29 + Line8;
    // Texts of the left copy return 93 mm further right, for example x 5 and 98, or 31 and 124;
    // the closing lines and the cut line have no twin.
    expectDraws(env.page, {
        {5, Y0, 10, "STRUK TRANSAKSI PEMBAYARAN ", true}, {98, Y0, 10, "STRUK TRANSAKSI PEMBAYARAN ", true},
        {5, Y0 + 4, 10, "(KTA-CBE)", true}, {98, Y0 + 4, 10, "(KTA-CBE)", true},
        {5, Y0 + 8, 10, "(Copy Struk)", true}, {98, Y0 + 8, 10, "(Copy Struk)", true},
        {5, Y0 + 12, 10, "NO PELANGGAN"}, {31, Y0 + 12, 10, ":"}, {33, Y0 + 12, 10, "5500123"},
        {98, Y0 + 12, 10, "NO PELANGGAN"}, {124, Y0 + 12, 10, ":"}, {126, Y0 + 12, 10, "5500123"},
        {5, Y0 + 16, 10, "NO RESI"}, {31, Y0 + 16, 10, ":"}, {33, Y0 + 16, 10, "REF9"},
        {98, Y0 + 16, 10, "NO RESI"}, {124, Y0 + 16, 10, ":"}, {126, Y0 + 16, 10, "REF9"},
        {106, Y0 + 21, 8, "STRUK INI ADALAH BUKTI PEMBAYARAN YANG SAH"},
        {108, Y0 + 25, 8, " HARAP SIMPAN BUKTI PEMBAYARAN INI"},
        {5, y8, 10, "TOTAL BAYAR"}, {31, y8, 10, ":Rp. "}, {40, y8, 10, "1,250,001"},
        {98, y8, 10, "TOTAL BAYAR"}, {124, y8, 10, ":Rp. "}, {133, y8, 10, "1,250,001"},
        {114, y8 + 6, 10, "CUSTOMER SERVICE :0800123"},
        {125, y8 + 10, 10, "MITRA : OMBRIA LABS"},
        {5, y8 + 14, 8, trace}, {98, y8 + 14, 8, trace},
        {5, y8 + 17, 8, QString(47, '-') + "potong disini" + QString(54, '-')},
    });
    const auto papers = env.page.entriesOf(RecordingPageSurface::Entry::PaperSize);
    ASSERT_EQ(papers.size(), 1);
    EXPECT_EQ(papers.first().value, 1);
    EXPECT_EQ(env.pageSetupCalls, QStringList{"setNarrowPage"});
    // The serial number is kept in the shared row although no expected text shows it.
    EXPECT_EQ(MainReceiptRecords::row().storedVoucherSn, QStringLiteral("SN1"));
    EXPECT_EQ(footer().footerTime, QStringLiteral("05:06:07"));
    EXPECT_FALSE(BusyPointer::isBusy());
    EXPECT_FALSE(env.page.documentOpen());
}

TEST_F(CardBillCopyPage, RowThatCannotBeReadPrintsEmptyValuesNotTheEarlierReceipts)
{
    currentRow("SELECT '0077' AS LogID, '2026-03-04 05:06:07' AS Tanggal_Transaksi, 'REF9' AS referenceNo, "
               "'5500123' AS customer_ID, 'SN1' AS VoucherSN, 1250000 AS amount");
    layouts().printCardBillReceiptCopyPage();
    env.page.clear();
    // Yields no row while the records still hold the first receipt. The terminal id does not come
    // from the row, so the trace line keeps T0001 between empty fields.
    currentRow("SELECT 1 AS LogID WHERE 0");
    GatewayExchange::instance().productCaption.clear();
    layouts().printCardBillReceiptCopyPage();
    const QStringList drawn = env.page.drawnTexts();
    for (const char* earlier : {"5500123", "REF9", "1,250,000", "0077"})
        EXPECT_FALSE(drawn.join('|').contains(earlier)) << earlier;
    EXPECT_TRUE(drawn.contains("()"));
    EXPECT_TRUE(drawn.contains("/T0001///PC-Kavra"));
    EXPECT_EQ(env.page.documentCount(), 1);
}

TEST_F(CardBillCopyPage, WritesAPdf)
{
    currentRow("SELECT '0077' AS LogID, '2026-03-04 05:06:07' AS Tanggal_Transaksi, 'REF9' AS referenceNo, "
               "'5500123' AS customer_ID, 'SN1' AS VoucherSN, 1250000 AS amount");
    writePdf("card-bill.pdf", layouts().printCardBillReceiptCopyPage);
    const QList<PdfWord> words = pdfWords(KAVRA_BINARY_DIR "/receipt-copies/card-bill.pdf");
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(QSizeF(words.first().pageWidth, words.first().pageHeight), QSizeF(612, 792)); // Letter, as it sets
    for (const PdfWord& word : words)
        EXPECT_TRUE(word.liesOnItsPage()) << word.text.toStdString();
    // Both copies' columns: the customer number after each "NO PELANGGAN", its separator at 31 and
    // 124 mm (the two touch, so they read as one word).
    QList<double> customerColumns;
    for (const PdfWord& word : words) {
        if (word.text == ":5500123")
            customerColumns.append(word.xMin / PdfPointsPerMm);
    }
    ASSERT_EQ(customerColumns.size(), 2);
    EXPECT_NEAR(customerColumns[0], 31, 0.5);
    EXPECT_NEAR(customerColumns[1], 124, 0.5);
}
