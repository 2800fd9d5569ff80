/*
 * Runs printPrepaidReceipt against the fixture's recorded dialogs, page, port and registry, and
 * checks which receipt comes out and what is left behind. Tests set the struk switches, call
 * print() and then compare the dialogs, LPT1.prn, the page entries, the token record and the
 * stored trace number. The record and the trace number live in shared instances, and a successful
 * print empties the record, so tests refill it before printing again. The last test fills the
 * record through parseTokenRecord from a built answer instead of the sample.
 */
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "mainpayment/PrepaidReceiptDriver.h"
#include "PrepaidReceiptFixture.h"
#include "mainpayment/PrepaidTokenParse.h"
#include "platform/PrinterPageSurface.h"
#include "receipts/ReceiptLogos.h"
#include "receipts/ReceiptPrintCheck.h"
#include "receipts/StrukChoice.h"

namespace {

// The panel hands over only "Transaksi Sukses"; the driver has to append the full stop, the space,
// the CR LF and the thanks, and this text pins all of that exactly.
const QString OutcomeBox = QStringLiteral("Transaksi Sukses. \r\nTerima Kasih");

class PrepaidReceiptDriver : public PrepaidReceiptFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first; clearing the dialogs afterwards makes index 0 the outcome
        // box and index 1 the message about the receipt.
        PrepaidReceiptFixture::SetUp();
        env.dialogs.clear();
    }

    // The switches as "default1 default2 mendatar menurun printer1 printer2 printer3" digits.
    void switches(const char* digits)
    {
        // Needs a string of seven digits, whose positions must match the field order of
        // StrukOptions. "1010010" turns on default1, mendatar and printer2.
        const auto on = [&](int i) { return digits[i] == '1'; };
        setSwitches(StrukOptions{on(0), on(1), on(2), on(3), on(4), on(5), on(6)});
    }

    // A parse failure is passed in as the purchase would pass it; nullopt means the record was cut
    // whole. The callback only counts, so a test can check how often the panel's bill was cleared.
    bool print(std::optional<KavraError> parseFailure = std::nullopt)
    {
        return printPrepaidReceipt(
            PrepaidReceiptPanel{panel, QStringLiteral("Transaksi Sukses"), [this] { ++panelBillClears; }, parseFailure});
    }

    // Looks at the meter number alone, so it can be true while infoLine still holds text, as after
    // a page receipt.
    bool tokenRecordEmptied() const { return PrepaidTokenRecord::instance().meterNumber.isEmpty(); }
};

} // namespace

TEST_F(PrepaidReceiptDriver, PrinterSwitchesChooseOneReceiptInTheirOrder)
{
    struct Case
    {
        const char* switches;
        const char* golden; // the line-printer receipt, or none
        bool page;
    };
    const std::vector<Case> cases{
        {"0000101", "prepaid_first_wide.prn", false},   // printer1 and printer3: wide
        {"0000111", "prepaid_first_wide.prn", false},
        {"0000011", "prepaid_first_narrow.prn", false}, // printer2 and printer3: narrow, no logo
        {"1010010", nullptr, true},                     // printer2 alone: logo, then the page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        fillSampleTokenRecord();
        env.dialogs.clear();
        env.page.clear();
        // The page case comes after three cases that wrote to the port and expects no LPT1.prn, so
        // the earlier output must be gone by then.
        restartPort();
        switches(c.switches);
        EXPECT_TRUE(print());
        EXPECT_EQ(env.dialogs.texts(), QStringList{OutcomeBox});
        if (c.golden)
            EXPECT_EQ(env.lptBytes(), tokenGolden(QString::fromLatin1(c.golden)));
        else
            EXPECT_FALSE(QFile::exists(env.filePath("LPT1.prn")));
        const auto pictures = env.page.entriesOf(RecordingPageSurface::Entry::Kind::Picture);
        // Stops the test on a wrong count, because pictures[0] is read below.
        ASSERT_EQ(pictures.size(), c.page ? 1 : 0);
        if (c.page) {
            EXPECT_TRUE(pictures[0].text.endsWith(ReceiptLogo::Vor46));
            EXPECT_NEAR(pictures[0].xMm(), 5, 0.06);
            EXPECT_NEAR(pictures[0].yMm(), 5, 0.06);
            EXPECT_TRUE(env.page.drawnTexts().contains("STRUK PRABAYAR"));
            EXPECT_EQ(env.page.documentCount(), 1); // logo and receipt on one page
        }
        EXPECT_TRUE(tokenRecordEmptied());
        EXPECT_EQ(PrepaidTokenRecord::instance().infoLine.isEmpty(), !c.page); // the page's service line stays
        EXPECT_EQ(storedTraceNumber(), QStringLiteral(" 1234"));
        EXPECT_FALSE(BusyPointer::isBusy());
    }
}

TEST_F(PrepaidReceiptDriver, NoPrinterSwitchSaysSoAndLeavesRecordAndStoredTraceNumber)
{
    // default1 and mendatar are on but no printer is, so the layout switches alone must not bring
    // out a receipt.
    switches("1010000");
    EXPECT_FALSE(print());
    EXPECT_EQ(env.dialogs.texts(), (QStringList{OutcomeBox, FormatNotFoundMessage}));
    EXPECT_FALSE(QFile::exists(env.filePath("LPT1.prn")));
    EXPECT_EQ(env.page.texts().size(), 0);
    EXPECT_FALSE(tokenRecordEmptied());
    // The purchase stored its trace number before its request left; the receipt leaves it there.
    EXPECT_EQ(storedTraceNumber(), QStringLiteral(" 1234"));
    EXPECT_FALSE(BusyPointer::isBusy());
}

TEST_F(PrepaidReceiptDriver, TraceNumberStoredBeforeTheReceiptStaysWhateverTheReceiptDoes)
{
    // What the purchase does before its request leaves: the inquiry's number 42 stored again.
    GatewayExchange::instance().traceNo = 42;
    keepTraceNumberForRequest();
    ASSERT_EQ(storedTraceNumber(), QStringLiteral(" 42"));

    struct Case
    {
        const char* what;
        std::function<void()> breakIt;
    };
    // The logo removed by the first case is not put back. The later cases don't depend on it: one
    // fails on "Ya", which is no Boolean, the other on the parse failure passed to print().
    const std::vector<Case> cases{
        {"missing logo", [this] { switches("1010010"); QFile::remove(env.filePath(ReceiptLogo::Vor46)); }},
        {"switch that is no Boolean", [this] {
             env.writeFile("Setting.ini", "[struk]\r\ndefault1=True\r\ndefault2=False\r\nmendatar=True\r\n"
                                          "menurun=False\r\nprinter1=Ya\r\nprinter2=True\r\nprinter3=False\r\n");
         }},
        {"record cut in part", [this] { switches("0000100"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.dialogs.clear();
        c.breakIt();
        // Only this case passes a parse failure; its switches are valid by themselves, so the
        // failure alone must keep the receipt from printing.
        const bool partial = QString::fromLatin1(c.what) == QLatin1String("record cut in part");
        EXPECT_FALSE(print(partial ? std::optional<KavraError>(KavraError::typeMismatch("parseTokenRecord"))
                                   : std::nullopt));
        ASSERT_EQ(env.dialogs.texts().size(), 2);
        EXPECT_EQ(env.dialogs.texts().value(0), OutcomeBox);
        EXPECT_TRUE(env.dialogs.texts().value(1).endsWith("errorLog.txt, Error log telah dibuat"));
        EXPECT_TRUE(env.dialogs.texts().value(1).startsWith(ReceiptNotPrintedMessage)) << "no receipt came out";
        EXPECT_EQ(env.page.texts().size(), 0);
        EXPECT_FALSE(QFile::exists(env.filePath("LPT1.prn")));
        EXPECT_EQ(storedTraceNumber(), QStringLiteral(" 42"));
        EXPECT_FALSE(BusyPointer::isBusy());
    }
}

TEST_F(PrepaidReceiptDriver, PrintedReceiptStoresTheTraceNumberAndTellsWhenItCannot)
{
    switches("0000100");
    GatewayExchange::instance().traceNo = 42;
    EXPECT_TRUE(print());
    EXPECT_EQ(storedTraceNumber(), QStringLiteral(" 42"));

    // The first print emptied the record, so it is filled again; the locked registry is then the
    // only thing that differs besides the new number.
    fillSampleTokenRecord();
    env.dialogs.clear();
    env.registry.setWritable(false);
    GatewayExchange::instance().traceNo = 43;
    EXPECT_FALSE(print());
    // Unlocked before the checks, so the rest of the test runs with a writable registry again.
    env.registry.setWritable(true);
    EXPECT_EQ(env.dialogs.texts().size(), 2);
    EXPECT_TRUE(env.dialogs.texts().value(1).endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_TRUE(env.readFile("errorLog.txt").contains("printPrepaidReceipt"));
}

TEST_F(PrepaidReceiptDriver, PortOrPrinterThatFailsIsToldAsNotPrinted)
{
    switches("0000001");
    // The first port operation fails, yet the panel's bill must still be cleared exactly once.
    env.port.failAtOperation(1);
    EXPECT_FALSE(print());
    EXPECT_TRUE(env.dialogs.texts().value(1).startsWith(ReceiptNotPrintedMessage));
    EXPECT_EQ(panelBillClears, 1);

    // Without a printer the logo already fails: the driver's failure, told, and nothing kept as printed.
    fillSampleTokenRecord();
    env.dialogs.clear();
    switches("0000010");
    PrinterPageSurface noPrinter(QStringLiteral("kavra-no-such-printer"));
    PageSurface::setInstance(&noPrinter);
    EXPECT_FALSE(print());
    // noPrinter is a local object registered by pointer, so the recording page must be back in
    // place before the test ends.
    PageSurface::setInstance(&env.page);
    EXPECT_TRUE(env.dialogs.texts().value(1).endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_FALSE(tokenRecordEmptied());
}

TEST_F(PrepaidReceiptDriver, ParsedAnswerPrintsItsOwnReceipt)
{
    // An earlier purchase's record is emptied by the purchase before the cut.
    PrepaidTokenRecord::instance().infoText = "EARLIER PURCHASE";
    QString answer(300, QLatin1Char(' '));
    // Positions count from 1 and the text overwrites as many characters as it has, so the answer
    // stays 300 long. The token at 271 fills 271 to 290, right up to the field at 291.
    const auto at = [&](int position, const QString& text) { answer.replace(position - 1, text.size(), text); };
    at(5, "12345678901");
    at(29, "1");
    at(30, "SITI CONTOH");
    at(68, "00");
    at(192, "2");
    at(203, "20000000600");
    at(214, "20000015000");
    at(271, "11112222333344445555");
    at(291, "  0");
    GatewayExchange::instance().paymentAdditionalData = answer;
    clearTokenRecord();
    const std::optional<KavraError> failure = parseTokenRecord();
    // Stops here if the cut failed, since print() would then refuse the receipt and the byte
    // checks would say nothing about the fields.
    ASSERT_FALSE(failure);
    switches("0000001");
    EXPECT_TRUE(print(failure));
    const QByteArray bytes = env.lptBytes();
    EXPECT_TRUE(bytes.contains("NAMA         : SITI CONTOH"));
    EXPECT_TRUE(bytes.contains("TOKEN        : 1111 2222 3333 4444 5555"));
    // The value at 203 ends in 600 and prints as 6.00: its last two digits are the decimals.
    EXPECT_TRUE(bytes.contains("METERAI      : Rp.            6.00"));
    EXPECT_FALSE(bytes.contains("EARLIER"));
}
