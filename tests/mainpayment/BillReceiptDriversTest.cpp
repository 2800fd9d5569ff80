/*
 * Runs the receipt drivers against a recorded page, a file standing for the line printer port and
 * captured dialogs, then names what came out and compares it with tables of switch settings. A run
 * starts with rerun(), which resets the recorded output and sets the switches; the bill or message
 * is filled in next, the driver is called, and the outputs are read last. Two traces tell whether
 * the closing steps ran: the count of pin clears and the trace number in the registry. A normal
 * print or a run with no printer chosen closes, as does an unreachable printer, while an unknown
 * format or a failure inside the driver leaves both traces untouched.
 */
#include "mainpayment/BillReceiptDrivers.h"
#include "BillReceiptFixture.h"
#include "platform/BusyPointer.h"
#include "receipts/LegacyPostpaidReceipt.h"
#include "platform/PrinterPageSurface.h"
#include "receipts/ReceiptPreviewText.h"
#include "receipts/ReceiptPrintCheck.h"
#include "receipts/StrukChoice.h"

namespace {

// The switches as a row of a driver's table writes them: d1 d2 mendatar menurun p1 p2 p3.
StrukOptions switches(const char* row)
{
    // Reads positions 0 to 6 without a length check, so a row must have seven characters.
    // "1010100" turns on d1, mendatar and p1; a character other than '1' counts as off.
    const auto on = [&](int i) { return row[i] == '1'; };
    return StrukOptions{on(0), on(1), on(2), on(3), on(4), on(5), on(6)};
}

struct Row
{
    const char* switches;
    const char* printed; // what came out, as BillReceiptDrivers::printed() names it
};

// Turns the raw output of a run into a short name, so that the tables can state one expected word
// for each combination of switches.
class BillReceiptDrivers : public BillReceiptFixture
{
protected:
    // Clears whatever an earlier row could leave behind; without it a leftover port file or dialog
    // would be counted for the next row. Call it before filling the bill or message and before
    // changing files that a test wants to differ.
    void rerun(const char* row)
    {
        QFile::remove(env.filePath("LPT1.prn"));
        env.page.clear();
        env.dialogs.clear();
        pinClears = 0;
        // The starting value differs from the " 7" that the closing steps store, so an unchanged "
        // 3" proves that they did not run.
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TraceNumber"), "TraceNumber", " 3");
        setSwitches(switches(row));
    }

    // What a run printed: the line printer's form, the page's layout (by its logos and its
    // texts), "nothing" with the closing steps run, or the message without them.
    QString printed() const
    {
        QStringList out;
        // The existence of the file is the sign that the line printer was used. The tests go from
        // the most specific opening bytes to the cut-line text; if none fits, a blank as ninth
        // byte means the narrow form and another byte the wide one.
        if (QFile::exists(env.filePath("LPT1.prn"))) {
            const QByteArray bytes = env.lptBytes();
            if (bytes.startsWith("\x1b\x41\x02\x13"))
                out << "lpt-narrow";
            else if (bytes.startsWith("\x12\x1b\x45PEMBAYARAN"))
                out << "lpt-wide";
            else if (bytes.contains("potong disini"))
                out << "lpt-two-copies";
            else
                out << (bytes.mid(8, 1) == " " ? "lpt-narrow" : "lpt-wide");
        }
        if (env.page.documentCount() > 0) {
            // value(0) gives an empty string when no cut line was drawn, so its size is 0 and the
            // layout falls through to "page-stacked". A cut line of 117 characters marks the
            // side-by-side page and one of 105 the two-copies page.
            const QString cut = env.page.drawnTexts().filter("potong disini").value(0);
            const auto title = env.page.findText("STRUK PEMBAYARAN TAGIHAN LISTRIK");
            // The postpaid title is told apart by position: beyond 50 mm from the left it is the
            // side-by-side page, otherwise a height above 71.5 mm separates the second stacked
            // form from the first.
            if (!title.text.isEmpty())
                out << (title.xMm() > 50 ? "page-side" : title.yMm() < 71.5 ? "page-stacked2" : "page-stacked");
            else
                out << (cut.size() == 117 ? "page-side" : cut.size() == 105 ? "page-two-copies" : "page-stacked");
        }
        const bool message = env.dialogs.texts().contains(FormatNotFoundMessage);
        if (message)
            out << "message";
        else if (out.isEmpty())
            out << "nothing";
        // Both traces must agree: exactly one pin clear and the new trace number.
        const bool closed = pinClears == 1 && storedTraceNumber() == QStringLiteral(" 7");
        // The message and the closing steps exclude each other, so equal flags are the wrong
        // combination and add words that no table row contains. A wide print without closing steps
        // becomes "lpt-wide no closing steps" and fails against "lpt-wide".
        if (closed == message)
            out << (closed ? "closing steps after the message" : "no closing steps");
        return out.join(' ');
    }
};

} // namespace

// Covers both defaults with each direction, including rows where two printers are on. "1001110"
// gives the line printer form and the page in one run, while "1010111"-like mixes are left to the
// order of the switches.
TEST_F(BillReceiptDrivers, PostpaidDriverFollowsItsSwitchTableRowByRow)
{
    // d1 d2 mendatar menurun p1 p2 p3
    const std::vector<Row> rows{
        {"1010100", "lpt-wide"},
        {"1010001", "lpt-narrow"},
        {"1010010", "page-side"},
        {"1010000", "nothing"},
        {"0110100", "lpt-wide"},
        {"0110010", "page-side"},
        {"0110001", "message"}, // printer3 is not honoured under default2
        {"0010111", "message"},
        {"1001100", "lpt-wide"},
        {"1001010", "page-stacked"},
        {"1001110", "lpt-wide page-stacked"},
        {"1001001", "nothing"},
        {"0101010", "page-stacked2"},
        {"0101110", "lpt-wide page-stacked2"},
        {"0001110", "message"},
        {"0000111", "message"},
        {"1011010", "page-side"}, // mendatar decides over menurun
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.switches);
        rerun(row.switches);
        // Filled anew for each row, since the callback passed below empties the bill arrays.
        postpaidBill(2, 0);
        int billClears = 0;
        printPostpaidReceipt([&] {
            ++billClears;
            PlnPostpaidBill::instance().clearBillArrays();
        });
        EXPECT_EQ(printed(), QString::fromLatin1(row.printed));
        // The callback belongs to the line printer path: it runs once when that form was printed,
        // also when a page follows, and not at all for a page alone, a message or nothing.
        EXPECT_EQ(billClears, printed().contains("lpt") ? 1 : 0);
        EXPECT_FALSE(BusyPointer::isBusy());
    }
}

TEST_F(BillReceiptDrivers, PostpaidUnderMenurunPrintsTheLinePrinterThenTheWholeStackedPage)
{
    rerun("1001110");
    postpaidBill(2, 0);
    printPostpaidReceipt([] { PlnPostpaidBill::instance().clearBillArrays(); });
    EXPECT_EQ(env.page.findText("STRUK PEMBAYARAN TAGIHAN LISTRIK").text, "STRUK PEMBAYARAN TAGIHAN LISTRIK");
    // Two months on two parts give four matches. The callback has cleared the bill arrays in the
    // same run, so the full count shows that the page did not lose its data to that clearing.
    EXPECT_EQ(env.page.drawnTexts().filter("RP TAG PLN").size(), 4); // both months, stub and receipt
    EXPECT_EQ(PlnPostpaidBill::instance().billCount, 0);
}

TEST_F(BillReceiptDrivers, PostpaidSideBySideDrawsOneLogoPerMonth)
{
    struct Case
    {
        const char* switches;
        int months;
        // Positions in millimetres, in drawing order. The spacing is part of the expectation:
        // under default1 the steps are 68 and then 67, under default2 67 throughout.
        QList<QPointF> logos;
    };
    const std::vector<Case> cases{
        {"1010010", 1, {{161, 35}}},
        {"1010010", 3, {{161, 35}, {161, 103}, {161, 170}}},
        {"0110010", 4, {{165, 42}, {165, 109}, {165, 176}, {165, 243}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        rerun(c.switches);
        postpaidBill(c.months, 0);
        printPostpaidReceipt({});
        QList<QPointF> drawn;
        for (const auto& picture : env.page.entriesOf(RecordingPageSurface::Entry::Picture))
            drawn << QPointF(picture.xMm(), picture.yMm());
        // Compares the whole list, so a surplus logo, a lacking one or a different order fails as
        // well as a wrong place.
        EXPECT_EQ(drawn, c.logos);
    }
}

// The logo file is removed after the setup, so the driver meets the gap while laying out the page.
// No text may reach the page, the error log is announced, and neither closing trace changes.
TEST_F(BillReceiptDrivers, PostpaidLogoMissingIsTheDriversFailure)
{
    rerun("1010010");
    postpaidBill(1, 0);
    QFile::remove(env.filePath("LogoVOR46.bmp"));
    printPostpaidReceipt({});
    EXPECT_EQ(env.page.texts().size(), 0);
    EXPECT_TRUE(env.dialogs.texts().value(0).endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_EQ(pinClears, 0);
    EXPECT_EQ(storedTraceNumber(), QStringLiteral(" 3"));
}

TEST_F(BillReceiptDrivers, MessageDriversFollowTheirSwitchTableRowByRow)
{
    // d1 d2 mendatar menurun p1 p2 p3; the multi-biller products print their two copies on
    // either line printer and their two-copies page side by side.
    struct MessageRow
    {
        const char* switches;
        // Also the expectation for PGN and NPLN, because the choice below depends on the
        // multiBiller flag alone.
        const char* telWomOto;
        const char* multiBiller;
    };
    // Differs from the postpaid table under menurun: "1001100" gives the stacked page here, where
    // the postpaid driver uses the line printer. With everything on, default1, mendatar and
    // printer1 win, so "1111111" prints the same as "1010100".
    const std::vector<MessageRow> rows{
        {"1010100", "lpt-wide", "lpt-two-copies"},
        {"1010001", "lpt-narrow", "lpt-two-copies"},
        {"1010010", "page-side", "page-two-copies"},
        {"1010000", "nothing", "nothing"},
        {"0110100", "lpt-wide", "lpt-two-copies"},
        {"0110010", "page-side", "page-two-copies"},
        {"0110001", "message", "message"},
        {"0010111", "message", "message"},
        {"1001100", "page-stacked", "page-stacked"},
        {"1001010", "page-stacked", "page-stacked"},
        {"0101100", "page-stacked", "page-stacked"},
        {"1001001", "nothing", "nothing"},
        {"0101001", "nothing", "nothing"},
        {"0001110", "message", "message"},
        {"0000111", "message", "message"},
        {"1111111", "lpt-wide", "lpt-two-copies"},
    };
    struct Driver
    {
        const char* name;
        void (*print)();
        // The separator goes with the driver: TEL, PGN and NPLN are given "|" between lines, SUF
        // and ADR ";".
        QString text;
        bool multiBiller;
    };
    const std::vector<Driver> drivers{
        {"TEL", printTelWomOtoReceipt, "0002TELKOM|IDPEL : 021|TOTAL : 10.000|", false},
        {"PGN", printPgnReceipt, "02PGN GAS|IDPEL : 040|TOTAL : 7.500|", false},
        {"NPLN", printNplnReceipt, "02PLN NONTAGLIS|NO REG : 539|TOTAL : 1.250|", false},
        {"SUF", printSufReceipt, "0012SUZUKI FINANCE;NO KONTRAK : 77001;ANGSURAN : 12", true},
        {"ADR", printAdrReceipt, "02ADIRA FINANCE;NO KONTRAK : 88002;ANGSURAN : 3", true},
    };
    for (const Driver& driver : drivers) {
        for (const MessageRow& row : rows) {
            SCOPED_TRACE(std::string(driver.name) + " " + row.switches);
            rerun(row.switches);
            footer().responseTraceNo = QStringLiteral("4321");
            paidMessage(driver.text);
            driver.print();
            EXPECT_EQ(printed(), QString::fromLatin1(driver.multiBiller ? row.multiBiller : row.telWomOto));
        }
    }
}

TEST_F(BillReceiptDrivers, MessageDriversSplitTheirTextAndFillTheTraceLine)
{
    rerun("1010010");
    paidMessage("0002HEADER|A|B|");
    printTelWomOtoReceipt();
    const auto& lines = GatewayMessageLines::instance().messageLines;
    EXPECT_EQ(lines[0], "0002HEADER");
    EXPECT_EQ(lines[1], "A");
    EXPECT_EQ(lines[2], "B");
    EXPECT_EQ(lines[3], QString()); // nothing of the earlier receipt's lines
    EXPECT_EQ(footer().footerDate, "15-Jan-26");
    EXPECT_EQ(footer().footerTime, "10:20:30");
    EXPECT_EQ(footer().terminalId, "T0001");
    // The trace line joins its parts with slashes; terminal, date and time are the same values as
    // checked in the footer just above.
    EXPECT_TRUE(env.page.drawnTexts().contains("4321/T0001/15-Jan-26/10:20:30/PC-Kavra"));

    // SUF counts the segments after the header; ADR its two-digit prefix.
    rerun("1001010");
    // Splits into the header, "L1", "L2" and an empty piece after the last separator, which makes
    // three segments behind the header.
    paidMessage("  SUF HEADER;L1;L2;");
    printSufReceipt();
    EXPECT_EQ(message().lineCountSuf, 3); // the gateway's ";" at the end adds an empty line
    rerun("1001010");
    // "0X" is not a number, so the count is 0 even though two lines follow; the count comes from
    // the prefix and not from the text.
    paidMessage("0XADIRA;L1;L2");
    printAdrReceipt();
    EXPECT_EQ(message().lineCountAdr, 0);
}

TEST_F(BillReceiptDrivers, TextsBeyondTheLineTableAreTheDriversFailure)
{
    struct Case
    {
        const char* name;
        void (*print)();
        QString text;
        bool prints;
    };
    // One bar stands after the header, 23 join the 24 pieces and one closes the text, 25 together.
    // Adding "X|" gives the 26 that still print, and "X|X|" the 27 that do not.
    const QString bars25 = "0025H|" + QStringList(QList<QString>(24, "X")).join('|') + "|";
    // Each limit is tested on both sides. "0001H|" has 6 characters, so 994 more make 1000, the
    // longest text TEL accepts; "H;" with 997 makes 999, the longest for SUF. SUF also takes one
    // separator fewer, 25 against 26.
    const std::vector<Case> cases{
        {"TEL 1000 characters", printTelWomOtoReceipt, "0001H|" + QString(994, 'x'), true},
        {"TEL 1001 characters", printTelWomOtoReceipt, "0001H|" + QString(995, 'x'), false},
        {"TEL 26 separators", printTelWomOtoReceipt, bars25 + "X|", true},
        {"TEL 27 separators", printTelWomOtoReceipt, bars25 + "X|X|", false},
        {"SUF 999 characters", printSufReceipt, "H;" + QString(997, 'x'), true},
        {"SUF 1000 characters", printSufReceipt, "H;" + QString(998, 'x'), false},
        {"SUF 25 separators", printSufReceipt, QString(25, ';'), true},
        {"SUF 26 separators", printSufReceipt, QString(26, ';'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rerun("1001010");
        paidMessage(c.text);
        c.print();
        // A text that is too long must fail before a document is opened, so no partly printed
        // receipt appears.
        EXPECT_EQ(env.page.documentCount() > 0, c.prints);
        EXPECT_EQ(pinClears, c.prints ? 1 : 0);
        if (!c.prints) {
            EXPECT_TRUE(env.dialogs.texts().value(0).endsWith("errorLog.txt, Error log telah dibuat"));
        }
    }
}

TEST_F(BillReceiptDrivers, BankLogoIsChosenByTheExactName)
{
    struct Case
    {
        void (*print)();
        QString bank;
        QString logo; // "" none
        QPointF at;
    };
    // The comparison is by exact name: neither "vor" nor "VOR " with its trailing blank finds a
    // logo. The PGN and NPLN rows expect a logo that does not match the bank given, even for an
    // empty name.
    const std::vector<Case> cases{
        {printTelWomOtoReceipt, "VOR", "LogoVOR46.bmp", {5, 3}},
        {printTelWomOtoReceipt, "BRI", "logo_bri01.jpg", {5, 3}},
        {printTelWomOtoReceipt, "vor", "", {}},
        {printTelWomOtoReceipt, "VOR ", "", {}},
        {printTelWomOtoReceipt, "", "", {}},
        {printSufReceipt, "BII", "logo_bii_v1MayBank.bmp", {5, 5}},
        {printSufReceipt, "BRI", "", {}}, // the multi-biller drivers do not know BRI
        {printPgnReceipt, "BII", "LogoVOR46-PGN.bmp", {5, 5}},
        {printNplnReceipt, "", "LogoVOR46.bmp", {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank.toStdString() + "|" + c.logo.toStdString());
        rerun("1010010");
        paidMessage("0001HEADER|LINE|", c.bank);
        c.print();
        const auto pictures = env.page.entriesOf(RecordingPageSurface::Entry::Picture);
        // ASSERT is needed here, because the first picture is indexed below and an empty list
        // would be read out of bounds.
        ASSERT_EQ(pictures.size(), c.logo.isEmpty() ? 0 : 1);
        if (!c.logo.isEmpty()) {
            EXPECT_TRUE(pictures[0].text.endsWith(c.logo));
            EXPECT_NEAR(pictures[0].xMm(), c.at.x(), 0.06);
            EXPECT_NEAR(pictures[0].yMm(), c.at.y(), 0.06);
        }
        // A bank without a logo is no failure: the receipt is closed like one that has a logo.
        EXPECT_EQ(pinClears, 1);
    }
}

TEST_F(BillReceiptDrivers, MissingBankLogoOrSwitchThatIsNoBooleanPrintsNothing)
{
    rerun("1010010");
    // Here the name is known but its file is gone, which ends the driver without output, unlike an
    // unknown name, which merely prints without a logo.
    QFile::remove(env.filePath("logo_bri01.jpg"));
    paidMessage("0001HEADER|LINE|", "BRI");
    printTelWomOtoReceipt();
    EXPECT_EQ(env.page.texts().size(), 0);
    EXPECT_EQ(pinClears, 0);
    EXPECT_EQ(storedTraceNumber(), QStringLiteral(" 3"));

    rerun("1010010");
    // Written after rerun(), which sets valid switches of its own. "Ya" cannot be read as a
    // Boolean, so the run ends in the error log and the trace number stays at " 3".
    env.writeFile("Setting.ini", "[struk]\r\ndefault1=Ya\r\ndefault2=False\r\nmendatar=True\r\nmenurun=False\r\n"
                                 "printer1=False\r\nprinter2=True\r\nprinter3=False\r\n");
    paidMessage("0001HEADER|LINE|");
    printTelWomOtoReceipt();
    EXPECT_EQ(env.page.texts().size(), 0);
    EXPECT_TRUE(env.dialogs.texts().value(0).endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_EQ(storedTraceNumber(), QStringLiteral(" 3"));
}

TEST_F(BillReceiptDrivers, NoPrinterOrPortIsToldAsNotPrintedAndTheClosingStepsStillRun)
{
    for (void (*print)() : {printTelWomOtoReceipt, printSufReceipt}) {
        rerun("1010010");
        PrinterPageSurface noPrinter(QStringLiteral("kavra-no-such-printer"));
        // The surface is a local object known to PageSurface by its address, so the recorded page
        // has to be put back before this pass of the loop ends.
        PageSurface::setInstance(&noPrinter);
        paidMessage("0001HEADER|LINE|", QString()); // no bank logo: the layout meets the printer first
        print();
        PageSurface::setInstance(&env.page);
        EXPECT_TRUE(env.dialogs.texts().value(0).startsWith(ReceiptNotPrintedMessage));
        // In contrast to a failure inside the driver, an unreachable printer still lets the
        // closing steps run: the pins are cleared and the new trace number is stored.
        EXPECT_EQ(pinClears, 1);
        EXPECT_EQ(storedTraceNumber(), QStringLiteral(" 7"));
    }

    rerun("1010001");
    // Makes the first port operation fail, which the switches of "1010001" reach through the line
    // printer form.
    env.port.failAtOperation(1);
    paidMessage("0001HEADER|LINE|");
    printTelWomOtoReceipt();
    EXPECT_TRUE(env.dialogs.texts().value(0).startsWith(ReceiptNotPrintedMessage));
    EXPECT_EQ(pinClears, 1);
}

TEST_F(BillReceiptDrivers, ClosingStepsResetTheLegacyRecordAndStoreTheTraceNumberWithItsBlank)
{
    rerun("1010000"); // no printer switch: nothing printed, the closing steps run
    LegacyPostpaidReceipt::instance().legacyBillRef = "OLD";
    LegacyPostpaidReceipt::instance().legacyBillCount = 3;
    PlnPostpaidBill::instance().tariffPower = "R1/900";
    // Zero is stored as " 0": the blank stands before the digit here too, and zero is not treated
    // as an absent number.
    GatewayExchange::instance().traceNo = 0;
    paidMessage("0001HEADER|LINE|");
    printTelWomOtoReceipt();
    EXPECT_EQ(LegacyPostpaidReceipt::instance().legacyBillRef, QString());
    EXPECT_EQ(LegacyPostpaidReceipt::instance().legacyBillCount, 0);
    EXPECT_EQ(PlnPostpaidBill::instance().tariffPower, QString());
    EXPECT_EQ(storedTraceNumber(), QStringLiteral(" 0"));
}

TEST_F(BillReceiptDrivers, TelephoneAndMultiBillerDriversEmptyThePreviewTextsFirst)
{
    // PGN is the counter-check: its old values must survive. As the message is filled in after
    // they are set, this also shows that the clearing comes from the driver and not from
    // paidMessage().
    for (void (*print)() : {printTelWomOtoReceipt, printSufReceipt, printPgnReceipt}) {
        rerun("1010000");
        ReceiptPreviewText& preview = ReceiptPreviewText::instance();
        preview.previewTextA = "OLD";
        preview.previewLineCount = 4;
        message().totalsLineCount = 5;
        paidMessage("0001HEADER|LINE|");
        print();
        // Compared with ==, so the same three checks demand emptied values for TEL and SUF and
        // untouched ones for PGN.
        const bool clears = print != printPgnReceipt;
        EXPECT_EQ(preview.previewTextA.isEmpty(), clears);
        EXPECT_EQ(preview.previewLineCount == 0, clears);
        EXPECT_EQ(message().totalsLineCount == 0, clears);
    }
}
