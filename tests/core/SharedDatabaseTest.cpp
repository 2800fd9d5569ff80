/*
 * Exercises the shared SQLite layer against real database files: opening, reading, writing,
 * transactions, added tables, locks and files that change on disk. An opening call chooses the
 * file, and the statements after it name no file and work on the one opened last, so a routine has
 * to open before it queries. The fixture's scalar and exec name their file instead and serve to
 * look at it, or change it, from outside the shared connection. Where a test alters a file's
 * structure from outside, it calls SharedDatabase::reset() first, so that the next opening starts
 * afresh.
 */
#include "DatabaseFixture.h"

#include "core/KavraError.h"
#include "support/OtherWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include <stdexcept>

using SharedDatabaseTest = DatabaseFixture;

// LogID carries no uniqueness rule. The two rows share '17' and differ in their day, 2026-03-01
// for i = 0 and 2026-03-02 for i = 1; a repeated id must add a row, not replace one or fail.
TEST_F(SharedDatabaseTest, RepeatedLogIdInsertKeepsBothRows)
{
    openKavraDb();
    for (int i = 0; i < 2; ++i) {
        SharedTransaction transaction;
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                         {"17", QString("2026-03-0%1 10:00:00").arg(i + 1), "Topup", "XL", "10000", "0817", "none",
                          "none", "none", "none", "none", "0", "0", "S", "T"});
        transaction.commit();
    }
    EXPECT_EQ(scalar("Kavradb.db", "SELECT count(*) FROM tblTransactionLog WHERE LogID = '17'"), "2");
}

TEST_F(SharedDatabaseTest, UpdateByRequestTimeTouchesExactlyThatText)
{
    // The status is given because insertLog otherwise writes 'Sukses', as the next test shows, and
    // the rows would then look updated before the update ran.
    insertLog({.logId = "1", .time = "2026-03-01 10:00:00", .status = "none"});
    insertLog({.logId = "2", .time = "2026-03-01 10:00:00", .status = "none"});
    insertLog({.logId = "3", .time = "2026-03-01 10:00:01", .status = "none"});
    // The trailing blank makes this a different text. The comparison covers the whole stored
    // value, so rows 1 and 2 change while 3, one second later, and 4 stay.
    insertLog({.logId = "4", .time = "2026-03-01 10:00:00 ", .status = "none"});
    openKavraDb();
    SharedTransaction transaction;
    const int changed = executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = ? WHERE Tanggal_Transaksi = ?"),
                                         {"Sukses", "2026-03-01 10:00:00"});
    transaction.commit();
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(scalar("Kavradb.db", "SELECT group_concat(LogID) FROM tblTransactionLog WHERE status = 'Sukses'"), "1,2");
}

TEST_F(SharedDatabaseTest, ColumnsAreReadByBareNameWithoutRegardToCase)
{
    insertLog({.logId = "9", .time = "2026-03-01 10:00:00"});
    exec("Kavradb.db", "INSERT INTO tblAddDataTrxPLN (LogID, Tanggal_Transaksi, admFee) VALUES ('9', '2026-03-01 10:00:00', '1600')");
    openKavraDb();
    ResultSet& rows = openRecordset(QStringLiteral(
        "SELECT l.status, d.admFee FROM tblTransactionLog l JOIN tblAddDataTrxPLN d ON d.Tanggal_Transaksi = l.Tanggal_Transaksi"));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text("admfee"), "1600");
    EXPECT_EQ(rows.text("STATUS"), "Sukses");
    // An unknown column throws instead of reading as empty text, so a misspelt name cannot pass
    // for a missing value.
    EXPECT_THROW(rows.text("tagihan"), std::exception);
    rows.moveNext();
    EXPECT_TRUE(rows.isEof());
    // Past the last row there is nothing to read, and that too is an exception; after close() even
    // the row count is refused.
    EXPECT_THROW(rows.text("admfee"), std::exception);
    rows.close();
    EXPECT_THROW(rows.recordCount(), std::exception);
}

TEST_F(SharedDatabaseTest, ValuesKeepTheirTextWhateverTheirCharacters)
{
    openKavraDb();
    // Rows of plain ASCII and rows with other characters are kept in different ways.
    ResultSet& rows = openRecordset(QStringLiteral(
        "SELECT 'Warung Bu Sri' AS a, NULL AS b, '' AS c, 42 AS d "
        "UNION ALL SELECT 'Toko Ê – 2', 'x', NULL, 'Ümit'"));
    ASSERT_EQ(rows.recordCount(), 2);
    // text() gives an empty string for NULL and for '' alike, and turns the integer 42 into "42";
    // the difference between the first two shows only through value() below.
    const QStringList expected[] = {{"Warung Bu Sri", "", "", "42"}, {QString::fromUtf8("Toko Ê – 2"), "x", "", QString::fromUtf8("Ümit")}};
    for (const QStringList& row : expected) {
        const QStringList read{rows.text("a"), rows.text("b"), rows.text("c"), rows.text("d")};
        EXPECT_EQ(read, row);
        rows.moveNext();
    }
    // The loop above left the cursor behind the last row, so it has to go back before a cell can
    // be read again.
    rows.moveFirst();
    // NULL comes back as an invalid QVariant and '' as a valid empty one. Code that must tell them
    // apart needs value(), or requiredText(), which throws on NULL.
    EXPECT_FALSE(rows.value("b").isValid());
    EXPECT_TRUE(rows.value("c").isValid());
    EXPECT_THROW(rows.requiredText("b"), std::exception);
    rows.moveNext();
    EXPECT_EQ(rows.value("b").toString(), "x");
    EXPECT_FALSE(rows.value("c").isValid());
}

TEST_F(SharedDatabaseTest, MissingFileFailsWithoutCreatingOneAndTheNextOpenWorks)
{
    QFile::rename(dbPath("Kavradb.db"), dbPath("Kavradb.moved"));
    EXPECT_THROW(openKavraDb(), std::exception);
    // SQLite creates a missing file by default when it opens one. An empty database left here
    // would hide the loss and block the way back for the real file.
    EXPECT_FALSE(QFileInfo::exists(dbPath("Kavradb.db")));
    // A failed opening leaves no usable connection, so a statement after it throws as well.
    EXPECT_THROW(openRecordset(QStringLiteral("SELECT 1")), std::exception);

    QFile::rename(dbPath("Kavradb.moved"), dbPath("Kavradb.db"));
    openKavraDb();
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT * FROM tblStaff")).recordCount(), 1);
}

TEST_F(SharedDatabaseTest, DamagedFileFailsAndStaysAsItWas)
{
    QFile damaged(dbPath("KavraPayment.db"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4096 bytes without the SQLite header: the file exists and has content, but it is no
    // database. The opening itself must report this, and the size check afterwards shows that
    // nothing was rebuilt in its place.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    EXPECT_THROW(openPaymentDb(), std::exception);
    EXPECT_EQ(QFileInfo(dbPath("KavraPayment.db")).size(), 4096);
    // One file's failure must not spoil the shared state for the others.
    openTerpaduDb();
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT count(*) AS n FROM tblDataPIC")).text("n"), "0");
}

TEST_F(SharedDatabaseTest, FailedStatementInsideATransactionLeavesNothingWritten)
{
    openKavraDb();
    // The insert offers one value where the table takes fifteen, so it throws before commit() is
    // reached. Leaving the scope then has to undo the update that had already succeeded, which is
    // why StaffID is still the fixture's empty text.
    EXPECT_THROW(
        {
            SharedTransaction transaction;
            executeStatement(QStringLiteral("UPDATE tblStaff SET StaffID = 'A'"));
            executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?)"), {"too few values"});
            transaction.commit();
        },
        std::exception);
    EXPECT_EQ(scalar("Kavradb.db", "SELECT StaffID FROM tblStaff"), "");
    // The connection goes on working.
    SharedTransaction transaction;
    // Beginning again works only if the failed transaction was really ended and not just
    // abandoned.
    executeStatement(QStringLiteral("UPDATE tblStaff SET StaffID = 'B'"));
    transaction.commit();
    EXPECT_EQ(scalar("Kavradb.db", "SELECT StaffID FROM tblStaff"), "B");
}

TEST_F(SharedDatabaseTest, LockedDatabaseFailsIntoTheCaller)
{
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
    other.setDatabaseName(dbPath("Kavradb.db"));
    ASSERT_TRUE(other.open());
    QSqlQuery lock(other);
    // An exclusive lock in rollback-journal mode shuts out readers too, so even a plain SELECT
    // fails here; a write-ahead log would let it through.
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    EXPECT_THROW(
        {
            openKavraDb();
            openRecordset(QStringLiteral("SELECT * FROM tblStaff"));
        },
        std::exception);

    lock.exec(QStringLiteral("ROLLBACK"));
    // The query and the QSqlDatabase copy must let go of the connection before removeDatabase(),
    // or Qt warns that it is still in use and its queries stop working.
    lock = QSqlQuery();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    openKavraDb();
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT * FROM tblStaff")).recordCount(), 1);
}

TEST_F(SharedDatabaseTest, InjectedFailureHitsTheKthOperationOnly)
{
    // The count starts before the opening, which is operation 1. The first recordset is operation
    // 2 and fails; the second is operation 3 and goes through, so the injected failure is spent
    // after one hit.
    failDatabaseOperationAt(2);
    openKavraDb();
    EXPECT_THROW(openRecordset(QStringLiteral("SELECT * FROM tblStaff")), std::exception);
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT * FROM tblStaff")).recordCount(), 1);
}

// A transaction database made before a table was added to it gets that table, as a new file has
// it, when it is opened; its rows stay as they were.
TEST_F(SharedDatabaseTest, AnOlderFileGetsTheAddedTablesWhenOpened)
{
    const QString added = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'tblPaymentBill'");
    // The table's definition in a fresh file is kept as the measure: the check after the opening
    // compares the full CREATE TABLE text, so a table added later with another column or type
    // would fail.
    const QString asDelivered = scalar("Kavradb.db", added);
    ASSERT_TRUE(asDelivered.startsWith("CREATE TABLE")) << asDelivered.toStdString();
    SharedDatabase::reset();
    exec("Kavradb.db", "DROP TABLE tblPaymentBill");
    // Written before the upgrade, so that its survival proves the opening added a table without
    // rebuilding the file.
    insertLog({.logId = "7", .time = "2026-01-15 10:00:00"});
    ASSERT_TRUE(scalar("Kavradb.db", added).isEmpty());

    openKavraDb();
    executeStatement(QStringLiteral("INSERT INTO tblPaymentBill (LogRowID, Periods) VALUES (1, '202512')"));
    EXPECT_EQ(scalar("Kavradb.db", added), asDelivered);
    EXPECT_EQ(scalar("Kavradb.db", "SELECT LogID FROM tblTransactionLog"), "7");
}

// An older file that another program writes at its first opening: the added table is made once the
// other writer ends, by the statement that needs it, which waits for the file as every statement
// waits (within the busy time), or, when the other writes on past that, at the next routine that
// opens the file, never at a restart only.
TEST_F(SharedDatabaseTest, AnOlderFileBusyAtItsFirstOpeningGetsTheAddedTablesOnceTheOtherWriterEnds)
{
    const QString hasTable = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'tblPaymentBill'");
    for (const bool pastTheBusyTime : {false, true}) {
        SCOPED_TRACE(pastTheBusyTime ? "the other writer ends after the opening" : "the other writer ends within the busy time");
        SharedDatabase::reset();
        // In this mode readers go on while another connection holds the write lock. Without it the
        // opening and the count of tblStaff could be shut out by the other writer.
        exec("Kavradb.db", "PRAGMA journal_mode=WAL");
        exec("Kavradb.db", "DROP TABLE IF EXISTS tblPaymentBill");
        {
            OtherWriter other(dbPath("Kavradb.db"));
            if (pastTheBusyTime) {
                EXPECT_NO_THROW(openKavraDb()) << "the file opens without the table";
                // The missing table must not spoil the rest of the file: reading goes on, and the
                // check after it confirms that nothing has been added yet.
                EXPECT_EQ(openRecordset(QStringLiteral("SELECT count(*) AS n FROM tblStaff")).text("n"), "1");
                EXPECT_EQ(scalar("Kavradb.db", hasTable), "0");
                other.release();
            } else {
                openKavraDb();
                // The lock ends 300 ms from now, while the insert below is already waiting. That
                // lies well inside the busy time, which another test here measures at 900 ms or
                // more.
                other.releaseAfter(std::chrono::milliseconds(300));
                SharedTransaction transaction;
                executeStatement(QStringLiteral("INSERT INTO tblPaymentBill (LogRowID, Periods) VALUES (1, '202511')"));
                transaction.commit();
                EXPECT_EQ(scalar("Kavradb.db", hasTable), "1") << "made by the statement, after the wait";
                // Clears the '202511' row, so that the single value read at the end of the pass
                // can only be the '202512' written there.
                executeStatement(QStringLiteral("DELETE FROM tblPaymentBill"));
            }
        }
        // Both cases meet here. In the first the table already exists and the opening must accept
        // it; in the second the other writer has gone only now, and the table has to appear
        // without a reset.
        openKavraDb();
        SharedTransaction transaction;
        executeStatement(QStringLiteral("INSERT INTO tblPaymentBill (LogRowID, Periods) VALUES (1, '202512')"));
        transaction.commit();
        EXPECT_EQ(scalar("Kavradb.db", "SELECT Periods FROM tblPaymentBill"), "202512");
    }
}

// A file that cannot take the added table opens all the same and is read as before; a statement
// that needs the table, and any write to a read-only file, says why in the operator's words and
// what to do. A table missing that no later version adds (one the file was delivered with, or a
// name of no table) is told by SQLite's words, whatever stops the added tables.
TEST_F(SharedDatabaseTest, AFileThatCannotTakeTheAddedTablesSaysWhyAtTheStatementThatNeedsThem)
{
    // Opens the file and runs one statement, then gives the error's description, or "<written>"
    // when both succeed. An exception that is not a KavraError passes through and fails the test,
    // so a raw error cannot be mistaken for a proper message.
    const auto failureOf = [](const QString& sql) {
        try {
            openKavraDb();
            executeStatement(sql);
        } catch (const KavraError& error) {
            return error.description();
        }
        return QStringLiteral("<written>");
    };
    const QString paymentBill = QStringLiteral("INSERT INTO tblPaymentBill (LogRowID, Periods) VALUES (1, '202512')");
    // tblStaff exists in the file, so when this update fails the cause is the read-only state
    // alone, and the message names no table.
    const QString logRow = QStringLiteral("UPDATE tblStaff SET StaffID = 'X'");

    const auto expectOtherMissingTablesToldAsTheyAre = [&] {
        EXPECT_EQ(failureOf("INSERT INTO tblNoSuchTable VALUES (1)"), "no such table: tblNoSuchTable");
        EXPECT_EQ(failureOf("DELETE FROM tblAddDataTrxPLN"), "no such table: tblAddDataTrxPLN")
            << "a delivered table missing from an old file";
    };

    SharedDatabase::reset();
    exec("Kavradb.db", "DROP TABLE tblPaymentBill");
    // This table belongs to the delivered set, so no opening brings it back. It stays missing to
    // the end of the test, and the last check relies on that.
    exec("Kavradb.db", "DROP TABLE tblAddDataTrxPLN");
    QFile file(dbPath("Kavradb.db"));
    // A file whose format is newer for writing than this SQLite's is read-only to it.
    const auto setWriteVersion = [&](char version) {
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The SQLite header keeps the write version at offset 18. SQLite knows 1 for a rollback
        // journal and 2 for a write-ahead log, so 3 lets it read the file but not write it.
        file.seek(18);
        file.write(&version, 1);
        file.close();
    };
    setWriteVersion(3);
    EXPECT_NO_THROW(openKavraDb());
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT count(*) AS n FROM tblStaff")).text("n"), "1");
    EXPECT_EQ(failureOf(paymentBill),
              "tabel tblPaymentBill yang dibutuhkan versi program ini belum dapat dibuat karena file database Kavradb.db "
              "hanya dapat dibaca; minta teknisi mengizinkan program mengubah file itu, lalu jalankan program lagi");
    EXPECT_EQ(failureOf(logRow),
              "file database Kavradb.db hanya dapat dibaca; minta teknisi mengizinkan program mengubah file itu, "
              "lalu jalankan program lagi");
    expectOtherMissingTablesToldAsTheyAre();
    // The connection is let go before the byte is put back, so that the next opening reads the
    // restored header.
    SharedDatabase::reset();
    setWriteVersion(1);

    exec("Kavradb.db", "PRAGMA journal_mode=WAL");
    {
        OtherWriter other(dbPath("Kavradb.db"));
        // The file, the statement and the missing table are the same as in the read-only case, yet
        // the advice differs: wait and try again, not call a technician. The cause has to be told
        // apart at the moment of failure.
        EXPECT_EQ(failureOf(paymentBill),
                  "tabel tblPaymentBill yang dibutuhkan versi program ini belum dapat dibuat karena file database "
                  "Kavradb.db sedang ditulis program lain; tunggu program itu selesai, lalu coba lagi");
        expectOtherMissingTablesToldAsTheyAre();
    }
    // The other writer ended with its block. The same statement now creates the table and writes
    // its row, with no reset between, so an earlier failure must not be remembered as final.
    EXPECT_EQ(failureOf(paymentBill), "<written>");
    expectOtherMissingTablesToldAsTheyAre();
}

// While another program writes an older file, a routine that needs none of what a later version
// adds goes on at once: no opening waits for the file to make it. The statement that needs an added
// table waits for the file as every statement waits and says why when the other writes on; once it
// ends, the table is made and written.
TEST_F(SharedDatabaseTest, OnlyTheStatementThatNeedsAnAddedTableWaitsForAFileAnotherProgramWrites)
{
    const QString paymentBill = QStringLiteral("INSERT INTO tblPaymentBill (LogRowID, Periods) VALUES (1, '202512')");
    SharedDatabase::reset();
    exec("Kavradb.db", "PRAGMA journal_mode=WAL");
    exec("Kavradb.db", "DROP TABLE tblPaymentBill");
    int waits = 0;
    // The callback holds a reference to the local counter, so it has to be taken off again before
    // the test returns; the last line does that.
    watchBusyWaits([&] { ++waits; });
    {
        OtherWriter other(dbPath("Kavradb.db"));
        // Ten openings in a row, because an attempt to make the table that waited for the lock
        // would cost every routine its busy time; one such wait already makes the count wrong.
        for (int routine = 0; routine < 10; ++routine) {
            openKavraDb();
            EXPECT_EQ(openRecordset(QStringLiteral("SELECT count(*) AS n FROM tblStaff")).text("n"), "1");
        }
        EXPECT_EQ(waits, 0) << "no routine that only reads waited for the file";

        openKavraDb();
        try {
            executeStatement(paymentBill);
            ADD_FAILURE() << "written while another program writes";
        } catch (const KavraError& error) {
            EXPECT_EQ(error.description(),
                "tabel tblPaymentBill yang dibutuhkan versi program ini belum dapat dibuat karena file database "
                "Kavradb.db sedang ditulis program lain; tunggu program itu selesai, lalu coba lagi");
        }
        // Exactly one: after the wait for the missing table fails, the statement must not wait a
        // second time before it gives up.
        EXPECT_EQ(waits, 1) << "the statement that needs the table waited for the file";
    }
    openKavraDb();
    executeStatement(paymentBill);
    EXPECT_EQ(scalar("Kavradb.db", "SELECT Periods FROM tblPaymentBill"), "202512");
    watchBusyWaits({});
}

// A file that cannot be opened is told in the operator's words, what happened and what to do, with
// the file's path as the failure's source for the technician; the file is left as it is.
TEST_F(SharedDatabaseTest, AFileThatCannotBeOpenedIsToldWhyAndWhatToDo)
{
    // Joins description and source, so that one comparison checks both the operator's sentence and
    // the path meant for the technician.
    const auto openingFailure = [] {
        try {
            openKavraDb();
        } catch (const KavraError& error) {
            return error.description() + " | " + error.source();
        }
        return QStringLiteral("<opened>");
    };
    const QString path = QDir::toNativeSeparators(dbPath("Kavradb.db"));
    SharedDatabase::reset();
    ASSERT_TRUE(QFile::rename(dbPath("Kavradb.db"), dbPath("Kavradb.moved")));
    EXPECT_EQ(openingFailure(),
        "file database Kavradb.db tidak ditemukan; minta teknisi memasang file itu, lalu coba lagi | " + path);

    // The path now exists but is no file, so the message must change from "tidak ditemukan" to
    // "tidak dapat dibuka".
    ASSERT_TRUE(QDir().mkdir(dbPath("Kavradb.db")));
    EXPECT_EQ(openingFailure(),
        "file database Kavradb.db tidak dapat dibuka; minta teknisi memeriksa file itu, lalu coba lagi | " + path)
        << "a folder in the file's place";
    ASSERT_TRUE(QDir().rmdir(dbPath("Kavradb.db")));
    ASSERT_TRUE(QFile::rename(dbPath("Kavradb.moved"), dbPath("Kavradb.db")));

    // Another program's exclusive lock, taken at its first write and held until it closes the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(dbPath("Kavradb.db")).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; UPDATE tblStaff SET StaffID = 'OTHER'", nullptr,
                  nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(other);
    EXPECT_EQ(openingFailure(),
        "file database Kavradb.db sedang ditulis program lain; tunggu program itu selesai, lalu coba lagi | " + path);
    sqlite3_close(other);
    EXPECT_EQ(openingFailure(), "<opened>");
    // The other program's update was committed on its own before it closed, so its value is there;
    // the failed opening in between did not disturb it.
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT StaffID FROM tblStaff")).text("StaffID"), "OTHER");
}

TEST(ExactLikeText, EscapesWildcards)
{
    // The backslash is doubled as well, or one in the data would escape the character after it. In
    // plain text A_B%C\D becomes A\_B\%C\\D. SQLite has no escape character of its own, so the
    // LIKE has to name the backslash in an ESCAPE clause.
    EXPECT_EQ(exactLikeText("A_B%C\\D"), "A\\_B\\%C\\\\D");
    EXPECT_EQ(exactLikeText("PLN"), "PLN");
}

namespace {

// Qt hands out the driver's handle as a QVariant that holds a sqlite3*, so constData() points at
// that pointer and one more dereference is needed. Call it only after an opening; without a valid
// connection there is no handle to read.
sqlite3* sharedHandle()
{
    return *static_cast<sqlite3* const*>(SharedDatabase::instance().dbConnection.driver()->handle().constData());
}

// Asks through the shared connection on purpose: synchronous is a setting of each connection, so a
// separate one would answer with its own value. The result is read by position, which needs no
// column name.
QString pragma(const char* name)
{
    return openRecordset(QStringLiteral("PRAGMA %1").arg(QLatin1String(name))).cell(0, 0).toString();
}

} // namespace

TEST_F(SharedDatabaseTest, EachFileKeepsOneConnectionWithAWriteAheadLogSyncedAtEveryCommit)
{
    openKavraDb();
    sqlite3* kavra = sharedHandle();
    EXPECT_EQ(pragma("journal_mode"), "wal");
    EXPECT_EQ(pragma("synchronous"), "2"); // FULL
    openPaymentDb();
    sqlite3* payment = sharedHandle();
    EXPECT_NE(payment, kavra);
    openKavraDb();
    // The same pointer after a visit to the other file shows that the connection was kept and not
    // opened again.
    EXPECT_EQ(sharedHandle(), kavra);
    closeSharedConnection();
    // closeSharedConnection() only detaches the routines from their file. The payment connection
    // lives on behind it, as the equal handle after the next opening shows.
    EXPECT_FALSE(SharedDatabase::instance().dbConnection.isValid());
    openPaymentDb();
    EXPECT_EQ(sharedHandle(), payment);
}

namespace {

// Walks SQLite's own list of statements prepared on the connection and not yet finalized, so it
// also counts idle ones that are kept for reuse.
int statementsOf(sqlite3* db)
{
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        ++count;
    return count;
}

} // namespace

// A query run again takes the statement prepared the first time; one run inside another of the
// same text gets its own; closing the files finalizes them all, so the file is let go whole.
TEST_F(SharedDatabaseTest, StatementsAreKeptPerConnectionAndLetGoWhenItCloses)
{
    openKavraDb();
    const QString select = QStringLiteral("SELECT StaffID FROM tblStaff WHERE StaffID <> ?");
    for (const QString& value : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        openRecordset(select, {value});
    // Three runs with three values leave one statement, so the kept statement is found by its SQL
    // text and the values are bound anew on each run.
    EXPECT_EQ(statementsOf(sharedHandle()), 1);

    executeStatement(QStringLiteral("INSERT INTO tblStaff (StaffID) VALUES ('SECOND')"));
    QStringList outer;
    {
        // With 'none' bound, both rows come out: the empty StaffID and 'SECOND'. While the outer
        // loop stands on the empty one, the inner query excludes it and finds 'SECOND'. Had the
        // two shared one statement, the inner run would reset the outer and the number of outer
        // rows would be wrong.
        QueryRows rows(select, {QStringLiteral("none")});
        while (rows.next()) {
            outer << rows.text(0);
            QueryRows inner(select, {rows.text(0)});
            QStringList others;
            while (inner.next())
                others << inner.text(0);
            EXPECT_FALSE(others.contains(rows.text(0)));
        }
    }
    EXPECT_EQ(outer.size(), openRecordset(QStringLiteral("SELECT count(*) FROM tblStaff")).cell(0, 0).toInt());

    closeDatabaseFiles();
    // SQLite removes the write-ahead log when the last connection closes cleanly, which makes the
    // missing -wal file a test for leftover statements.
    EXPECT_FALSE(QFileInfo::exists(dbPath("Kavradb.db-wal"))) << "a statement left unfinalized keeps the file open";
    EXPECT_EQ(scalar("Kavradb.db", "SELECT count(*) FROM tblStaff WHERE StaffID = 'SECOND'"), "1");
}

TEST_F(SharedDatabaseTest, AFileReplacedUnderneathIsSeenAtTheNextRoutineWithoutTheOldFilesLog)
{
    // Rows written through the kept connection stay in its write-ahead log until a checkpoint.
    openKavraDb();
    {
        SharedTransaction transaction;
        executeStatement(QStringLiteral("UPDATE tblStaff SET StaffID = 'OLD'"));
        transaction.commit();
    }
    const QString replacement = dbPath("Kavradb.new");
    ASSERT_TRUE(QFile::copy(dbPath("Kavradb.db"), replacement));
    // The copy becomes a plain single file without a log of its own, so any log found beside it
    // after the rename belongs to the old file.
    exec("Kavradb.new", "PRAGMA journal_mode=DELETE");
    exec("Kavradb.new", "UPDATE tblStaff SET StaffID = 'NEW'");
    QFile::remove(dbPath("Kavradb.db"));
    ASSERT_TRUE(QFile::rename(replacement, dbPath("Kavradb.db")));

    openKavraDb();
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT StaffID FROM tblStaff")).text("StaffID"), "NEW");
    // Closing comes before the last two checks because a connection can still copy its log into
    // the database then. A leftover of the old file would show up as damage or as a value other
    // than 'NEW'.
    closeDatabaseFiles();
    EXPECT_EQ(scalar("Kavradb.db", "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(scalar("Kavradb.db", "SELECT StaffID FROM tblStaff"), "NEW");
}

TEST_F(SharedDatabaseTest, AFileRemovedUnderneathFailsAtTheNextRoutineAndComesBackWhole)
{
    openKavraDb();
    {
        SharedTransaction transaction;
        executeStatement(QStringLiteral("UPDATE tblStaff SET StaffID = 'KEPT'"));
        transaction.commit();
    }
    ASSERT_TRUE(QFile::rename(dbPath("Kavradb.db"), dbPath("Kavradb.moved")));
    // The kept connection could still answer from the moved file, so the opening has to look at
    // the path again instead of trusting the connection it has.
    EXPECT_THROW(openKavraDb(), std::exception);
    EXPECT_FALSE(QFileInfo::exists(dbPath("Kavradb.db")));

    ASSERT_TRUE(QFile::rename(dbPath("Kavradb.moved"), dbPath("Kavradb.db")));
    openKavraDb();
    // Only the database file was renamed, not its log. The committed row must survive the round
    // trip wherever it was stored at that moment.
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT StaffID FROM tblStaff")).text("StaffID"), "KEPT");
}

TEST_F(SharedDatabaseTest, ATransactionLeftOpenIsRolledBackWhenTheRoutinesMoveToAnotherFile)
{
    openKavraDb();
    // Begun without the scope object, so nothing in this test ends it; moving to the payment file
    // has to roll it back.
    beginTransaction();
    executeStatement(QStringLiteral("UPDATE tblStaff SET StaffID = 'HALF'"));
    openPaymentDb();
    openKavraDb();
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT StaffID FROM tblStaff")).text("StaffID"), "");
    // Nothing of it holds the file: another connection writes at once.
    exec("Kavradb.db", "UPDATE tblStaff SET StaffID = 'OTHER'");
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT StaffID FROM tblStaff")).text("StaffID"), "OTHER");
}

TEST_F(SharedDatabaseTest, AWriteWhileAnotherProgramWritesWaitsItsBusyTimeAndFails)
{
    openKavraDb(); // the file is now in write-ahead-log mode: readers go on while one writes
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
    other.setDatabaseName(dbPath("Kavradb.db"));
    ASSERT_TRUE(other.open());
    {
        QSqlQuery lock(other);
        // Takes the write lock at once without changing a row, so the shared connection can read
        // but cannot write until the rollback.
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QElapsedTimer waited;
        waited.start();
        EXPECT_THROW(
            {
                SharedTransaction transaction;
                executeStatement(QStringLiteral("UPDATE tblStaff SET StaffID = 'X'"));
                transaction.commit();
            },
            std::exception);
        // A lower bound only: it shows that the write waited for the lock and did not fail at the
        // first refusal. The read after it shows that the connection is still usable while the
        // other program holds the lock.
        EXPECT_GE(waited.elapsed(), 900);
        EXPECT_EQ(openRecordset(QStringLiteral("SELECT count(*) AS n FROM tblStaff")).text("n"), "1");
        lock.exec(QStringLiteral("ROLLBACK"));
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    SharedTransaction transaction;
    executeStatement(QStringLiteral("UPDATE tblStaff SET StaffID = 'Y'"));
    transaction.commit();
    EXPECT_EQ(scalar("Kavradb.db", "SELECT StaffID FROM tblStaff"), "Y");
}

TEST(TextsBeginningWith, SelectTheRowsOfTheDayPrefix)
{
    const QString name = QStringLiteral("prefix_range");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE t (d TEXT)")));
        // Rows placed around the edges. For the prefix 2026-01-15 five match: the bare day, its
        // first and last second, '2026-01-15x' and '2026-01-150'. The x sorts above every digit,
        // so an upper bound built from digits would lose that row, while '2026-01-1' is too short
        // and NULL never matches.
        ASSERT_TRUE(query.exec(QStringLiteral(
            "INSERT INTO t VALUES ('2026-01-14 23:59:59'), ('2026-01-15'), ('2026-01-15 00:00:00'),"
            " ('2026-01-15 23:59:59 '), ('2026-01-15x'), ('2026-01-16 00:00:00'), ('2026-01-1'), (''), (NULL),"
            " ('2026-01-150'), ('2026-02-01 08:00:00'), ('2026-12-31 23:59:59')")));
        // A day, a month, the last month of a year and a prefix cut inside the day: the bounds
        // must follow from the text alone, not from the calendar.
        for (const QString prefix : {"2026-01-15", "2026-01", "2026-12", "2026-01-1"}) {
            const auto rows = [&query](const QString& sql, const QVariantList& values) {
                query.prepare(sql);
                for (const QVariant& value : values)
                    query.addBindValue(value);
                EXPECT_TRUE(query.exec());
                QStringList found;
                while (query.next())
                    found << query.value(0).toString();
                return found;
            };
            // LIKE serves as the reference. The prefixes contain neither % nor _, so they need no
            // escaping here.
            const QStringList byLike = rows(QStringLiteral("SELECT d FROM t WHERE d LIKE ? ORDER BY rowid"), {prefix + '%'});
            // Two empty lists would also be equal, so the reference has to find something first.
            EXPECT_FALSE(byLike.isEmpty());
            // textsBeginningWith() supplies both bounds in the order of the placeholders, lower
            // and included first, upper and excluded second. Sorting by rowid keeps the two lists
            // comparable item by item.
            EXPECT_EQ(rows(QStringLiteral("SELECT d FROM t WHERE d >= ? AND d < ? ORDER BY rowid"), textsBeginningWith(prefix)),
                      byLike)
                << prefix.toStdString();
        }
    }
    QSqlDatabase::removeDatabase(name);
}
