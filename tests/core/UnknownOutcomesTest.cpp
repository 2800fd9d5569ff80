/*
 * Checks how a payment road learns that an earlier request for its key still has no known outcome,
 * and how that row is settled. earliestUnknownOutcome looks in tblTransactionLog for the oldest
 * such row; the row it gives is passed to settleUnknownOutcome, which writes an outcome only while
 * the stored status is still unknown. Depending on the road, the key is a customer number or a
 * destination. The last tests turn to the index behind the lookup: its use on a large log, its
 * making when a file is opened, and the lookup's work without it.
 */
#include "DatabaseFixture.h"

#include "core/UnknownOutcomes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>

// The fixture's clock stands on 2026-01-15; each road looks back to the first of last month.
class UnknownOutcomesTest : public DatabaseFixture
{
protected:
    static LogRow bill(const QString& logId, const QString& time, const QString& customer, const QString& status,
        const QString& product = QStringLiteral("PLN"))
    {
        // The reference is made from the LogID, so a stored REF81 shows that the row still has the
        // reference it was inserted with.
        return {.logId = logId, .time = time, .product = product, .amount = "162345", .referenceNo = "REF" + logId,
            .customerId = customer, .status = status};
    }
    static LogRow sale(const QString& logId, const QString& time, const QString& type, const QString& destination,
        const QString& status)
    {
        return {.logId = logId, .time = time, .type = type, .product = "XL10", .amount = "10000",
            .destination = destination, .status = status};
    }
    QString statusOf(const QString& logId)
    {
        return scalar("Kavradb.db", "SELECT status FROM tblTransactionLog WHERE LogID = ?", {logId});
    }
};

TEST_F(UnknownOutcomesTest, OnlyNoneAndSedangProsesAreUnknown)
{
    // The code in brackets does not matter: 61, 12002 and 12030 are all unknown. Gagal with a code
    // is a known failure, with or without the blank. Another case or a leading blank makes a
    // different status.
    const QList<std::pair<QString, bool>> cases = {
        {"none", true}, {"Sedang Proses (12002)", true}, {"Sedang Proses (12030)", true}, {"Sedang Proses (61)", true},
        {"Sukses", false}, {"Gagal", false}, {"Gagal(12029)", false}, {"Gagal (12029)", false}, {"", false},
        {"None", false}, {" none", false},
    };
    for (const auto& [status, unknown] : cases)
        EXPECT_EQ(isUnknownOutcomeStatus(status), unknown) << status.toStdString();
}

// The statements and isUnknownOutcomeStatus follow one rule: the texts the program writes, with
// their case. A row the check finds is one the roads treat as unknown, and only such a row is settled.
TEST_F(UnknownOutcomesTest, TheStatementsAndTheStatusRuleAgreeWhateverTheCase)
{
    const QStringList statuses = {"none", "None", "NONE", "Sedang Proses (61)", "sedang proses (61)",
        "SEDANG PROSES (12002)", "Sedang proses (161)", "Sedang Proses", "Sukses", "sukses", "Gagal"};
    for (const QString& status : statuses) {
        exec("Kavradb.db", "DELETE FROM tblTransactionLog");
        insertLog(bill("1", "2026-01-10 09:00:00", "512345678900", status));
        const bool unknown = isUnknownOutcomeStatus(status);
        const std::optional<UnknownOutcomeRow> found = earliestUnknownOutcome(OutcomeRoad::BillPanelPayment, "512345678900");
        EXPECT_EQ(found.has_value(), unknown) << status.toStdString();

        // Built by hand, because the check gives no row for a known status. The status member is
        // left unset, so the answer of settleUnknownOutcome has to come from the status stored in
        // the file.
        UnknownOutcomeRow row;
        row.rowId = scalar("Kavradb.db", "SELECT rowid FROM tblTransactionLog").toLongLong();
        row.logId = "1";
        row.requestTime = "2026-01-10 09:00:00";
        EXPECT_EQ(settleUnknownOutcome(row, "Tidak Diketahui"), unknown) << status.toStdString();
    }
}

TEST_F(UnknownOutcomesTest, EachRoadFindsItsEarliestUnknownRowOfItsKey)
{
    const QString customer = "512345678900";
    struct Case
    {
        const char* what;
        QList<LogRow> rows;
        OutcomeRoad road;
        QString key;
        QString found; // LogID, "" for nothing
    };
    // The clock's 2026-01-15 puts the start of the period at 2025-12-01 00:00:00: row 33 stands on
    // that second and counts, row 32 is one second older and does not. Rows 22 and 23 share the
    // earliest time, and 22, inserted first, wins. The customer number one digit short and the key
    // with _ check that neither a prefix nor a pattern matches. Type and product part the roads:
    // PPLN and DEV2 are token purchases, PLN and DEV are bills, Topup and Token rows belong to the
    // top-up family.
    const QList<Case> cases = {
        {"a bill payment that never got its answer", {bill("11", "2026-01-10 09:00:00", customer, "none")},
            OutcomeRoad::BillPanelPayment, customer, "11"},
        {"a bill payment whose answer timed out", {bill("12", "2026-01-10 09:00:00", customer, "Sedang Proses (12002)")},
            OutcomeRoad::BillPanelPayment, customer, "12"},
        {"a payment the gateway still processes", {bill("13", "2026-01-14 23:59:59", customer, "Sedang Proses (61)")},
            OutcomeRoad::CollectivePayment, customer, "13"},
        {"known outcomes stop nothing",
            {bill("14", "2026-01-10 09:00:00", customer, "Gagal"), bill("15", "2026-01-10 09:01:00", customer, "Gagal (12029)"),
                bill("16", "2026-01-10 09:02:00", customer, "Gagal(12029)"), bill("17", "2026-01-10 09:03:00", customer, "Sukses")},
            OutcomeRoad::BillPanelPayment, customer, ""},
        {"the earliest of several, whatever their insert order",
            {bill("21", "2026-01-12 08:00:00", customer, "none"), bill("22", "2026-01-03 08:00:00", customer, "Sedang Proses (12030)"),
                bill("23", "2026-01-03 08:00:00", customer, "none")},
            OutcomeRoad::BillPanelPayment, customer, "22"},
        {"one lost at last month's end still stops", {bill("31", "2025-12-31 23:59:59", customer, "none")},
            OutcomeRoad::CollectivePayment, customer, "31"},
        {"one of the month before last is out of the period", {bill("32", "2025-11-30 23:59:59", customer, "none")},
            OutcomeRoad::BillPanelPayment, customer, ""},
        {"the first second of the period counts", {bill("33", "2025-12-01 00:00:00", customer, "none")},
            OutcomeRoad::BillPanelPayment, customer, "33"},
        {"another customer whose id begins the same", {bill("41", "2026-01-10 09:00:00", "51234567890", "none")},
            OutcomeRoad::BillPanelPayment, customer, ""},
        {"a key is compared exactly, wildcards too", {bill("42", "2026-01-10 09:00:00", customer, "none")},
            OutcomeRoad::BillPanelPayment, "5123456789_0", ""},
        {"the collective window's payment stops the bill panel", {bill("43", "2026-01-10 09:00:00", customer, "none", "DEV")},
            OutcomeRoad::BillPanelPayment, customer, "43"},
        {"a token purchase is no bill", {bill("51", "2026-01-10 09:00:00", customer, "none", "PPLN")},
            OutcomeRoad::BillPanelPayment, customer, ""},
        {"the token purchase finds its own", {bill("52", "2026-01-10 09:00:00", "0" + customer, "Sedang Proses (161)", "PPLN")},
            OutcomeRoad::PrepaidTokenPurchase, "0" + customer, "52"},
        {"the token purchase of the second product", {bill("53", "2026-01-10 09:00:00", "1" + customer, "none", "DEV2")},
            OutcomeRoad::PrepaidTokenPurchase, "1" + customer, "53"},
        {"a bill is no token purchase", {bill("54", "2026-01-10 09:00:00", "0" + customer, "none")},
            OutcomeRoad::PrepaidTokenPurchase, "0" + customer, ""},
        {"a top-up by its destination", {sale("61", "2026-01-10 09:00:00", "Topup", "081234567890", "none")},
            OutcomeRoad::TopupFamily, "081234567890", "61"},
        {"an e-voucher by its destination", {sale("62", "2026-01-10 09:00:00", "Token", "081234567890", "Sedang Proses (12030)")},
            OutcomeRoad::TopupFamily, "081234567890", "62"},
        {"a top-up to another number", {sale("63", "2026-01-10 09:00:00", "Topup", "0812345678901", "none")},
            OutcomeRoad::TopupFamily, "081234567890", ""},
        {"a top-up is no bill, though the destination is the customer's number",
            {sale("64", "2026-01-10 09:00:00", "Topup", customer, "none")}, OutcomeRoad::BillPanelPayment, customer, ""},
        {"a bill is no top-up", {bill("65", "2026-01-10 09:00:00", customer, "none")}, OutcomeRoad::TopupFamily,
            customer, ""},
    };
    for (const Case& c : cases) {
        // Each case needs an empty log, since nearly all of them use the same customer number and
        // an older row would win.
        exec("Kavradb.db", "DELETE FROM tblTransactionLog");
        for (const LogRow& row : c.rows)
            insertLog(row);
        const std::optional<UnknownOutcomeRow> found = earliestUnknownOutcome(c.road, c.key);
        // A missing row becomes a null text, which equals the "" that stands for nothing in the
        // cases.
        EXPECT_EQ(found ? found->logId : QString(), c.found) << c.what;
    }
}

// A bill's key is the customer number and the product as its row was written: another product's
// row of the same customer is another bill's, in either window's road. One product's code compares
// without its outer blanks (the catalogue's code as one window keeps it and the other trims it),
// its case kept.
TEST_F(UnknownOutcomesTest, ABillRoadFindsOnlyTheRowsOfItsOwnProduct)
{
    const QString customer = "512345678900";
    struct Case
    {
        const char* what;
        QString written; // the row's ProductID
        QString asked;
        bool found;
    };
    // An empty product is a real question: it finds a row stored without a product and not the PLN
    // row. Leaving the argument out, as the test above does, is different and finds rows of PLN
    // and DEV alike.
    const QList<Case> cases = {
        {"the same product", "PLN", "PLN", true},
        {"another product of the same customer number", "PLN", "TEL", false},
        {"the other postpaid electricity code", "PLN", "DEV", false},
        {"a gas payment", "PGN", "PLN", false},
        {"the catalogue's code with its blanks", "TEL ", "TEL", true},
        {"asked with the blanks", "TEL", " TEL ", true},
        {"another case is another code", "tel", "TEL", false},
        {"no product", "PLN", "", false},
        {"a row without a product, asked without one", "", "", true},
    };
    // Both bill roads get the same cases, since a bill sent on one road has to be seen from the
    // other.
    for (const OutcomeRoad road : {OutcomeRoad::CollectivePayment, OutcomeRoad::BillPanelPayment}) {
        for (const Case& c : cases) {
            exec("Kavradb.db", "DELETE FROM tblTransactionLog");
            insertLog(bill("11", "2026-01-10 09:00:00", customer, "Sedang Proses (12030)", c.written));
            const std::optional<UnknownOutcomeRow> found = earliestUnknownOutcome(road, customer, c.asked);
            EXPECT_EQ(found.has_value(), c.found) << c.what;
            if (found) {
                EXPECT_EQ(found->productId, c.written) << "the row as written: " << c.what;
            }
        }
    }
}

TEST_F(UnknownOutcomesTest, TheRowCarriesWhatTheOperatorIsShown)
{
    insertLog(bill("71", "2026-01-10 09:00:00", "512345678900", "Sedang Proses (12002)", "TELKOM"));
    const std::optional<UnknownOutcomeRow> found = earliestUnknownOutcome(OutcomeRoad::BillPanelPayment, "512345678900");
    ASSERT_TRUE(found);
    // The row id tells this row from another with the same LogID and time, so settling needs a
    // real one.
    EXPECT_GT(found->rowId, 0);
    EXPECT_EQ(found->requestTime, "2026-01-10 09:00:00");
    EXPECT_EQ(found->type, "Payment");
    EXPECT_EQ(found->productId, "TELKOM");
    EXPECT_EQ(found->amount, "162345");
    EXPECT_EQ(found->referenceNo, "REF71");
    EXPECT_EQ(found->customerId, "512345678900");
    EXPECT_EQ(found->status, "Sedang Proses (12002)");
}

// Two payments of one second may carry one trace number: settling one never reaches the other,
// and an outcome written meanwhile is never replaced.
TEST_F(UnknownOutcomesTest, SettlingWritesOnlyThatRowWhileItIsUnknown)
{
    insertLog(bill("81", "2026-01-10 09:00:00", "512345678900", "none"));
    insertLog(bill("81", "2026-01-10 09:00:00", "512345678901", "none"));
    const std::optional<UnknownOutcomeRow> first = earliestUnknownOutcome(OutcomeRoad::BillPanelPayment, "512345678900");
    ASSERT_TRUE(first);
    EXPECT_TRUE(settleUnknownOutcome(*first, "Sukses", "RRN123"));
    EXPECT_EQ(scalar("Kavradb.db", "SELECT group_concat(customer_ID || ':' || status || ':' || referenceNo, '|') "
                                   "FROM tblTransactionLog ORDER BY rowid"),
        "512345678900:Sukses:RRN123|512345678901:none:REF81");
    EXPECT_FALSE(earliestUnknownOutcome(OutcomeRoad::BillPanelPayment, "512345678900"));

    // The copy in first still says none, because it was read before the settling. The status in
    // the file decides, so an outdated copy cannot turn Sukses into Gagal.
    EXPECT_FALSE(settleUnknownOutcome(*first, "Gagal")) << "a settled row keeps its outcome";
    EXPECT_EQ(statusOf("81"), "Sukses");

    const std::optional<UnknownOutcomeRow> second = earliestUnknownOutcome(OutcomeRoad::BillPanelPayment, "512345678901");
    ASSERT_TRUE(second);
    EXPECT_TRUE(settleUnknownOutcome(*second, "Gagal"));
    EXPECT_EQ(scalar("Kavradb.db", "SELECT referenceNo FROM tblTransactionLog WHERE customer_ID = '512345678901'"), "REF81")
        << "no reference given: the stored one stays";
}

TEST_F(UnknownOutcomesTest, AFailingDatabaseRisesToTheRoad)
{
    insertLog(bill("91", "2026-01-10 09:00:00", "512345678900", "none"));
    failDatabaseOperationAt(2);
    // The error has to come out as an exception: an empty optional would read as "no unknown
    // payment", and the road would go on as if nothing were open.
    EXPECT_THROW(earliestUnknownOutcome(OutcomeRoad::BillPanelPayment, "512345678900"), std::exception);
    failDatabaseOperationAt(0);
}

namespace {

// The details of the plan SQLite makes for the check's statement on the shared connection.
QString planOf(const UnknownOutcomeQuery& query)
{
    openKavraDb();
    // Explains the lookup's own SQL with its own values, so the plan checks follow a change to the
    // query.
    ResultSet& plan = openRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + query.sql, query.values);
    QStringList details;
    // EXPLAIN QUERY PLAN returns four columns; the readable detail is the last, at index 3.
    for (int row = 0; row < plan.rowCount(); ++row)
        details << plan.cell(row, 3).toString();
    return details.join(QLatin1Char('|'));
}

const QList<OutcomeRoad> kRoads = {OutcomeRoad::CollectivePayment, OutcomeRoad::BillPanelPayment,
    OutcomeRoad::PrepaidTokenPurchase, OutcomeRoad::TopupFamily};

} // namespace

// A shop's log of 1,000,000 rows, about 1,000 a day, a few of them of unknown outcome: the check
// walks the index of those few rows in their order, with and without the statistics ANALYZE keeps.
TEST_F(UnknownOutcomesTest, OnALargeLogTheCheckReadsOnlyTheRowsOfUnknownOutcome)
{
    // Row i lies 999 - i / 1000 days before 2026-01-15 and (i % 1000) * 86 seconds into its day;
    // the last row of a day is at 999 * 86 = 85914 seconds, still before midnight at 86400. The
    // status is none for i = 1000, 251000, 501000 and 751000. The newest of these is 999 - 751 =
    // 248 days back, long before the period the roads look at.
    exec("Kavradb.db",
        "INSERT INTO tblTransactionLog WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "SELECT i % 9999 + 1, datetime('2026-01-15', '-' || (999 - i / 1000) || ' days', '+' || ((i % 1000) * 86) || ' seconds'), "
        "CASE i % 3 WHEN 0 THEN 'Topup' WHEN 1 THEN 'Payment' ELSE 'Token' END, "
        "CASE i % 3 WHEN 0 THEN 'XL10' WHEN 1 THEN CASE i % 2 WHEN 0 THEN 'PLN' ELSE 'PPLN' END ELSE 'DIVO10' END, "
        "'10000', '0812' || (i % 50000), 'none', 'SN' || i, 'REF' || i, '5123' || (i % 80000), "
        "CASE WHEN i % 250000 = 1000 THEN 'none' WHEN i % 97 = 0 THEN 'Gagal' ELSE 'Sukses' END, "
        "'0', '0', 'STAFF1', 'T0001' FROM n");
    // The numbers in the bulk rows are not padded with zeros (i = 7 gives 51237), so 512300007 and
    // 081200008 occur in none of them. Whatever is found under these keys is one of these two
    // rows, although the bulk rows use the LogIDs 7 and 8 too.
    insertLog(bill("7", "2026-01-14 10:00:00", "512300007", "Sedang Proses (12002)"));
    insertLog(sale("8", "2026-01-14 11:00:00", "Topup", "081200008", "none"));

    for (const bool analyzed : {false, true}) {
        if (analyzed) {
            // SQLite reads the statistics when it loads a file's schema. Closing first makes the
            // next plan come from a newly opened file; otherwise the second round could repeat the
            // plans of the first.
            closeDatabaseFiles();
            exec("Kavradb.db", "ANALYZE");
        }
        for (const OutcomeRoad road : kRoads) {
            for (const QString& product : {QString(), QStringLiteral("PLN")}) {
                const QString plan =
                    planOf(unknownOutcomeQuery(road, "512300007", QDateTime(QDate(2026, 1, 15), QTime(9, 0)), product));
                // A scan or another index would still give the right rows, only slowly, so the
                // plan's text is checked and no time is measured.
                EXPECT_TRUE(plan.contains("USING INDEX " + unknownOutcomeIndexName())) << plan.toStdString();
                EXPECT_FALSE(plan.contains("TEMP B-TREE")) << "the index gives the earliest first: " << plan.toStdString();
            }
        }
        // From here to the end of the loop body, bill is this variable and hides the fixture's
        // helper of the same name.
        const std::optional<UnknownOutcomeRow> bill =
            earliestUnknownOutcome(OutcomeRoad::BillPanelPayment, "512300007", QStringLiteral("PLN"));
        EXPECT_EQ(bill ? bill->logId : QString(), "7");
        const std::optional<UnknownOutcomeRow> topup = earliestUnknownOutcome(OutcomeRoad::TopupFamily, "081200008");
        EXPECT_EQ(topup ? topup->logId : QString(), "8");
    }
}

// A file made before the index gets it at its opening, defined as a new file's; the rest of its
// schema stays as it was.
TEST_F(UnknownOutcomesTest, AnExistingLogGetsTheIndexAtItsOpening)
{
    // Sorted by name, so an index made again does not change the text by its new place in
    // sqlite_master. The SQL of an entry is part of the text, so an index of the same name with
    // other columns would show.
    const QString schemaSql = "SELECT group_concat(type || ' ' || name || ': ' || sql, '\n') FROM "
                              "(SELECT * FROM sqlite_master ORDER BY name)";
    const QString delivered = scalar("Kavradb.db", schemaSql);
    ASSERT_TRUE(delivered.contains(unknownOutcomeIndexName()));
    exec("Kavradb.db", "DROP INDEX " + unknownOutcomeIndexName());
    insertLog(bill("1", "2026-01-10 09:00:00", "512345678900", "none"));
    // The index is made at a file's opening, so the open connection has to go before the check
    // below.
    closeDatabaseFiles();

    EXPECT_TRUE(earliestUnknownOutcome(OutcomeRoad::BillPanelPayment, "512345678900"));
    EXPECT_EQ(scalar("Kavradb.db", schemaSql), delivered);
}

// A file that cannot take the index now opens all the same and the check answers from it; a busy
// file is waited for as long as any statement waits, and the connection keeps its busy time for the
// program's own writes. The next opening of a file that can take it makes it.
TEST_F(UnknownOutcomesTest, AFileThatCannotTakeTheIndexOpensWithoutIt)
{
    const QString hasIndex = "SELECT count(*) FROM sqlite_master WHERE name = '" + unknownOutcomeIndexName() + "'";
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only file" : "another program writing");
        exec("Kavradb.db", "DELETE FROM tblTransactionLog");
        exec("Kavradb.db", "DROP INDEX IF EXISTS " + unknownOutcomeIndexName());
        insertLog(bill("1", "2026-01-10 09:00:00", "512345678900", "none"));
        closeDatabaseFiles();

        // A second connection under its own name plays the other program; SQLite's locks hold
        // between connections of one process too.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other_program");
        other.setDatabaseName(dbPath("Kavradb.db"));
        QFile file(dbPath("Kavradb.db"));
        if (readOnly) {
            // A file whose format is newer for writing than this SQLite's is read-only to it.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // Byte 18 of an SQLite file is its write version; 3 is above the values SQLite knows,
            // 1 and 2, so it will read the file but not write it.
            file.seek(18);
            file.write("\x03");
            file.close();
        } else {
            // In WAL mode reading goes on while another connection holds the write lock, so the
            // check can answer from the busy file.
            exec("Kavradb.db", "PRAGMA journal_mode=WAL");
            ASSERT_TRUE(other.open());
            // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for a first write,
            // and none follows here.
            ASSERT_TRUE(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
        }

        // Making the index fails in both rounds, and that failure must not reach whoever opens the
        // file.
        EXPECT_NO_THROW(openKavraDb());
        const std::optional<UnknownOutcomeRow> found = earliestUnknownOutcome(OutcomeRoad::BillPanelPayment, "512345678900");
        EXPECT_EQ(found ? found->logId : QString(), "1");
        EXPECT_EQ(scalar("Kavradb.db", hasIndex), "0");
        if (!readOnly) {
            QElapsedTimer waited;
            waited.start();
            // This same thread holds the lock, so it cannot go away during the wait: the write
            // uses up its busy time and then throws. An end before 900 ms would mean that the
            // opening left a shorter wait on the connection.
            EXPECT_THROW(settleUnknownOutcome(*found, "Sukses"), std::exception);
            EXPECT_GE(waited.elapsed(), 900) << "a write still waits its busy time";
            QSqlQuery(other).exec("ROLLBACK");
        } else {
            closeDatabaseFiles();
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.seek(18);
            // Puts the write version back so the next opening can write. The order of the rounds
            // matters: WAL mode sets this byte and the read version after it to 2 and stays in the
            // file, so a read-only round coming second would leave the two at odds.
            file.write("\x01");
            file.close();
        }
        other.close();
        // Qt wants no handle left when a connection is removed, and other still is one, so it is
        // emptied first.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other_program");

        closeDatabaseFiles();
        // With the hindrance gone, opening alone makes the index, without a lookup being asked
        // for.
        openKavraDb();
        EXPECT_EQ(scalar("Kavradb.db", hasIndex), "1");
    }
}
