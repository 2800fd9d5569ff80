#include "TopupReceiptFixture.h"

#include "platform/BusyPointer.h"
#include "core/ErrorLog.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/ReceiptPrintCheck.h"
#include "receipts/StrukChoice.h"
#include "prepaid/TopupExchange.h"
#include "prepaid/TopupReceiptDrivers.h"

#include <QFile>

#include <functional>

namespace {

// What a driver did, read from the devices and the message boxes.
QString outcome(TopupReceiptFixture& f)
{
    const QByteArray bytes = f.lpt();
    const QStringList texts = f.drawn();
    if (!bytes.isEmpty() && !texts.isEmpty())
        return QStringLiteral("line and page");
    if (!bytes.isEmpty())
        return bytes.contains("Kavra\r\n") ? QStringLiteral("wide") : QStringLiteral("narrow");
    if (!texts.isEmpty())
        // the status check's page: the first print's header with the copy mark
        return texts.value(0) == QStringLiteral("     Kavra") && texts.contains(QStringLiteral("Copy struk"))
                   ? QStringLiteral("status page")
                   : QStringLiteral("page");
    if (f.env->dialogs.texts() == QStringList{FormatNotFoundMessage})
        return QStringLiteral("format not found");
    return QStringLiteral("?: ") + f.env->dialogs.texts().join(QStringLiteral(" | "));
}

void clearDevices(TopupReceiptFixture& f)
{
    f.env->page.clear();
    f.env->dialogs.clear();
    QFile::remove(f.env->filePath(QStringLiteral("LPT1.prn")));
}

} // namespace

using TopupReceiptDrivers = TopupReceiptFixture;

// The choice over the seven switches, for the five drivers: an arrangement and a format must be
// set, then the wide line printer, the narrow one, the page; the status check's own page only with
// mendatar and default1.
TEST_F(TopupReceiptDrivers, SwitchesChooseTheBackEnd)
{
    insertLog({});
    insertLog(tokenLog());
    const std::function<void()> sales[] = {
        [] { printTopupReceipt(topupInputs()); },
        [] { printTokenReceipt(tokenInputs()); },
        [] { reprintTopupReceipt(listed({})); },
        [] { reprintTokenReceipt(listed(tokenLog())); },
    };
    const auto status = [] { printTopupStatusReceipt("XL Reguler", "081234567890", "25,000", "R1", "S1"); };
    const struct
    {
        const char* switches;
        const char* sale;
        const char* status;
    } cases[] = {
        {"mendatar default1 printer2", "page", "status page"},
        {"mendatar default2 printer2", "page", "page"},
        {"menurun default1 printer2", "page", "page"},
        {"menurun default2 printer2", "page", "page"},
        {"mendatar menurun default1 default2 printer2", "page", "status page"},
        {"mendatar default1 printer1", "wide", "wide"},
        {"menurun default2 printer3", "narrow", "narrow"},
        {"mendatar default1 printer1 printer3", "wide", "wide"},
        {"mendatar default1 printer1 printer2", "wide", "wide"},
        {"menurun default2 printer3 printer2", "narrow", "narrow"},
        {"mendatar default1", "format not found", "format not found"},
        {"default1 printer1 printer2", "format not found", "format not found"},
        {"menurun printer1 printer2", "format not found", "format not found"},
        {"", "format not found", "format not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches);
        useSwitches(QString::fromLatin1(c.switches));
        for (const auto& sale : sales) {
            clearDevices(*this);
            BusyPointer::setBusy(true);
            sale();
            EXPECT_EQ(outcome(*this), QString::fromLatin1(c.sale));
            EXPECT_FALSE(BusyPointer::isBusy());
        }
        clearDevices(*this);
        status();
        EXPECT_EQ(outcome(*this), QString::fromLatin1(c.status));
    }
}

// Whichever layout prints it, the status check's receipt is the checked row's: its product,
// destination and amount with the status answer's numbers and the row's logged time.
TEST_F(TopupReceiptDrivers, StatusReceiptPrintsTheCheckedRowOnEveryBackEnd)
{
    TopupExchange::instance().transactionTime = QDateTime(QDate(2026, 1, 14), QTime(18, 30, 0));
    const auto check = [] { printTopupStatusReceipt("Selaras 10", "0813999888", "10,000", "RR77", "VS88"); };

    useSwitches(QStringLiteral("mendatar default1 printer1"));
    check();
    const QByteArray bytes = lpt();
    EXPECT_TRUE(bytes.contains("\x0fTopup   -Selaras 10\r\n"));
    EXPECT_TRUE(bytes.contains("\x0f" "Date    :14/01/2026    Time   :18:30:00\r\n"));
    EXPECT_TRUE(bytes.contains("\x0fMSISDN  :0813999888    Amount :10,000\r\n"));
    EXPECT_TRUE(bytes.contains("\x0fRef. No :RR77\r\n"));
    EXPECT_TRUE(bytes.contains("\x0fS/N     :VS88\r\n"));

    useSwitches(QStringLiteral("menurun default1 printer2"));
    check();
    const QStringList texts = drawn();
    for (const char* text : {"Topup-Selaras 10", "14/01/2026", "18:30:00", "0813999888", "10,000", "RR77", "VS88"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(texts.contains(QStringLiteral("Copy struk")));
}

// A copy prints only its own logged sale: the type, destination and reference number must match
// exactly and the row must still be "Sukses"; otherwise "data tidak ditemukan", nothing printed,
// and the switches are not even read.
TEST_F(TopupReceiptDrivers, CopyOfARowThatIsNotLoggedPrintsNothing)
{
    useSwitches(QStringLiteral("mendatar default1 printer1"));
    LogRow failed;
    failed.status = QStringLiteral("Gagal");
    insertLog(failed);
    LogRow longer;
    longer.referenceNo = QStringLiteral("REF0001234-2");
    insertLog(longer);
    LogRow otherDestination;
    otherDestination.destination = QStringLiteral("0812345678901");
    otherDestination.referenceNo = QStringLiteral("REF9");
    insertLog(otherDestination);

    struct Case
    {
        const char* what;
        std::function<void(TransactionRow&)> change;
    };
    const Case cases[] = {
        {"row no longer Sukses", [](TransactionRow&) {}},
        {"reference only the beginning of a logged one", [](TransactionRow& r) { r.referenceNo = QStringLiteral("REF000"); }},
        {"wildcard in the reference", [](TransactionRow& r) { r.referenceNo = QStringLiteral("REF0001234%"); }},
        {"wildcard in the destination", [](TransactionRow& r) { r.destination = QStringLiteral("08123456789_"); r.referenceNo = QStringLiteral("REF9"); }},
        {"wildcard in the type", [](TransactionRow& r) { r.type = QStringLiteral("Top%"); }},
    };
    env->writeFile(QStringLiteral("Setting.ini"), "[struk]\r\ndefault1=Ya\r\n"); // an error if read
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearDevices(*this);
        TransactionRow row = listed(failed);
        c.change(row);
        reprintTopupReceipt(row);
        EXPECT_EQ(env->dialogs.texts(), QStringList{CopyRowNotFoundMessage});
        EXPECT_TRUE(lpt().isEmpty());
        EXPECT_TRUE(drawn().isEmpty());
    }
}

// Two logged sales whose reference numbers begin alike: each copy prints its own row's time.
TEST_F(TopupReceiptDrivers, CopyPrintsTheTimeOfItsOwnRow)
{
    useSwitches(QStringLiteral("mendatar default1 printer1"));
    LogRow later;
    later.time = QStringLiteral("2012-07-08 10:11:12");
    later.referenceNo = QStringLiteral("REF0001234X");
    insertLog(later);
    insertLog({});
    reprintTopupReceipt(listed({}));
    EXPECT_TRUE(lpt().contains("05/03/2011    Time   :14:07:09"));
    EXPECT_FALSE(lpt().contains("08/07/2012"));
}

// A failure inside a driver ends there: error log and notice, nothing printed, the sale untouched.
TEST_F(TopupReceiptDrivers, FailureIsLoggedAndTold)
{
    insertLog(tokenLog());
    const struct
    {
        const char* what;
        QByteArray settings;
        std::function<void()> driver;
    } cases[] = {
        {"switch that is no truth text", "[struk]\r\nmendatar=True\r\ndefault1=Ya\r\nprinter1=True\r\n",
         [] { printTopupReceipt(topupInputs()); }},
        {"copy with a switch that is no truth text", "[struk]\r\nmendatar=True\r\ndefault1=Ya\r\nprinter1=True\r\n",
         [] { reprintTokenReceipt(listed(tokenLog())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearDevices(*this);
        env->writeFile(QStringLiteral("Setting.ini"), c.settings);
        c.driver();
        EXPECT_EQ(env->dialogs.texts(),
                  QStringList{ReceiptNotPrintedMessage + "Type mismatch: Setting.ini [struk] default1=Ya (True atau False)\r\n"
                              + errorLogNoticeText()});
        EXPECT_TRUE(env->readFile(QStringLiteral("errorLog.txt")).contains("Error Number"));
        EXPECT_TRUE(lpt().isEmpty());
        EXPECT_EQ(TopupExchange::instance().referenceNo, QStringLiteral("REF0001234"));
    }
}

// Every driver starts by emptying the footer's date and time and the stored row; the footer's
// terminal id and outlet and TopupExchange stay as they are.
TEST_F(TopupReceiptDrivers, DriversEmptyOnlyTheStoredReceiptFields)
{
    useSwitches(QStringLiteral("mendatar default1"));
    ReceiptFooter& footer = MainReceiptRecords::window().footer;
    StoredReceiptRow& stored = MainReceiptRecords::row();
    footer = {QStringLiteral("01/01/2020"), QStringLiteral("10:00:00"), QStringLiteral("T9"),
              QStringLiteral("55"),         QStringLiteral("Toko Lama"),  QStringLiteral("Jl. Lama")};
    stored.storedDestination = QStringLiteral("0899");
    stored.storedLogId = QStringLiteral("3");
    printTokenReceipt(tokenInputs());
    EXPECT_EQ(env->dialogs.texts(), QStringList{FormatNotFoundMessage});
    EXPECT_TRUE(footer.footerDate.isEmpty());
    EXPECT_TRUE(footer.footerTime.isEmpty());
    EXPECT_EQ(footer.terminalId, QStringLiteral("T9"));
    EXPECT_EQ(footer.outletName, QStringLiteral("Toko Lama"));
    EXPECT_EQ(footer.outletAddress, QStringLiteral("Jl. Lama"));
    EXPECT_TRUE(stored.storedDestination.isEmpty());
    EXPECT_TRUE(stored.storedLogId.isEmpty());
    EXPECT_EQ(TopupExchange::instance().voucherSn, QStringLiteral("SN99887766"));
    EXPECT_EQ(TopupExchange::instance().tokenPass, QStringLiteral("PASS4321"));
}

// The sales reach the drivers through the installed links.
TEST_F(TopupReceiptDrivers, InstalledLinksPrint)
{
    TopupReceiptLinks& links = TopupReceiptLinks::instance();
    const TopupReceiptLinks before = links;
    installTopupReceiptDrivers();
    ASSERT_TRUE(links.printTopupReceipt && links.printTokenReceipt && links.printTopupStatusReceipt &&
                links.reprintTopupReceipt && links.reprintTokenReceipt);
    links.printTopupReceipt(topupInputs());
    EXPECT_EQ(lpt(), golden(QStringLiteral("topup-wide.prn")));
    insertLog(tokenLog());
    useSwitches(QStringLiteral("mendatar default1 printer3"));
    links.reprintTokenReceipt(listed(tokenLog()));
    EXPECT_EQ(lpt(), golden(QStringLiteral("token-copy-narrow.prn")));
    links = before;
}
