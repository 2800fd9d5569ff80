/*
 * Feeds the copy layouts empty, oversized or missing data and devices that cannot be opened. The
 * tests fill the shared records directly, as a reprint driver would, call a layout, and look at
 * the drawn texts or the line printer bytes. Device failures are read from a print check that is
 * alive while the layout runs.
 */
#include "CopyFixture.h"
#include "core/GatewayExchange.h"
#include "core/PrepaidTokenRecord.h"
#include "receipts/ReceiptPrintCheck.h"

namespace {

class CopyBadInput : public CopyFixture
{
};

} // namespace

TEST_F(CopyBadInput, EmptyMessagePrintsTheFrameOfEveryCopyAndNothingEarlier)
{
    // Replaces entry 0 only; the others hold EARLIER RECEIPT. The Suf count of 1 set below must
    // therefore not make its copy print entry 1.
    storeSegments({""});
    message().lineCountTelWomOto = 0;
    message().lineCountPgn = 0;
    message().lineCountSuf = 1;
    currentRow("SELECT '1234' AS LogID, '2026-01-05 10:20:30' AS Tanggal_Transaksi");
    for (const auto layout : {&ReprintLayouts::printTelWomOtoReceiptCopyPageSide,
                              &ReprintLayouts::printPgnReceiptCopyPageStacked,
                              &ReprintLayouts::printSufReceiptCopyPageTwoCopies}) {
        env.page.clear();
        (layouts().*layout)();
        const QStringList drawn = env.page.drawnTexts();
        EXPECT_TRUE(drawn.contains("(Copy struk)"));
        EXPECT_TRUE(drawn.contains("1234/T0001/05-Jan-26/10:20:30/PC-Kavra"));
        EXPECT_FALSE(drawn.join('|').contains("EARLIER"));
    }
    layouts().printSufReceiptCopyLpt();
    EXPECT_FALSE(env.lptBytes().contains("EARLIER"));
    // On the line printer the trace line ends with the outlet name from Setting.ini, where the
    // page has PC-Kavra.
    EXPECT_TRUE(env.lptBytes().contains("1234/T0001/05-Jan-26/10:20:30/TOKO MAJU"));
}

TEST_F(CopyBadInput, LineLongerThanThePaperIsPrintedWhole)
{
    const QString longLine = QString(300, QLatin1Char('W'));
    storeSegments({"0001TEL", longLine});
    message().lineCountTelWomOto = 1;
    layouts().printTelWomOtoReceiptCopyPageStacked();
    EXPECT_EQ(env.page.drawnTexts().count(longLine), 2);

    // Restores the settings and footer but leaves the message lines alone, so entry 1 is still the
    // long line.
    SetUp();
    message().lineCountTelWomOto = 1;
    layouts().printTelWomOtoReceiptCopyLptWide();
    // The right copy goes to column 60 of the next line.
    EXPECT_TRUE(env.lptBytes().contains("\x0f" + longLine.toLatin1() + "\r\n" + QByteArray(59, ' ') + longLine.toLatin1() +
                                        "\r\n"));
}

TEST_F(CopyBadInput, TokenRecordWithEmptyFieldsPrintsEmptyValuesAndZeros)
{
    PrepaidTokenRecord::reset();
    // The amounts live outside the token record, so resetting that record is not enough.
    GatewayExchange::instance().amountToPay = 0;
    GatewayExchange::instance().adminFee = 0;
    MainReceiptRecords::row().storedDateTime = "2026-01-05 10:20:30";
    layouts().printPrepaidReceiptCopyLptNarrow();
    const QByteArray bytes = env.lptBytes();
    EXPECT_TRUE(bytes.contains("\x0fNO METER     : \x1b\x41\x05\r\n"));
    // The literal is split because F is a hex digit and would otherwise be read as part of the
    // \x1b escape.
    EXPECT_TRUE(bytes.contains("\x0f\x1b" "FTOKEN        :     \x1b\x41\x05\r\n"));
    EXPECT_TRUE(bytes.contains("\x0fRP BAYAR     : Rp.               0\x1b\x41\x05\r\n"));
    EXPECT_TRUE(bytes.contains("INFORMASI HUB: 00\x1b\x41\x05\r\n"));

    layouts().printPrepaidReceiptCopyPage();
    EXPECT_TRUE(env.page.drawnTexts().contains("INFORMASI HUB : 00"));
    EXPECT_FALSE(env.page.documentOpen());
}

TEST_F(CopyBadInput, DeviceFailuresReachTheDriversPrintCheck)
{
    storeSegments({"0001TEL", "IDPEL : 1"});
    message().lineCountTelWomOto = 1;
    {
        ReceiptPrintCheck check;
        LinePort::setDevicePath("LPT1", env.filePath("no/such/folder/LPT1"));
        layouts().printTelWomOtoReceiptCopyLptNarrow();
        EXPECT_TRUE(check.failure().has_value());
    }
    {
        PdfPageSurface unwritable("/nonexistent-folder/copy.pdf");
        PageSurface::setInstance(&unwritable);
        ReceiptPrintCheck check;
        layouts().printCardBillReceiptCopyPage();
        EXPECT_TRUE(check.failure().has_value());
        // Must happen before the block ends, since the shared instance would otherwise point to
        // the destroyed local surface.
        PageSurface::setInstance(&env.page);
    }
}
