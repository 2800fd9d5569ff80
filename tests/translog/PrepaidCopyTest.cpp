/*
 * Prints copies of a stored prepaid electricity purchase and compares them with golden bytes or
 * with the exact texts, positions and font sizes drawn. The print routines take no arguments: they
 * read shared records such as PrepaidTokenRecord, MainReceiptRecords and the footer, so a test
 * sets those first, prints, and then reads the outcome from env. Line printer output lands in a
 * file, page output in a list of draws. Several tests also look at what a print leaves behind,
 * such as the emptied postpaid bill and the released busy pointer.
 */
#include "platform/BusyPointer.h"
#include "CopyFixture.h"
#include "core/GatewayExchange.h"
#include "gateway/PlnPostpaidBill.h"
#include "core/PrepaidTokenRecord.h"
#include "support/PrepaidTokenSample.h"

namespace {

// Millimetres from the TERIMA KASIH row of the page copy down to the row that follows it.
constexpr double Line8 = 3.197;

// The stored purchase record of a row as the driver cuts it, and the log row's values.
class PrepaidCopy : public CopyFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that it cannot overwrite the values given below.
        CopyFixture::SetUp();
        fillSampleTokenRecord();
        MainReceiptRecords::row().storedDateTime = "2026-01-05 10:20:30";
        // A wrong date and an empty terminal go in on purpose: a right date in the footer after a
        // print must have been written by that print.
        footer().footerDate = "EARLIER";
        footer().terminalId.clear();
    }

    static void setMinorDigits(const QString& digit) { setTokenMinorDigits(digit); }
};

} // namespace

TEST_F(PrepaidCopy, LinePrinterCopiesWriteTheirGoldenBytes)
{
    // A count left over from a postpaid payment; printing a prepaid copy has to bring it to 0.
    PlnPostpaidBill::instance().billCount = 2;
    layouts().printPrepaidReceiptCopyLptWide();
    EXPECT_EQ(env.lptBytes(), golden("prepaid_wide.prn"));
    EXPECT_EQ(PlnPostpaidBill::instance().billCount, 0);
    // The wide copy writes the month as a name and the narrow one, further down, as a number, so
    // the footer date tells which layout ran last.
    EXPECT_EQ(footer().footerDate, QStringLiteral("05-Jan-2026"));
    EXPECT_EQ(footer().outletName, QStringLiteral("TOKO MAJU"));
    EXPECT_EQ(env.pageSetupCalls, (QStringList{"preparePage", "setNarrowPage"}));
    EXPECT_FALSE(BusyPointer::isBusy());

    // Without the wide copy's file, the next comparison sees the narrow copy's bytes alone.
    QFile::remove(env.filePath("LPT1.prn"));
    layouts().printPrepaidReceiptCopyLptNarrow();
    EXPECT_EQ(env.lptBytes(), golden("prepaid_narrow.prn"));
    EXPECT_EQ(footer().footerDate, QStringLiteral("05-01-2026"));
}

TEST_F(PrepaidCopy, NarrowCopyWithWholeAmounts)
{
    // With no minor digits the amounts print whole. This has to be set before the print, which
    // formats the record as it finds it.
    setMinorDigits("0");
    PrepaidTokenRecord::instance().stampDuty = "0000000000";
    layouts().printPrepaidReceiptCopyLptNarrow();
    EXPECT_EQ(env.lptBytes(), golden("prepaid_narrow_whole.prn"));
    const ReceiptPadWidths& pads = ReceiptPadWidths::instance();
    // The blanks fill an amount up to 14 characters: "1,600" has 5, so 9 go before it.
    EXPECT_EQ(pads.padAdmin, 9);
    EXPECT_EQ(pads.padColumn, 9); // the JML KWH count comes last
}

TEST_F(PrepaidCopy, AmountsBelowOneHundredHundredthsKeepTheirValue)
{
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    // The stored amounts are digits without a point, here counted in hundredths: 5 has to print as
    // 0.05 and 50 as 0.50, with the zeros after the point kept.
    token.stampDuty = "0000000005";
    token.vat = "0000000050";
    token.kwh = "0000000007";
    layouts().printPrepaidReceiptCopyLptNarrow();
    const QByteArray bytes = env.lptBytes();
    EXPECT_TRUE(bytes.contains("METERAI      : Rp.            0.05\x1b\x41\x05"));
    EXPECT_TRUE(bytes.contains("PPn          : Rp.            0.50\x1b\x41\x05"));
    // The energy line has blanks where the others have "Rp.", and ends in a plain line break
    // without the escape sequence.
    EXPECT_TRUE(bytes.contains("JML KWH      :                0.07\r\n"));
}

TEST_F(PrepaidCopy, LogIdThatIsNoNumberLeavesOutOnlyTheTrace)
{
    // The trace line starts with the log id as a number. "AB12" gives none, so the line is dropped
    // while the rest of the copy, down to the phone number and the closing feeds, still prints.
    MainReceiptRecords::row().storedLogId = "AB12";
    layouts().printPrepaidReceiptCopyLptNarrow();
    const QByteArray bytes = env.lptBytes();
    EXPECT_FALSE(bytes.contains("PC-Kavra"));
    EXPECT_TRUE(bytes.contains("021123456\x1b\x41\x05\r\n\x1b\x41\x05\r\n\r\n"));

    QFile::remove(env.filePath("LPT1.prn"));
    layouts().printPrepaidReceiptCopyLptWide();
    EXPECT_FALSE(env.lptBytes().contains("PC-Kavra"));
    // Comparing the end of the output shows that nothing takes the place of the missing trace.
    EXPECT_TRUE(env.lptBytes().endsWith(QByteArray("021123456\r\n\x1b\x41\x05\r\n\x1b\x41\x05\r\n\r\n\x1b\x41\x05\r\n\r\n")));
}

TEST_F(PrepaidCopy, PortThatCannotBeOpenedStillEmptiesThePostpaidBill)
{
    // The folder does not exist, so opening the port fails. The clean-up must not depend on a
    // successful print: the bill is still emptied and the busy pointer still released.
    LinePort::setDevicePath("LPT1", env.filePath("no/such/folder/LPT1"));
    PlnPostpaidBill::instance().billCount = 3;
    layouts().printPrepaidReceiptCopyLptWide();
    EXPECT_EQ(PlnPostpaidBill::instance().billCount, 0);
    EXPECT_FALSE(BusyPointer::isBusy());
}

TEST_F(PrepaidCopy, PagePrintsTheStubAndTheReceiptColumns)
{
    layouts().printPrepaidReceiptCopyPage();
    // A twip is 1/1440 inch, or 25.4 / 1440 mm, which puts the first row at about 15.018 mm. Every
    // other row is given as a distance from it.
    const double t = 15 + 25.4 / 1440; // 15 mm below the first position of one twip
    const QString meter = "12345678901";
    const QString name = "BUDI UJICOBA             ";
    const QString tariff = "R1  /000001300 VA";
    // The one value drawn in a reduced font. A smaller font is moved down by about 0.294 mm for
    // each point it loses, to stay on the baseline: 7 points adds 0.294, 7.75 points adds 0.073.
    const QString aj = "AJ0123456789ABCDEF0123456789ABCD";
    const QString groups = "1234 5678 9012 3456 7890";
    const QString trace = "1234/T0001/05-Jan-2026/10:20:30/PC-Kavra";
    // Amounts are filled to 14 characters with blanks in front: "1,600.00" has 8 and gets 6,
    // "21,600.00" has 9 and gets 5.
    const auto pad = [](int count, const QString& text) { return QString(count, ' ') + text; };
    const double close = t + 49 + Line8;
    // Each entry starts with x and y in millimetres, the font size in points and the text. The
    // stub starts at x 5, the receipt at 75 and the receipt's amounts at 150.
    expectDraws(env.page, {
        {5, t, 12, "(Copy Struk)STRUK PRABAYAR", true}, {75, t, 12, "(Copy Struk)STRUK PEMBELIAN LISTRIK PRABAYAR", true},
        {5, t + 6, 8, "NO METER"}, {23, t + 6, 8, ":"}, {26, t + 6, 8, meter},
        {75, t + 6, 8, "NO METER"}, {93, t + 6, 8, ":"}, {96, t + 6, 8, meter},
        {150, t + 6, 8, "ADMIN BANK"}, {170, t + 6, 8, ": Rp."}, {178, t + 6, 8, pad(6, "1,600.00")},
        {5, t + 9, 8, "NAMA"}, {23, t + 9, 8, ":"}, {26, t + 9, 8, name},
        {75, t + 9, 8, "NAMA"}, {93, t + 9, 8, ":"}, {96, t + 9, 8, name},
        {150, t + 9, 8, "METERAI"}, {170, t + 9, 8, ": Rp."}, {178, t + 9, 8, pad(6, "6,000.00")},
        {5, t + 12, 8, "TARIF/DAYA"}, {23, t + 12, 8, ":"}, {26, t + 12, 8, tariff},
        {75, t + 12, 8, "TARIF/DAYA"}, {93, t + 12, 8, ":"}, {96, t + 12, 8, tariff},
        {150, t + 12, 8, "PPn"}, {170, t + 12, 8, ": Rp."}, {178, t + 12, 8, pad(8, "150.00")},
        // 32 characters of 8 points are 54.2 mm: the stub's reference takes 7 points to end before
        // the receipt's labels, the receipt's 7.75 to end before "PPJ", each on the row's baseline
        {5, t + 15, 8, "AJ REF"}, {23, t + 15, 8, ":"}, {26, t + 15.294, 7, aj},
        {75, t + 15, 8, "AJ REF"}, {93, t + 15, 8, ":"}, {96, t + 15.073, 7.75, aj},
        {150, t + 15, 8, "PPJ"}, {170, t + 15, 8, ": Rp."}, {178, t + 15, 8, pad(10, "0.00")},
        {5, t + 18, 8, "ADMIN BANK"}, {23, t + 18, 8, ": Rp."}, {32, t + 18, 8, pad(6, "1,600.00")},
        {150, t + 18, 8, "ANGSURAN"}, {170, t + 18, 8, ": Rp."}, {178, t + 18, 8, pad(10, "0.00")},
        {5, t + 21, 8, "METERAI"}, {23, t + 21, 8, ": Rp."}, {32, t + 21, 8, pad(6, "6,000.00")},
        {75, t + 21, 8, "RP BAYAR"}, {93, t + 21, 8, ": "}, {96, t + 21, 8, "Rp." + pad(5, "21,600.00")},
        {150, t + 21, 8, "RP TOKEN"}, {170, t + 21, 8, ": Rp."}, {178, t + 21, 8, pad(8, "200.00")},
        {5, t + 24, 8, "PPn"}, {23, t + 24, 8, ": Rp."}, {32, t + 24, 8, pad(8, "150.00")},
        {150, t + 24, 8, "JML KWH"}, {170, t + 24, 8, ":    "}, {178, t + 24, 8, pad(9, "32.50")},
        {5, t + 27, 8, "PPJ"}, {23, t + 27, 8, ": Rp."}, {32, t + 27, 8, pad(10, "0.00")},
        {75, t + 30, 10, "TOKEN", true}, {86, t + 30, 10, ":", true}, {96, t + 30, 10, groups, true},
        {5, t + 30, 8, "ANGSURAN"}, {23, t + 30, 8, ": Rp."}, {32, t + 30, 8, pad(10, "0.00")},
        {5, t + 33, 8, "RP TOKEN"}, {23, t + 33, 8, ": Rp."}, {32, t + 33, 8, pad(8, "200.00")},
        {5, t + 36, 8, "RP BAYAR"}, {23, t + 36, 8, ": Rp."}, {32, t + 36, 8, pad(5, "21,600.00")},
        {5, t + 39, 8, "JML KWH"}, {23, t + 39, 8, ":    "}, {32, t + 39, 8, pad(9, "32.50")},
        {5, t + 43, 8, "TOKEN", true}, {23, t + 43, 8, ":", true}, {26, t + 43, 8, groups, true},
        {130, t + 49, 8, "TERIMA KASIH"}, {0, close, 8, "   "},
        // 33 characters of 8 points are 55.9 mm: half, rounded, is 28; the printable width 203.2 mm.
        {105.6, close, 8, "Informasi Hubungi Call Center 123"},
        {120, close + 3, 8, "INFORMASI HUB : 021123456"},
        {5, close + 9, 7, trace}, {75, close + 9, 7, trace},
        {5, close + 12, 7, QString(59, '-') + "potong disini" + QString(57, '-')},
    });
    // After the print the record holds the number without trailing blanks, as the INFORMASI HUB
    // row shows it.
    EXPECT_EQ(PrepaidTokenRecord::instance().servicePhone, QStringLiteral("021123456"));
    EXPECT_EQ(env.pageSetupCalls, (QStringList{"preparePage", "setNarrowPage"}));
    EXPECT_FALSE(env.page.documentOpen());
    EXPECT_FALSE(BusyPointer::isBusy());
}

TEST_F(PrepaidCopy, PageWithoutTheRowsDateLeavesTheDateAndTimeEmpty)
{
    MainReceiptRecords::row().storedDateTime.clear();
    layouts().printPrepaidReceiptCopyPage();
    // The separators stay when date and time are empty, which leaves three slashes in a row.
    EXPECT_TRUE(env.page.drawnTexts().contains("1234/T0001///PC-Kavra"));
}

TEST_F(PrepaidCopy, PageWritesAPdf)
{
    // The print routine is handed over uncalled, for writePdf to run.
    writePdf("prepaid-token.pdf", layouts().printPrepaidReceiptCopyPage);
    EXPECT_TRUE(QFile::exists(KAVRA_BINARY_DIR "/receipt-copies/prepaid-token.pdf"));
}
