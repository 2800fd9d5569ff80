#include "TopupReceiptFixture.h"

#include "platform/BusyPointer.h"
#include "core/ErrorLog.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/ReceiptPrintCheck.h"
#include "prepaid/TopupReceiptDrivers.h"
#include "prepaid/TopupExchange.h"
#include "prepaid/TopupReceiptLpt.h"

#include <functional>

namespace {

// The line of the output that begins with `start` (up to its CR LF).
QByteArray lineStarting(const QByteArray& bytes, const QByteArray& start)
{
    const qsizetype from = bytes.indexOf(start);
    if (from < 0)
        return {};
    return bytes.mid(from, bytes.indexOf("\r\n", from) - from);
}

} // namespace

using TopupReceiptLpt = TopupReceiptFixture;

// Every form of the line printer against bytes written by hand from the receipt's write table:
// the sale and the copy, top-up and token, the dot-matrix (printer1) and the roll printer (printer3).
TEST_F(TopupReceiptLpt, EachFormWritesItsGoldenBytes)
{
    struct Case
    {
        const char* golden;
        const char* switches;
        std::function<void(TopupReceiptFixture&)> print;
    };
    const auto topupSale = [](TopupReceiptFixture&) { printTopupReceipt(topupInputs()); };
    const auto tokenSale = [](TopupReceiptFixture&) { printTokenReceipt(tokenInputs()); };
    const auto topupCopy = [](TopupReceiptFixture& f) {
        f.insertLog({});
        reprintTopupReceipt(listed({}));
    };
    const auto tokenCopy = [](TopupReceiptFixture& f) {
        f.insertLog(tokenLog());
        reprintTokenReceipt(listed(tokenLog()));
    };
    const Case cases[] = {
        {"topup-wide.prn", "mendatar default1 printer1", topupSale},
        {"topup-narrow.prn", "menurun default2 printer3", topupSale},
        {"token-wide.prn", "mendatar default2 printer1 printer3", tokenSale},
        {"token-narrow.prn", "mendatar default1 printer3 printer2", tokenSale},
        {"topup-copy-wide.prn", "menurun default1 printer1", topupCopy},
        {"topup-copy-narrow.prn", "mendatar default1 printer3", topupCopy},
        {"token-copy-wide.prn", "mendatar default1 printer1 printer2", tokenCopy},
        {"token-copy-narrow.prn", "menurun default1 printer3", tokenCopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        TearDown();
        SetUp();
        useSwitches(QString::fromLatin1(c.switches));
        c.print(*this);
        EXPECT_EQ(lpt(), golden(QString::fromLatin1(c.golden)));
        EXPECT_TRUE(env->dialogs.boxes().isEmpty()) << env->dialogs.texts().join(" | ").toStdString();
        EXPECT_FALSE(lpt().contains("PASS4321")); // the token password is never on paper
        EXPECT_FALSE(BusyPointer::isBusy());
    }
}

// The destination and the amount label share a line: "Amount " starts in column 25 until the
// destination reaches it, then on a new line padded to column 25.
TEST_F(TopupReceiptLpt, DestinationLineKeepsTheAmountInColumn25)
{
    const struct
    {
        const char* destination;
        QByteArray line;
    } cases[] = {
        {"0812345678", "\x0fMSISDN  :0812345678    Amount :25,000"},
        {"081234567890", "\x0fMSISDN  :081234567890  Amount :25,000"},
        {"08123456789012", "\x0fMSISDN  :08123456789012Amount :25,000"},
        {"081234567890123", "\x0fMSISDN  :081234567890123\r\n                        Amount :25,000"},
        {"", "\x0fMSISDN  :              Amount :25,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        TopupFrameInputs inputs = topupInputs();
        inputs.destination = QString::fromLatin1(c.destination);
        printTopupReceipt(inputs);
        const QByteArray bytes = lpt();
        const qsizetype from = bytes.indexOf("\x0fMSISDN");
        ASSERT_GE(from, 0);
        EXPECT_EQ(bytes.mid(from, c.line.size() + 2), c.line + "\r\n");
    }
}

// Values as they come: a serial longer than the line is written whole, an empty number leaves its
// label and colon, an amount that is no number prints as it stands, an empty one prints nothing.
TEST_F(TopupReceiptLpt, ValuesArePrintedWholeOrLeftEmpty)
{
    TopupExchange& exchange = TopupExchange::instance();
    exchange.voucherSn = QStringLiteral("SN-0123456789-0123456789-0123456789-0123456789-0123456789");
    exchange.referenceNo.clear();
    TopupFrameInputs inputs = topupInputs();
    inputs.amount = QStringLiteral("dua puluh");
    printTopupReceipt(inputs);
    EXPECT_EQ(lineStarting(lpt(), "\x0fS/N"), "\x0fS/N     :SN-0123456789-0123456789-0123456789-0123456789-0123456789");
    EXPECT_EQ(lineStarting(lpt(), "\x0fRef. No"), "\x0fRef. No :");
    EXPECT_EQ(lineStarting(lpt(), "\x0fMSISDN"), "\x0fMSISDN  :081234567890  Amount :dua puluh");

    inputs.amount.clear();
    exchange.transactionTime = {};
    printTopupReceipt(inputs);
    EXPECT_EQ(lineStarting(lpt(), "\x0fMSISDN"), "\x0fMSISDN  :081234567890  Amount :");
    EXPECT_EQ(lineStarting(lpt(), "\x0f" "Date"), "\x0f" "Date    :              Time   :");
}

// No port: the layout skips every write, the driver logs it and tells the operator the receipt
// was not printed; the pointer is normal again.
TEST_F(TopupReceiptLpt, PortThatDoesNotOpenIsToldAsNotPrinted)
{
    LinePort::setDevicePath(QStringLiteral("LPT1"), env->filePath(QStringLiteral("no/such/folder/LPT1")));
    printTokenReceipt(tokenInputs());
    ASSERT_EQ(env->dialogs.boxes().size(), 1);
    EXPECT_TRUE(env->dialogs.last().text.startsWith(ReceiptNotPrintedMessage));
    EXPECT_TRUE(env->readFile(QStringLiteral("errorLog.txt")).contains("printTokenReceipt"));
    EXPECT_FALSE(env->port.isOpen());
    EXPECT_FALSE(BusyPointer::isBusy());
}

// An outlet profile without a name: the warning first, then the receipt all the same.
TEST_F(TopupReceiptLpt, MissingProfileWarnsAndPrintsAllTheSame)
{
    useSwitches(QStringLiteral("mendatar default1 printer1"), false);
    printTopupReceipt(topupInputs());
    EXPECT_EQ(env->dialogs.texts(), QStringList{QStringLiteral("cek file setting.ini nama =?")});
    EXPECT_EQ(lpt(), golden(QStringLiteral("topup-wide.prn")));
}

// A copy whose logged time cannot be read prints the date and time labels only, never the date
// an earlier receipt left in the footer.
TEST_F(TopupReceiptLpt, CopyWithAnUnreadableLoggedTimePrintsNoEarlierDate)
{
    LogRow row;
    row.time = QStringLiteral("kemarin");
    insertLog(row);
    MainReceiptRecords::window().footer.footerDate = QStringLiteral("01/01/2020");
    MainReceiptRecords::window().footer.footerTime = QStringLiteral("08:00:00");
    reprintTopupReceipt(listed(row));
    EXPECT_EQ(lineStarting(lpt(), "\x0f" "Date"), "\x0f" "Date    :              Time   :");
    EXPECT_TRUE(lineStarting(lpt(), "\x0fMSISDN").endsWith("Amount :Rp. 25,000"));
}
