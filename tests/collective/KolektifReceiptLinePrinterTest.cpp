/*
 * Checks the bytes that the collective window's postpaid and message receipts send to the line
 * printer. Each test sets the switches, fills the bill or the message answer, calls a print method
 * of the window and then looks at what the fixture's port collected, mostly against golden files.
 * The window, the port and the bill record keep their state between prints within a test, so a
 * test that prints repeatedly clears the bytes and sets its input again.
 */
#include "KolektifReceiptFixture.h"

namespace {

using KolektifReceiptLinePrinterTest = KolektifReceiptFixture;

} // namespace

TEST_F(KolektifReceiptLinePrinterTest, PostpaidReceiptsMatchTheirGoldenBytesOneReceiptPerMonth)
{
    struct Case
    {
        const char* printer;
        int months;
        const char* file;
    };
    const Case cases[] = {
        {"printer1", 1, "postpaid-wide-1.prn"},
        {"printer1", 3, "postpaid-wide-3.prn"},
        {"printer3", 1, "postpaid-narrow-1.prn"},
        {"printer3", 3, "postpaid-narrow-3.prn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The port appends across jobs, so without this the second case would still hold the first
        // case's receipts.
        printer.bytes.clear();
        // Switches left unnamed are written as "False", so the printer of the previous case does
        // not stay on.
        setSwitches({"mendatar", "default1", c.printer});
        // Needed on every pass, because printing empties the bill.
        setPostpaidBill(c.months);
        window().printStrukPaymentKolektif(postpaidCustomer);
        // One golden file holds the whole run: for three months, the bytes of all three receipts
        // in order.
        EXPECT_EQ(printer.bytes, golden(c.file));
        EXPECT_TRUE(environment.dialogs.boxes().isEmpty()) << environment.dialogs.texts().join('|').toStdString();
        // The bill is emptied once every month is printed; the trace number is stored.
        EXPECT_EQ(PlnPostpaidBill::instance().billCount, 0);
        EXPECT_EQ(PlnPostpaidBill::instance().tariffPower, "");
        // The fixture starts the stored value at " 40" and the exchange at 57.
        EXPECT_EQ(storedTraceNumber(), " 57");
    }
}

TEST_F(KolektifReceiptLinePrinterTest, PostpaidBillOfNoMonthPrintsNothingAndOpensNoPort)
{
    setSwitches({"mendatar", "default1", "printer1"});
    setPostpaidBill(0);
    window().printStrukPaymentKolektif(postpaidCustomer);
    // Counts openings, so even a job that opened the port and wrote nothing would fail here.
    EXPECT_EQ(printer.opens, 0);
    EXPECT_TRUE(environment.dialogs.boxes().isEmpty());
    // The trace number is stored even when there was no month to print.
    EXPECT_EQ(storedTraceNumber(), " 57");
}

TEST_F(KolektifReceiptLinePrinterTest, MessageReceiptsMatchTheirGoldenBytes)
{
    struct Case
    {
        const char* printer;
        // A four-digit line count, then the header and the lines parted by "|". In kTelMessage,
        // 0003 covers NO TELP, NAMA and TOTAL, and "further text" lies beyond the count.
        QString message;
        const char* file;
    };
    const Case cases[] = {
        {"printer1", kTelMessage, "message-wide-3.prn"},
        {"printer3", kTelMessage, "message-narrow-3.prn"},
        {"printer3", "0000TAGIHAN TELKOM|", "message-narrow-0.prn"},
        // A header over 32 characters: its second copy goes to the next line at column 36.
        {"printer1", "0000STRUK PEMBAYARAN TAGIHAN TELEPON RUMAH|", "message-wide-0-long-header.prn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        printer.bytes.clear();
        setSwitches({"mendatar", "default1", c.printer});
        setMessageAnswer(c.message);
        window().printStrukPesanKolektif();
        EXPECT_EQ(printer.bytes, golden(c.file));
        // The line-printer message receipts leave the trace-line fields and count empty.
        const ReceiptFooter& footer = window().receiptRecords.footer;
        // The joined text is empty only if all five fields are.
        EXPECT_EQ(footer.responseTraceNo + footer.terminalId + footer.footerDate + footer.footerTime + footer.outletName, "");
        EXPECT_EQ(window().receiptRecords.messageReceipt.lineCountTelWomOto, 0);
        EXPECT_EQ(storedTraceNumber(), " 57");
    }
}

TEST_F(KolektifReceiptLinePrinterTest, UncalledSecondWideMessageLayoutMatchesItsGoldenBytes)
{
    setMessageAnswer(kTelMessage);
    setSwitches({"mendatar", "default1", "printer1"});
    // The driver fills the records; the second layout is then printed on its own.
    window().printStrukPesanKolektif();
    // Drops the first layout's output so that the golden file is compared with the second layout
    // alone.
    printer.bytes.clear();
    // Printing leaves these fields and the count empty, so they are filled by hand; the count of 3
    // matches the prefix of kTelMessage.
    window().receiptRecords.footer.responseTraceNo = "000123";
    window().receiptRecords.footer.terminalId = "12345678";
    window().receiptRecords.footer.footerDate = "05-Mar-24";
    window().receiptRecords.footer.footerTime = "14:07:09";
    window().receiptRecords.messageReceipt.lineCountTelWomOto = 3;
    window().printMessageReceiptLptWideKolektif2();
    EXPECT_EQ(printer.bytes, golden("message-wide2-3.prn"));
}

TEST_F(KolektifReceiptLinePrinterTest, AReceiptNeverPrintsLinesOfAnEarlierMessage)
{
    setSwitches({"mendatar", "default1", "printer3"});
    setMessageAnswer(kTelMessage);
    window().printStrukPesanKolektif();
    printer.bytes.clear();
    // The next customer's prefix names three lines but the text carries one.
    setMessageAnswer("0003TAGIHAN TELKOM|NO TELP : 0217770000|");
    window().printStrukPesanKolektif();
    const QByteArray bytes = printer.bytes;
    // Shows that the second receipt did print; the two checks after it would also pass on empty
    // output.
    EXPECT_TRUE(bytes.contains("0217770000"));
    EXPECT_FALSE(bytes.contains("ANI"));
    EXPECT_FALSE(bytes.contains("150,000"));
}

TEST_F(KolektifReceiptLinePrinterTest, APortThatWillNotOpenIsToldAndThePaymentRecordsStay)
{
    setSwitches({"mendatar", "default1", "printer1"});
    setPostpaidBill(1);
    printer.failAtOperation(1);
    window().printStrukPaymentKolektif(postpaidCustomer);
    EXPECT_EQ(printer.bytes, "");
    // Stops the test here when no box was shown, since the next line reads the first one.
    ASSERT_FALSE(environment.dialogs.boxes().isEmpty());
    EXPECT_TRUE(environment.dialogs.boxes()[0].text.startsWith("Struk tidak tercetak")) << environment.dialogs.texts().join('|').toStdString();
    // The layout still ran to its end: the bill is emptied and the trace number stored.
    EXPECT_EQ(PlnPostpaidBill::instance().billCount, 0);
    EXPECT_EQ(storedTraceNumber(), " 57");
}
