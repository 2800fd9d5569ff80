/*
 * Checks the legacy postpaid receipt in its two forms, as bytes for the line printer and as texts
 * drawn on a page. The set-up fills the shared LegacyPostpaidReceipt, the message lines and the
 * window's exchange with one fixed bill. The tests then change the payment response code, which
 * selects the notice printed at the foot, or remove the bill amount to reach the failure.
 */
#include "KolektifReceiptFixture.h"

#include "core/KavraError.h"
#include "receipts/LegacyPostpaidReceipt.h"

namespace {

class KolektifLegacyReceiptTest : public KolektifReceiptFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use the window and the
        // shared receipt data.
        KolektifReceiptFixture::SetUp();
        setPostpaidBill(1);
        window().kolektifExchange.referenceNo = "000000000042";
        LegacyPostpaidReceipt& legacy = LegacyPostpaidReceipt::instance();
        legacy.legacyBillAmount = "250000";
        legacy.legacyAmount = "5000";
        legacy.legacyBillCount = 3;
        legacy.legacyBillRef = "BR123";
        legacy.legacyCustomerName = "BUDI UJICOBA";
        // Month and year in digits; the page prints it as "Jan14-Mar14".
        legacy.legacyPeriod = "0114-0314";
        legacy.legacyStandMeter = "00012345-00012567";
        GatewayMessageLines::instance().messageLines[0] = "PLN POSTPAID";
    }
};

} // namespace

TEST_F(KolektifLegacyReceiptTest, LinePrinterLayoutMatchesItsGoldenBytes)
{
    for (const auto& [code, file] : {std::pair{0, "legacy-postpaid-0.prn"}, std::pair{99, "legacy-postpaid-99.prn"}}) {
        SCOPED_TRACE(file);
        // The recorder keeps adding bytes, so without clearing it the second code would be
        // compared together with the first receipt.
        printer.bytes.clear();
        window().kolektifExchange.paymentResponseCode = qint16(code);
        window().printLegacyPostpaidReceiptLpt();
        EXPECT_EQ(printer.bytes, golden(file));
    }
}

// The missing amount has to be noticed while the receipt is being built. With no open counted, no
// half receipt can have reached the printer.
TEST_F(KolektifLegacyReceiptTest, LinePrinterLayoutWithoutABillAmountFailsBeforeThePortOpens)
{
    LegacyPostpaidReceipt::instance().legacyBillAmount.clear();
    EXPECT_THROW(window().printLegacyPostpaidReceiptLpt(), KavraError);
    EXPECT_EQ(printer.opens, 0);
}

TEST_F(KolektifLegacyReceiptTest, PageLayoutDrawsBothCopiesAndTheStatusBlock)
{
    struct Case
    {
        qint16 code;
        QString firstNoticeLine; // drawn at x 128 on the status line
        // Counted in line ends below the status line at y 42. Two line ends give about 42 + 6.4 =
        // 48.4 mm and one gives about 45.2 mm; the fee line follows 5 mm below.
        double mohonY;           // the line of "MOHON DISIMPAN"
    };
    for (const Case& c : {Case{0, "TRANSAKSI BERHASIL", 2}, Case{61, "TRANSAKSI SEDANG DIPROSES", 2},
                          Case{99, "PLN MENYATAKAN STRUK INI BUKTI PEMBAYARAN YANG SAH", 1}}) {
        SCOPED_TRACE(c.code);
        // Emptied in each round, since the counts of two below would otherwise include the texts
        // of earlier codes.
        environment.page.clear();
        window().kolektifExchange.paymentResponseCode = c.code;
        window().printLegacyPostpaidReceiptPage();
        const RecordingPageSurface& page = environment.page;
        const auto first = page.findText(c.firstNoticeLine);
        EXPECT_NEAR(first.xMm(), 128, 0.01);
        EXPECT_NEAR(first.yMm(), 42, 0.01);
        const auto mohon = page.findText("MOHON DISIMPAN");
        EXPECT_NEAR(mohon.xMm(), 128, 0.01);
        // Each line end of the 8-point notice moves down about 3.2 mm.
        EXPECT_NEAR(mohon.yMm(), 42 + c.mohonY * 3.2, 0.2);
        const auto fee = page.findText("  2,500"); // sum of six digits: two blanks
        EXPECT_NEAR(fee.xMm(), 42, 0.01);
        EXPECT_NEAR(fee.yMm(), mohon.yMm() + 5, 0.01);
        const QStringList texts = page.drawnTexts();
        // filter keeps the texts that contain the given part, so a count of two means one hit in
        // each copy. The total is 250,000 + 2,500 = 252,500.
        EXPECT_EQ(texts.filter("Jan14-Mar14").size(), 2);
        EXPECT_EQ(texts.filter("Rp. 250,000").size(), 2);
        EXPECT_EQ(texts.filter("252,500").size(), 2);
        EXPECT_EQ(texts.filter("57/12345678/05-Mar-2024/14:07:09/PC-Kavra").size(), 2);
        EXPECT_NEAR(page.findText("PLN POSTPAID").yMm(), 10, 0.01);
        EXPECT_EQ(page.findText("STRUK PEMBAYARAN TAGIHAN LISTRIK").font.size, 12);
        // Both copies belong to one print document, so the document is ended once.
        EXPECT_EQ(page.entriesOf(RecordingPageSurface::Entry::EndDocument).size(), 1);
    }
}
