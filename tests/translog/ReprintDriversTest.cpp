/*
 * Checks how a selected line of the transaction log becomes a reprinted receipt. reprintListRow
 * chooses a driver from the row's status, type and product code; the driver finds the stored data,
 * fills process-wide records such as GatewayExchange and MainReceiptRecords, and the print
 * switches decide which copy layout runs. The fixture replaces the layouts with recorders, so most
 * tests compare layout names, drawn logos, dialog texts and the error log; the last ones use
 * installed layouts and compare printed text. A test plants its log row and detail row first, then
 * reads the row back through listRow, because drivers search with the texts the list shows.
 */
#include "ReprintFixture.h"

#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "core/PrepaidTokenRecord.h"
#include "translog/ReprintDispatch.h"
#include "translog/ReprintDrivers.h"
#include "translog/BillerReprintLayouts.h"
#include "translog/ReprintLayouts.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/ReceiptPreviewText.h"
#include "layouts/ReprintWindowLinks.h"
#include "core/ClientRegistry.h"
#include "core/SharedDatabase.h"

#include <QFile>

namespace {

const QString kTime = QStringLiteral("2026-01-15 10:20:30");

// A prepaid purchase answer: meter number at 5, token at 271, info text from 294.
QString prepaidAnswer()
{
    // QString offsets count from 0, so offset 4 is position 5 and offset 270 is position 271. Each
    // replacement is as long as the part it replaces, 11 and 20 characters, so the length stays
    // 293 and the appended text starts at position 294.
    QString answer(293, QLatin1Char('0'));
    answer.replace(4, 11, QStringLiteral("12345678901"));
    answer.replace(270, 20, QStringLiteral("11112222333344445555"));
    return answer + QStringLiteral("Info");
}

} // namespace

// Plants log rows and detail rows whose keys agree. Both helpers derive the keys from the log ID,
// so "7" gives reference REF7 and customer 53007; a detail row built with other keys would not
// belong to its payment.
class ReprintDriversTest : public ReprintFixture
{
protected:
    // For PLN this stores the detail row as well, so such a payment can be reprinted at once.
    // Other products need a detailRow call or an insert of their own, except card bills, which
    // print without one.
    void logPayment(const QString& logId, const QString& product, const QString& time = kTime,
                    const QString& status = QStringLiteral("Sukses"))
    {
        insertLog({.logId = logId, .time = time, .type = "Payment", .product = product, .amount = "20000",
                   .destination = "1600", .referenceNo = "REF" + logId, .customerId = "5300" + logId,
                   .status = status});
        // A postpaid payment stores its detail row under the log row's time and VoucherSN.
        if (product == "PLN")
            exec("Kavradb.db", "INSERT INTO tblAddDataTrxPLN (LogID, Tanggal_Transaksi, SRRN) VALUES (?, ?, 'none')",
                 {logId, time});
    }
    // The detail row takes the fixed kTime, so it suits only payments logged with the default
    // time. A test with another time has to insert its detail row itself.
    void detailRow(const QString& table, const QString& logId, const QString& message, const QString& bank = QString())
    {
        // The PGN and NPLN inserts have no messageTrx2 column, so a bank passed for these tables
        // is dropped. The other tables get the bank as a sixth value.
        const QString sql = table == "tblAddDataTrxPGN" || table == "tblAddDataTrxNPLN"
            ? QStringLiteral("INSERT INTO %1 (LogID, Tanggal_Transaksi, customer_ID, referenceNo, messageTrx)"
                             " VALUES (?, ?, ?, ?, ?)").arg(table)
            : QStringLiteral("INSERT INTO %1 (LogID, Tanggal_Transaksi, customer_ID, referenceNo, messageTrx, messageTrx2)"
                             " VALUES (?, ?, ?, ?, ?, ?)").arg(table);
        // The number of values must equal the number of placeholders chosen above: five for PGN
        // and NPLN, six for the rest.
        QVariantList values{logId, kTime, "5300" + logId, "REF" + logId, message};
        if (!sql.contains("PGN") && !sql.contains("NPLN"))
            values << bank;
        exec("Kavradb.db", sql, values);
    }
};

// Calls reprintDriverFor directly, without a database. The status is settled before the type:
// "none" with Topup gives None although Topup accepts any code. Comparison is exact in case and
// length, so "sukses", "payment", "kanz" and "PLN1" find no driver, while PLN and PPLN lead to
// different ones.
TEST(ReprintDispatchTable, TypeThenProductCodeDecideExactly)
{
    const struct
    {
        const char* status;
        const char* type;
        const char* code;
        ReprintDriver driver;
    } cases[] = {
        {"Sukses", "Topup", "anything", ReprintDriver::Topup},
        {"Sukses", "Token", "PLN", ReprintDriver::Token},
        {"sukses", "Payment", "PLN", ReprintDriver::None},
        {"Gagal", "Payment", "PLN", ReprintDriver::None},
        {"none", "Topup", "XL", ReprintDriver::None},
        {"Sukses", "payment", "PLN", ReprintDriver::None},
        {"Sukses", "Data", "PLN", ReprintDriver::None},
        {"Sukses", "Payment", "DEV2", ReprintDriver::Prepaid},
        {"Sukses", "Payment", "PREPAID", ReprintDriver::Prepaid},
        {"Sukses", "Payment", "PPLN", ReprintDriver::Prepaid},
        {"Sukses", "Payment", "PLN", ReprintDriver::Postpaid},
        {"Sukses", "Payment", "PLN1", ReprintDriver::None},
        {"Sukses", "Payment", "TEL", ReprintDriver::TelWomOto},
        {"Sukses", "Payment", "WOM", ReprintDriver::TelWomOto},
        {"Sukses", "Payment", "OTO", ReprintDriver::TelWomOto},
        {"Sukses", "Payment", "DEV", ReprintDriver::Pgn},
        {"Sukses", "Payment", "PGN", ReprintDriver::Pgn},
        {"Sukses", "Payment", "NPLN", ReprintDriver::Npln},
        {"Sukses", "Payment", "SUF", ReprintDriver::Suf},
        {"Sukses", "Payment", "ADR", ReprintDriver::Adr},
        {"Sukses", "Payment", "OTMT", ReprintDriver::CardBillVehicle},
        {"Sukses", "Payment", "BIIF", ReprintDriver::CardBillVehicle},
        {"Sukses", "Payment", "KANZ", ReprintDriver::CardBillKta},
        {"Sukses", "Payment", "KCBE", ReprintDriver::CardBillKta},
        {"Sukses", "Payment", "kanz", ReprintDriver::None},
        {"Sukses", "Payment", "XYZ", ReprintDriver::None},
    };
    // The label carries all three inputs, since many cases share a status and type and the driver
    // value alone would not tell which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(reprintDriverFor(c.status, c.type, c.code), c.driver) << c.status << "/" << c.type << "/" << c.code;
}

// Runs the whole path for seven payments, one per driver, under several switch settings. The
// recorders draw nothing, so a logo found on the page was drawn outside the layout, and its
// position can be checked here.
TEST_F(ReprintDriversTest, EachDriverFindsItsRowAndChoosesItsLayout)
{
    logPayment("1", "PLN");
    logPayment("2", "TEL");
    // Messages for this table, PGN and NPLN separate their parts with "|"; the two MULTIBILL
    // messages below use ";".
    detailRow("tblAddDataTrxSYB", "2", "0002HEADER|line one|line two|", "BII");
    logPayment("3", "DEV");
    detailRow("tblAddDataTrxPGN", "3", "02GAS|a|b|");
    logPayment("4", "NPLN");
    detailRow("tblAddDataTrxNPLN", "4", "01NPLN|a|");
    logPayment("5", "SUF");
    // SUF and ADR payments share this table, so their rows are told apart by their keys and not by
    // where they are stored.
    detailRow("tblAddDataTrxMULTIBILL", "5", "SUZUKI;a;b", "BRI");
    logPayment("6", "ADR");
    detailRow("tblAddDataTrxMULTIBILL", "6", "03ADIRA;a;b", "BRI");
    logPayment("7", "PPLN");
    // The insert names no columns, so the five values must follow the table's own column order.
    exec("Kavradb.db", "INSERT INTO tblAddDataTrxPPLN VALUES ('7', ?, '53007', 'REF7', ?)", {kTime, prepaidAnswer()});

    // The same switches do not mean the same for every driver. With menurun, default1 and
    // printer1, PGN prints a stacked page and ADR its second two-copy page, while postpaid goes to
    // the wide LPT form. When several printers are on, printer1 wins over printer2 for postpaid
    // and over printer3 for TEL. Prepaid needs no orientation: printer2 alone is enough.
    const struct
    {
        const char* logId;
        // Names of the switches that are True; the rest are written as False. Their order here has
        // no effect, because setSwitches writes them in its own fixed order.
        QStringList switches;
        QStringList layouts;
        QStringList logos;
    } cases[] = {
        {"1", {"mendatar", "default1", "printer2"}, {"printPostpaidReceiptCopyPageSide"}, {"LogoVOR46.bmp@161,41"}},
        {"1", {"mendatar", "default2", "printer2"}, {"printPostpaidReceiptCopyPageSide2"}, {"LogoVOR46.bmp@165,45"}},
        {"1", {"menurun", "default2", "printer2"}, {"printPostpaidReceiptCopyPageStacked2"}, {"LogoVOR46.bmp@61,115"}},
        {"1", {"mendatar", "default1", "printer3"}, {"printPostpaidReceiptCopyLptNarrow"}, {}},
        {"1", {"menurun", "default1", "printer1", "printer2"}, {"printPostpaidReceiptCopyLptWide"}, {}},
        {"2", {"mendatar", "default1", "printer2"}, {"printTelWomOtoReceiptCopyPageSide"}, {"logo_bii_v1MayBank.bmp@5,3"}},
        {"2", {"mendatar", "default1", "printer1", "printer3"}, {"printTelWomOtoReceiptCopyLptWide"}, {}},
        {"3", {"menurun", "default1", "printer1"}, {"printPgnReceiptCopyPageStacked"}, {"LogoVOR46-PGN.bmp@5,2"}},
        {"4", {"mendatar", "default1", "printer3"}, {"printNplnReceiptCopyLptNarrow"}, {}},
        {"4", {"mendatar", "default1", "printer2"}, {"printNplnReceiptCopyPageSide"}, {"LogoVOR46.bmp@5,2"}},
        {"5", {"mendatar", "default2", "printer2"}, {"printSufReceiptCopyPageTwoCopies"}, {}},
        {"5", {"mendatar", "default1", "printer3"}, {"printSufReceiptCopyLpt"}, {}},
        {"6", {"mendatar", "default1", "printer2"}, {"printAdrReceiptCopyPageTwoCopies"}, {"logo_bri01.jpg@5,5"}},
        {"6", {"menurun", "default1", "printer1"}, {"printAdrReceiptCopyPageTwoCopies2"}, {}},
        {"7", {"menurun", "default2", "printer3"}, {"printPrepaidReceiptCopyLptNarrow"}, {}},
        {"7", {"printer2"}, {"printPrepaidReceiptCopyPage"}, {"LogoVOR46.bmp@5,5"}},
    };
    for (const auto& c : cases) {
        // All cases run in one fixture, so names and pictures of the previous case must go before
        // the next reprint, or the exact comparisons below would see both.
        printed.clear();
        receipts().page.clear();
        setSwitches(c.switches);
        reprintListRow(listRow(c.logId));
        const std::string label = std::string(c.logId) + " " + c.switches.join(',').toStdString();
        EXPECT_EQ(printed, c.layouts) << label;
        EXPECT_EQ(logosDrawn(), c.logos) << label;
        // Boxes and the error log are not cleared between cases. One unexpected box therefore
        // makes the later cases fail too, and the first failing label is the one to look at.
        EXPECT_EQ(receipts().dialogs.boxes().size(), 0) << label;
        EXPECT_FALSE(errorLogWritten()) << label;
    }
}

// Checks the handover between driver and layout. Layouts that take no arguments read what to print
// from shared records, so each field here must be set by the time the layout is called.
TEST_F(ReprintDriversTest, DriversLeaveTheirRowsFieldsForTheLayout)
{
    setSwitches({"mendatar", "default1", "printer1"});
    logPayment("2", "TEL");
    detailRow("tblAddDataTrxSYB", "2", "0002HEADER|line one|line two|", "BII");
    reprintListRow(listRow("2"));
    
    // The message "0002HEADER|line one|line two|" leaves a count of 2. The header is not counted,
    // and the body lines start at index 1.
    EXPECT_EQ(MainReceiptRecords::window().messageReceipt.lineCountTelWomOto, 2);
    EXPECT_EQ(MainReceiptRecords::window().messageReceipt.bankName, "BII");
    EXPECT_EQ(GatewayMessageLines::instance().messageLines[1], "line one");
    EXPECT_EQ(GatewayMessageLines::instance().messageLines[2], "line two");
    // The message ends with a separator; it must not produce a third line.
    EXPECT_EQ(GatewayMessageLines::instance().messageLines[3], "");
    EXPECT_EQ(MainReceiptRecords::row().storedLogId, "2");
    // The footer shows the time of the stored payment, not of the reprint: 2026-01-15 10:20:30
    // becomes 15-Jan-26 and 10:20:30.
    EXPECT_EQ(MainReceiptRecords::window().footer.footerDate, "15-Jan-26");
    EXPECT_EQ(MainReceiptRecords::window().footer.footerTime, "10:20:30");
    EXPECT_EQ(MainReceiptRecords::window().footer.terminalId, "T0001");

    logPayment("7", "PPLN");
    exec("Kavradb.db", "INSERT INTO tblAddDataTrxPPLN VALUES ('7', ?, '53007', 'REF7', ?)", {kTime, prepaidAnswer()});
    reprintListRow(listRow("7"));
    EXPECT_EQ(GatewayExchange::instance().amountToPay, 20000.0);
    // For a payment the log's destination column holds the admin fee, which is why logPayment
    // stores "1600" there. The amount to pay comes from the amount column.
    EXPECT_EQ(GatewayExchange::instance().adminFee, 1600);
    EXPECT_EQ(MainReceiptRecords::row().storedLogId, "7");
    EXPECT_EQ(MainReceiptRecords::row().storedDateTime, kTime);
    // These three values are cut from the stored answer by position, so they fail if an offset
    // shifts by even one character.
    EXPECT_EQ(PrepaidTokenRecord::instance().meterNumber, "12345678901");
    EXPECT_EQ(PrepaidTokenRecord::instance().tokenNumber, "11112222333344445555");
    EXPECT_EQ(PrepaidTokenRecord::instance().infoText, "Info");
    // The raw answer is kept whole beside the fields cut from it.
    EXPECT_EQ(GatewayExchange::instance().paymentAdditionalData, prepaidAnswer());
}

// A row that no driver accepts is passed over in silence: no copy, no box, no error log. That
// differs from a row whose driver runs but finds no data, which tells the operator.
TEST_F(ReprintDriversTest, NothingForAFailedRowAnUnknownCodeOrAnEmptyList)
{
    setSwitches({"mendatar", "default1", "printer1"});
    // logPayment stores the PLN detail row for this payment too, so its status alone keeps it from
    // printing.
    logPayment("1", "PLN", kTime, "Gagal");
    logPayment("2", "XYZ");
    for (const char* id : {"1", "2"})
        reprintListRow(listRow(id));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(receipts().dialogs.boxes().isEmpty());
    EXPECT_FALSE(errorLogWritten());
}

// A missing detail row gives one message per reprint and no copy. With two rows under the same
// keys, one copy is printed and it takes the row stored first.
TEST_F(ReprintDriversTest, MissingOrDoubledDetailRows)
{
    setSwitches({"mendatar", "default1", "printer1"});
    logPayment("2", "TEL");
    logPayment("7", "PPLN");
    reprintListRow(listRow("2"));
    reprintListRow(listRow("7"));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(receipts().dialogs.texts(), QStringList({"Data tidak ditemukan", "Data tidak ditemukan"}));

    // Both rows carry the same time, customer and reference, so nothing in these keys can prefer
    // one of them.
    detailRow("tblAddDataTrxSYB", "2", "0001FIRST|one|", "VOR");
    detailRow("tblAddDataTrxSYB", "2", "0001SECOND|two|", "VOR");
    reprintListRow(listRow("2"));
    EXPECT_EQ(printed, QStringList({"printTelWomOtoReceiptCopyLptWide"}));
    EXPECT_EQ(GatewayMessageLines::instance().messageLines[1], "one");
}

TEST_F(ReprintDriversTest, KeysFromTheListAreComparedExactly)
{
    setSwitches({"mendatar", "default1", "printer1"});
    // Read as patterns, R_1 would match RX1 and 5% would match 5399. Compared as plain text,
    // neither matches, so the lookup must come back empty.
    insertLog({.logId = "1", .time = kTime, .type = "Payment", .product = "TEL", .referenceNo = "R_1", .customerId = "5%"});
    // A detail row that the list's texts would match if "_" and "%" were wildcards.
    exec("Kavradb.db", "INSERT INTO tblAddDataTrxSYB (LogID, Tanggal_Transaksi, customer_ID, referenceNo, messageTrx,"
                       " messageTrx2) VALUES ('9', ?, '5399', 'RX1', '0001OTHER|x|', 'VOR')", {kTime});
    reprintListRow(listRow("1"));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(receipts().dialogs.texts(), QStringList({"Data tidak ditemukan"}));
}

TEST_F(ReprintDriversTest, AStoredTimeThatIsNoDateIsLoggedAndPrintsNothing)
{
    setSwitches({"mendatar", "default1", "printer1"});
    logPayment("1", "PLN");
    std::optional<TransactionRow> row = listRow("1");
    // Only the row handed to the reprint is changed; the log keeps its valid time. Month 13 cannot
    // be parsed, so the reprint has to stop before a layout runs.
    row->time = QStringLiteral("2026-13-15 10:20:30");
    reprintListRow(row);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(errorLogWritten());
    EXPECT_TRUE(receipts().dialogs.texts().last().endsWith("errorLog.txt, Error log telah dibuat"));
}

TEST_F(ReprintDriversTest, NoSelectedLineIsLoggedAndPrintsNothing)
{
    setSwitches({"mendatar", "default1", "printer1"});
    // A printable payment is in the log, so a copy would show up here if some row were taken in
    // place of the missing selection.
    logPayment("1", "PLN");
    reprintListRow(std::nullopt);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(errorLogWritten());
    EXPECT_TRUE(receipts().dialogs.texts().last().endsWith("errorLog.txt, Error log telah dibuat"));
}

// GatewayExchange outlives a single reprint, so an amount left by an earlier sale could end up on
// this copy. The driver must clear it before the log row is looked up.
TEST_F(ReprintDriversTest, APrepaidLogRowThatIsMissingPrintsNoCopyOfAnEarlierSale)
{
    setSwitches({"printer1"});
    logPayment("7", "PPLN");
    exec("Kavradb.db", "INSERT INTO tblAddDataTrxPPLN VALUES ('7', ?, '53007', 'REF7', ?)", {kTime, prepaidAnswer()});
    // Stands for the earlier sale. Without this value the check for 0 below could pass on an
    // amount that was never set.
    GatewayExchange::instance().amountToPay = 99999;
    std::optional<TransactionRow> row = listRow("7");
    row->referenceNo = QStringLiteral("OTHER"); // the log row is not found by this reference
    reprintListRow(row);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(GatewayExchange::instance().amountToPay, 0.0);
    EXPECT_TRUE(errorLogWritten());
}

// Drivers differ when no layout fits the switches. Postpaid reports the missing format in both
// cases tried. TEL reports it for mendatar with default2 and printer3, but with menurun and
// printer3, or with no printer at all, it stays silent and still runs its closing steps.
TEST_F(ReprintDriversTest, SwitchesWithoutALayoutSayTheFormatIsMissing)
{
    logPayment("1", "PLN");
    logPayment("2", "TEL");
    detailRow("tblAddDataTrxSYB", "2", "0001H|a|", "VOR");
    bool pinCleared = false;
    // The callback holds a reference to the local pinCleared and is stored in a process-wide
    // object, which shows whether the driver reached its closing steps.
    ReprintWindowLinks::instance().clearPinRequest = [&] { pinCleared = true; };
    const struct
    {
        const char* logId;
        QStringList switches;
        bool formatMessage;
        bool closingSteps;
    } cases[] = {
        {"1", {"menurun", "default1", "printer3"}, true, false},
        {"1", {"mendatar", "default1"}, true, false},
        {"2", {"mendatar", "default2", "printer3"}, true, false},
        {"2", {"menurun", "default1", "printer3"}, false, true},
        {"2", {"mendatar", "default1"}, false, true},
    };
    for (const auto& c : cases) {
        receipts().dialogs.clear();
        pinCleared = false;
        setSwitches(c.switches);
        reprintListRow(listRow(c.logId));
        const QStringList expected = c.formatMessage ? QStringList{"Format cetak Struk tidak ditemukan"} : QStringList{};
        EXPECT_EQ(receipts().dialogs.texts(), expected) << c.logId << " " << c.switches.join(',').toStdString();
        EXPECT_EQ(pinCleared, c.closingSteps) << c.logId << " " << c.switches.join(',').toStdString();
    }
    EXPECT_TRUE(printed.isEmpty());
    // The fixture's TearDown does not reset this link, so it is emptied here before pinCleared
    // goes out of scope. The checks above are EXPECT and not ASSERT; an early return would leave a
    // callback pointing at a dead variable.
    ReprintWindowLinks::instance().clearPinRequest = {};
}

// Card bills need no detail row, and OTMT and KANZ share one page layout. What differs is the
// caption left in GatewayExchange and the box shown for KTA.
TEST_F(ReprintDriversTest, CardBillsTakeTheirCaptionAndKtaAsksFirst)
{
    insertLog({.logId = "1", .time = kTime, .type = "Payment", .product = "OTMT", .referenceNo = "R1", .customerId = "C1"});
    insertLog({.logId = "2", .time = kTime, .type = "Payment", .product = "KANZ", .referenceNo = "R2", .customerId = "C2"});
    reprintListRow(listRow("1"));
    // Has to be checked before the second reprint, because the box of the KTA payment is added to
    // the same list.
    EXPECT_TRUE(receipts().dialogs.boxes().isEmpty());
    EXPECT_EQ(GatewayExchange::instance().productCaption, "Cicilan Kendaraan-OTO KARSA DANA");
    reprintListRow(listRow("2"));
    EXPECT_EQ(receipts().dialogs.texts(), QStringList({"cetak Struk : KTA ANZ"}));
    EXPECT_EQ(GatewayExchange::instance().productCaption, "KTA-ANZ");
    EXPECT_EQ(printed, QStringList({"printCardBillReceiptCopyPage", "printCardBillReceiptCopyPage"}));
}

// The two payments share customer and product, and RX1 is the beginning of RX10. A search by
// customer alone, or by the start of the reference, could return the 900000 payment in place of
// the 150000 one.
TEST_F(ReprintDriversTest, ACardBillCopyPrintsTheChosenPaymentAndNoOtherOfItsCustomer)
{
    insertLog({.logId = "1", .time = "2026-01-15 09:00:00", .type = "Payment", .product = "OTMT", .amount = "900000",
               .referenceNo = "RX10", .customerId = "C1"});
    insertLog({.logId = "2", .time = "2026-01-15 09:05:00", .type = "Payment", .product = "OTMT", .amount = "150000",
               .referenceNo = "RX1", .customerId = "C1"});
    // The row is read while it is still in the log, since listRow could not find it after the
    // delete below. Using it again then imitates a list that is older than the log.
    const std::optional<TransactionRow> second = listRow("2");
    reprintListRow(second);
    ASSERT_EQ(printed, QStringList{"printCardBillReceiptCopyPage"});
    // The driver leaves the log row it found in the shared record set, so the current record there
    // shows which payment was chosen.
    const ResultSet& current = SharedDatabase::instance().dbRecordset;
    EXPECT_EQ(current.text("referenceNo"), "RX1");
    EXPECT_EQ(current.text("amount"), "150000");

    // The row is gone from the log: nothing is printed, and the operator is told.
    exec("Kavradb.db", "DELETE FROM tblTransactionLog WHERE LogID = '2'");
    printed.clear();
    reprintListRow(second);
    EXPECT_TRUE(printed.isEmpty());
    // value(0) gives an empty string when no box was shown, so the check fails cleanly where
    // first() would need a non-empty list.
    EXPECT_EQ(receipts().dialogs.texts().value(0), LogRowNotFoundMessage);
}

// The four months are those whose short names differ from English: Mei, Ags, Okt and Des against
// May, Aug, Oct and Dec. The January dates in the other tests would not notice a footer written
// with English names.
TEST_F(ReprintDriversTest, AMessageCopysTraceDateNamesItsMonthAsEveryReceiptDoes)
{
    setSwitches({"mendatar", "default1", "printer1"});
    const struct
    {
        const char* time;
        const char* footerDate;
    } cases[] = {
        {"2026-05-04 10:20:30", "04-Mei-26"},
        {"2026-08-17 10:20:30", "17-Ags-26"},
        {"2026-10-28 10:20:30", "28-Okt-26"},
        {"2026-12-17 10:20:30", "17-Des-26"},
    };
    int logId = 10;
    for (const auto& c : cases) {
        // The counter is raised before use, so the cases get the IDs 11 to 14 and each has its own
        // keys.
        const QString id = QString::number(++logId);
        logPayment(id, "TEL", c.time);
        // detailRow would store kTime, so the row is inserted here with the time of the case, in
        // agreement with its log row.
        exec("Kavradb.db",
             "INSERT INTO tblAddDataTrxSYB (LogID, Tanggal_Transaksi, customer_ID, referenceNo, messageTrx, messageTrx2)"
             " VALUES (?, ?, ?, ?, '0001TELKOM|', 'BII')",
             {id, c.time, "5300" + id, "REF" + id});
        reprintListRow(listRow(id));
        EXPECT_EQ(MainReceiptRecords::window().footer.footerDate, c.footerDate) << c.time;
    }
}

TEST_F(ReprintDriversTest, ACodeWithoutItsCatalogueRowIsLoggedWithoutAnyCopy)
{
    // The log row stays valid; only the entry for its code in the payment catalogue is removed.
    exec("KavraPayment.db", "DELETE FROM tblTypePayment WHERE typeCode = 'KANZ'");
    insertLog({.logId = "2", .time = kTime, .type = "Payment", .product = "KANZ"});
    reprintListRow(listRow("2"));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(errorLogWritten());
    // Exactly one box, the error notice. The box that a KTA reprint otherwise shows first must not
    // appear when the code cannot be resolved.
    EXPECT_EQ(receipts().dialogs.texts().size(), 1);
    EXPECT_TRUE(receipts().dialogs.texts().first().endsWith("errorLog.txt, Error log telah dibuat"));
}

TEST_F(ReprintDriversTest, ACopyFormNotYetInstalledIsToldAndLogged)
{
    setSwitches({"mendatar", "default1", "printer1"});
    logPayment("1", "PLN");
    // Emptying the members imitates forms that were never installed. TearDown replaces both
    // objects as a whole, so nothing has to be restored here.
    ReprintLayouts::instance().printPostpaidReceiptCopyLptWide = {};
    TopupReceiptLinks::instance().reprintTopupReceipt = {};
    insertLog({.logId = "3", .time = kTime, .type = "Topup", .product = "XL"});
    for (const char* id : {"1", "3"})
        reprintListRow(listRow(id));
    const QStringList texts = receipts().dialogs.texts();
    // Each of the two reprints shows two boxes, so the form messages are at 0 and 2. ASSERT stops
    // the test before a shorter list could be indexed out of range.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], "Bentuk cetak ulang struk ini belum tersedia (printPostpaidReceiptCopyLptWide)");
    EXPECT_EQ(texts[2], "Bentuk cetak ulang struk ini belum tersedia (reprintTopupReceipt)");
    EXPECT_TRUE(errorLogWritten());
    EXPECT_TRUE(printed.isEmpty());
}

// Printing a copy must not count as a new transaction: the log rows and the trace number stay as
// they were.
TEST_F(ReprintDriversTest, AReprintChangesNothingStored)
{
    setSwitches({"mendatar", "default1", "printer1"});
    // The leading space is deliberate test data: the value must come back exactly as written,
    // neither advanced nor trimmed and written again.
    writeClientValue("", "TraceNumber", " 41");
    logPayment("1", "PLN");
    logPayment("2", "TEL");
    detailRow("tblAddDataTrxSYB", "2", "0001H|a|", "VOR");
    // Joins ID, status and time of the log rows into one text, so an added, removed or altered row
    // shows in a single comparison. Other columns are not covered.
    const QString before = scalar("Kavradb.db", "SELECT group_concat(LogID || status || Tanggal_Transaksi) FROM tblTransactionLog");
    for (const char* id : {"1", "2"})
        reprintListRow(listRow(id));
    // Without two printed copies the unchanged log below would prove nothing, as the drivers might
    // not have run.
    EXPECT_EQ(printed.size(), 2);
    EXPECT_EQ(scalar("Kavradb.db", "SELECT group_concat(LogID || status || Tanggal_Transaksi) FROM tblTransactionLog"), before);
    EXPECT_EQ(readClientValue("", "TraceNumber"), " 41");
}

TEST_F(ReprintDriversTest, TheInstalledCopyLayoutsPrintWhatTheDriversLeft)
{
    // Must come after SetUp, which installed the recorders; from here on the biller layouts draw
    // and print for real.
    installBillerReprintLayouts();
    logPayment("2", "TEL");
    detailRow("tblAddDataTrxSYB", "2", "0002HEADER TELKOM|line one|line two|", "VOR");
    setSwitches({"mendatar", "default1", "printer2"});
    reprintListRow(listRow("2"));
    const QStringList page = receipts().page.drawnTexts();
    EXPECT_TRUE(page.contains("line one")) << page.join('|').toStdString();
    EXPECT_TRUE(page.contains("line two"));
    // The footer line joins log ID, terminal, date and time as the driver left them. filter looks
    // for part of a text, whereas contains above needs the whole drawn text to be equal.
    EXPECT_TRUE(page.filter("2/T0001/15-Jan-26/10:20:30/PC-Kavra").size() > 0) << page.join('|').toStdString();
    // The bank text in the detail row selects the logo: VOR gives this one, where BII gave the
    // MayBank logo at the same place.
    EXPECT_EQ(logosDrawn().first(), "LogoVOR46.bmp@5,3");
    EXPECT_FALSE(errorLogWritten());

    logPayment("5", "SUF");
    detailRow("tblAddDataTrxMULTIBILL", "5", "SUZUKI FINANCE;angsuran 3;total 1.000.000", "VOR");
    setSwitches({"mendatar", "default1", "printer1"});
    reprintListRow(listRow("5"));
    const QByteArray lpt = receipts().lptBytes();
    EXPECT_TRUE(lpt.contains("angsuran 3"));
    EXPECT_TRUE(lpt.contains("total 1.000.000"));
    EXPECT_EQ(lpt.count("angsuran 3"), 2); // two copies, one below the other
}

// Both rows have the same time, type and product, so only the log ID separates them. Taking the
// wrong one would print 99,999 and 9.
TEST_F(ReprintDriversTest, StoredCopyWithTotalsTakesTheSelectedRowsOwnLogRow)
{
    // Two rows of the same second: the page prints the selected one's fee and total only.
    insertLog({.logId = "1", .time = kTime, .type = "Payment", .product = "TEL", .amount = "52500", .destination = "1600"});
    insertLog({.logId = "2", .time = kTime, .type = "Payment", .product = "TEL", .amount = "99999", .destination = "9"});
    writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("T0001"));
    ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    preview.previewLines[1] = "JUDUL";
    preview.previewLines[2] = "BARIS 2";
    preview.previewLines[3] = "BARIS 3";
    preview.previewLineCount = 3;
    printStoredReceiptCopyWithTotalsPage(*listRow("1"));
    const QStringList drawn = receipts().page.drawnTexts();
    // Each text appears twice because the page carries two copies. The fee is the destination
    // column, 1600.
    EXPECT_EQ(drawn.filter("ADMIN BANK").join('|'), "ADMIN BANK  :1,600|ADMIN BANK  :1,600");
    // The total is the logged amount as it stands, 52,500; the fee is not added to it.
    EXPECT_EQ(drawn.filter("TOTAL BAYAR").join('|'), "TOTAL BAYAR :52,500|TOTAL BAYAR :52,500");
    EXPECT_EQ(drawn.filter("/T0001/15-Jan-26/10:20:30/PC-Kavra").size(), 2);
    EXPECT_TRUE(drawn.filter("/T0001/").value(0).startsWith("1/"));
    const auto fee = receipts().page.findText("ADMIN BANK  :1,600");
    const auto line3 = receipts().page.findText("BARIS 3");
    // The fee line stands 5 mm below the last preview line, so its place follows the number of
    // preview lines. The tolerance of 0.06 mm leaves room for rounding to device units.
    EXPECT_NEAR(fee.yMm() - line3.yMm(), 5, 0.06);
    EXPECT_NEAR(receipts().page.findText("JUDUL").yMm(), 24, 0.06);

    // A row no longer in the log: nothing printed, the operator told.
    receipts().page.clear();
    // Copied before the delete, because listRow finds only rows that are still in the log.
    const TransactionRow gone = *listRow("2");
    exec(QStringLiteral("Kavradb.db"), QStringLiteral("DELETE FROM tblTransactionLog WHERE LogID = ?"), {QStringLiteral("2")});
    printStoredReceiptCopyWithTotalsPage(gone);
    EXPECT_TRUE(receipts().page.texts().isEmpty());
    EXPECT_EQ(receipts().dialogs.texts().last(), "data tidak ditemukan");
}
