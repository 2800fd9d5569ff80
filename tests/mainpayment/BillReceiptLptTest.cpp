/*
 * Checks the bytes that the postpaid and message receipts send to a line printer. Each test fills
 * the shared bill, line-table and footer records, calls a layout, and compares what reached the
 * port with a golden file or an expected run of bytes. The bytes come either from PrinterOnPort,
 * which takes the port's place for one case, or from LPT1.prn in the test folder. Layouts read and
 * change the shared records, so the loops fill them again before each print.
 */
#include "BillReceiptFixture.h"
#include "mainpayment/BillReceiptLayouts.h"
#include "platform/BusyPointer.h"
#include "layouts/MessageReceiptLayouts.h"

namespace {

class BillReceiptLpt : public BillReceiptFixture
{
};

// A printer on the port: keeps the bytes of every job (each month's job opens the port anew).
class PrinterOnPort : public LinePort
{
public:
    // Takes over as the current port at once, so the object must exist before the layout runs.
    explicit PrinterOnPort(LinePort& previous) : m_previous(previous) { LinePort::setInstance(this); }
    // Puts the earlier port back at the end of the scope; otherwise the next print would go to a
    // destroyed object.
    ~PrinterOnPort() override { LinePort::setInstance(&m_previous); }
    QByteArray received;

protected:
    bool openDevice(const QString&) override { return true; }
    bool writeDevice(const QByteArray& bytes) override
    {
        // Appends, and closing the device keeps the bytes, so a two-month bill leaves both jobs
        // one after the other for a single comparison.
        received += bytes;
        return true;
    }
    void closeDevice() override {}

private:
    // Held by reference, so the earlier port must outlive this object; the fixture's env.port
    // does.
    LinePort& m_previous;
};

// The segments of a split receipt text in the line table; entries beyond it hold an earlier text.
void storeLines(const QStringList& segments)
{
    auto& lines = GatewayMessageLines::instance().messageLines;
    for (auto& line : lines)
        line = QStringLiteral("EARLIER RECEIPT");
    // Entry 0 takes the header and the text lines start at 1. The index is not checked, so the
    // segments must fit the table.
    for (int i = 0; i < segments.size(); ++i)
        lines[size_t(i)] = segments[i];
}

} // namespace

TEST_F(BillReceiptLpt, PostpaidReceiptsPrintOneJobPerMonthAndLeaveTheBillToTheDriver)
{
    struct Case
    {
        const char* golden;
        bool wide;
        int months;
        int outstanding;
    };
    // 1 month billed of 1 owed leaves nothing open after the bill; 2 billed of 3 owed leaves one
    // month.
    const std::vector<Case> cases{
        {"postpaid_wide_1.prn", true, 1, 1},
        {"postpaid_wide_2_arrears.prn", true, 2, 3},
        {"postpaid_narrow_1.prn", false, 1, 1},
        {"postpaid_narrow_2_arrears.prn", false, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        PrinterOnPort printer(env.port);
        postpaidBill(c.months, c.outstanding);
        if (c.wide)
            printPostpaidReceiptLptWide();
        else
            printPostpaidReceiptLptNarrow();
        EXPECT_EQ(printer.received, firstPrintGolden(c.golden));
        // The month count must survive the print, because the caller still needs the bill
        // afterwards.
        EXPECT_EQ(PlnPostpaidBill::instance().billCount, c.months);
        // SetUp gives the footer only its trace number; the print fills in the date, here with the
        // month in digits.
        EXPECT_EQ(footer().footerDate, QStringLiteral("15-01-2026"));
        EXPECT_EQ(footer().outletName, QStringLiteral("TOKO MAJU"));
        EXPECT_FALSE(printer.isOpen());
    }
}

TEST_F(BillReceiptLpt, PostpaidPaddingOutsideTheTableKeepsTheBlanksBeforeIt)
{
    // A total of 4 and of 12 digits chooses no blanks: the month keeps what stood before (the
    // first month the inquiry's, the second the first month's).
    postpaidBill(2, 0);
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    // Replaces the "#" that postpaidBill stores with two blanks that can be counted in the printed
    // line.
    bill.adminPadding = QStringLiteral("  ");
    bill.monthTotal[1] = 1234;
    bill.monthTotal[2] = 123456789012.0;
    PrinterOnPort printer(env.port);
    printPostpaidReceiptLptNarrow();
    const QByteArray bytes = printer.received;
    // One fixed blank after "Rp" plus the two kept blanks gives three before 1,234.
    EXPECT_TRUE(bytes.contains("RP TAG PLN   : Rp   1,234,-"));
    EXPECT_TRUE(bytes.contains("RP TAG PLN   : Rp   123,456,789,012,-"));
}

TEST_F(BillReceiptLpt, PostpaidNameOf32CharactersPushesTheReceiptCopyToTheNextLine)
{
    for (const int length : {31, 32}) {
        SCOPED_TRACE(length);
        // Without this, contains() could match bytes left by the previous length.
        QFile::remove(env.filePath("LPT1.prn"));
        postpaidBill(1, 0);
        GatewayMessageLines::instance().lineValues = {QString(length, QLatin1Char('N'))};
        printPostpaidReceiptLptWide();
        const QByteArray stub = "\x0fNAMA         : " + QByteArray(length, 'N');
        // The control byte counts as a column: 1 + 15 for the label + 31 for the name = 47, so the
        // copy follows directly. With 32 the stub takes 48, and the copy starts on a new line
        // after 47 blanks.
        const QByteArray next = length == 31 ? stub + "NAMA         : " : stub + "\r\n" + QByteArray(47, ' ') + "NAMA         : ";
        EXPECT_TRUE(env.lptBytes().contains(next));
    }
}

TEST_F(BillReceiptLpt, PostpaidWithoutMonthsOrPortPrintsNothingAndSaysNothing)
{
    postpaidBill(0, 0);
    printPostpaidReceiptLptWide();
    EXPECT_FALSE(QFile::exists(env.filePath("LPT1.prn")));

    postpaidBill(1, 0);
    // Makes the first operation on the port fail; the layout must then return without a dialog and
    // with the busy pointer released.
    env.port.failAtOperation(1);
    printPostpaidReceiptLptNarrow();
    EXPECT_TRUE(env.dialogs.texts().isEmpty());
    EXPECT_FALSE(BusyPointer::isBusy());
}

TEST_F(BillReceiptLpt, MessageReceiptsWriteTheirGoldenBytesAndEmptyWhatTheyPrinted)
{
    const QStringList tel{"0003TELKOM PEMBAYARAN", "IDPEL : 0215551234", "NAMA  : BUDI UJICOBA", "TOTAL : RP. 150.000"};
    const QStringList pgn{"03PGN GAS NEGARA", "IDPEL : 0400123",
                          "PEMAKAIAN : 12 M3 JANUARI 2026 SAMPAI DENGAN FEBRUARI 2026 X", "TOTAL : RP. 75.000"};
    const QStringList npln{"02PLN NON TAGLIS PEMBAYARAN BIAYA PASANG BARU", "NO REG : 5391234", "TOTAL  : RP. 1.250.000"};
    const QStringList suf{"0012  SUZUKI FINANCE", "NO KONTRAK : 77001", "ANGSURAN KE : 12"};
    const QStringList adr{"02ADIRA FINANCE", "NO KONTRAK : 88002", "ANGSURAN KE : 3"};
    using Print = void (*)(ReceiptWindowRecords&, const MessageLptForm&);
    struct Case
    {
        const char* golden;
        QStringList lines;
        // A reference, so the forms must outlive the table of cases.
        const MessageLptForm& form;
        Print print;
    };
    const std::vector<Case> cases{
        {"tel_wide.prn", tel, MessageLpt::TelWomOtoWide, printMessageLptWide},
        {"tel_narrow.prn", tel, MessageLpt::TelWomOtoNarrow, printMessageLptNarrow},
        {"pgn_wide.prn", pgn, MessageLpt::PgnWide, printMessageLptWide},
        {"pgn_narrow.prn", pgn, MessageLpt::PgnNarrow, printMessageLptNarrow},
        {"npln_wide.prn", npln, MessageLpt::NplnWide, printMessageLptWide},
        {"npln_narrow.prn", npln, MessageLpt::NplnNarrow, printMessageLptNarrow},
        {"suf_two_copies.prn", suf, MessageLpt::Suf, printMessageLptTwoCopies},
        {"adr_two_copies.prn", adr, MessageLpt::Adr, printMessageLptTwoCopies},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        QFile::remove(env.filePath("LPT1.prn"));
        storeLines(c.lines);
        // The footer is set for each case because the print before has emptied it.
        ReceiptWindowRecords& records = MainReceiptRecords::window();
        records.footer.responseTraceNo = QStringLiteral("4321");
        records.footer.terminalId = QStringLiteral("T0001");
        records.footer.footerDate = QStringLiteral("15-Jan-26");
        records.footer.footerTime = QStringLiteral("10:20:30");
        message().lineCountTelWomOto = 9; // another family's count is neither read nor emptied
        // The header is not counted: 4 segments give 3. This has to follow the line above, since
        // for the TEL forms both write the same field and the real count must win.
        message().*c.form.lineCount = int(c.lines.size()) - 1;
        c.print(records, c.form);
        EXPECT_EQ(env.lptBytes(), firstPrintGolden(c.golden));
        EXPECT_EQ(message().*c.form.lineCount, 0);
        // For the TEL forms this field is the printed count itself, already checked to be 0.
        if (c.form.lineCount != &MessageReceipt::lineCountTelWomOto) {
            EXPECT_EQ(message().lineCountTelWomOto, 9);
        }
        // Joining the five fields checks them together: one left filled makes the result
        // non-empty. The address is not among them and stays.
        EXPECT_EQ(records.footer.responseTraceNo + records.footer.terminalId + records.footer.footerDate
                      + records.footer.footerTime + records.footer.outletName,
                  QString());
        EXPECT_EQ(records.footer.outletAddress, QStringLiteral("JL MERDEKA 1"));
        EXPECT_FALSE(env.port.isOpen());
    }
}

TEST_F(BillReceiptLpt, MessageLinesBeyondTheTableWriteOnlyTheirSpacingLines)
{
    QStringList lines{"0027TELKOM"};
    for (int i = 1; i <= 25; ++i)
        lines << QStringLiteral("L%1").arg(i);
    storeLines(lines);
    message().lineCountTelWomOto = 27;
    printMessageLptWide(MainReceiptRecords::window(), MessageLpt::TelWomOtoWide);
    const QByteArray bytes = env.lptBytes();
    EXPECT_TRUE(bytes.contains("L25\r\n\x1b\x41\x06\r\n\x1b\x41\x06\r\n4321/"));
    EXPECT_FALSE(bytes.contains("EARLIER RECEIPT"));
}

TEST_F(BillReceiptLpt, WideMessageLineOf59CharactersPutsItsSecondCopyOnTheNextLine)
{
    for (const int length : {58, 59}) {
        SCOPED_TRACE(length);
        QFile::remove(env.filePath("LPT1.prn"));
        const QString line(length, QLatin1Char('X'));
        storeLines({"0001TELKOM", line});
        message().lineCountTelWomOto = 1;
        printMessageLptWide(MainReceiptRecords::window(), MessageLpt::TelWomOtoWide);
        const QByteArray text = line.toLatin1();
        // The leading control byte counts here too: 1 + 58 = 59 leaves room for the second copy,
        // while 1 + 59 = 60 sends it to a new line behind 59 blanks.
        const QByteArray expected = length == 58 ? "\x0f" + text + text + "\r\n" : "\x0f" + text + "\r\n" + QByteArray(59, ' ') + text + "\r\n";
        EXPECT_TRUE(env.lptBytes().contains(expected));
    }
}
