#include "DatabaseFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <stdexcept>

using SharedDatabaseTest = DatabaseFixture;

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
    insertLog({.logId = "1", .time = "2026-03-01 10:00:00", .status = "none"});
    insertLog({.logId = "2", .time = "2026-03-01 10:00:00", .status = "none"});
    insertLog({.logId = "3", .time = "2026-03-01 10:00:01", .status = "none"});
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
    EXPECT_THROW(rows.text("tagihan"), std::exception);
    rows.moveNext();
    EXPECT_TRUE(rows.isEof());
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
    const QStringList expected[] = {{"Warung Bu Sri", "", "", "42"}, {QString::fromUtf8("Toko Ê – 2"), "x", "", QString::fromUtf8("Ümit")}};
    for (const QStringList& row : expected) {
        const QStringList read{rows.text("a"), rows.text("b"), rows.text("c"), rows.text("d")};
        EXPECT_EQ(read, row);
        rows.moveNext();
    }
    rows.moveFirst();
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
    EXPECT_FALSE(QFileInfo::exists(dbPath("Kavradb.db")));
    EXPECT_THROW(openRecordset(QStringLiteral("SELECT 1")), std::exception);

    QFile::rename(dbPath("Kavradb.moved"), dbPath("Kavradb.db"));
    openKavraDb();
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT * FROM tblStaff")).recordCount(), 1);
}

TEST_F(SharedDatabaseTest, DamagedFileFailsAndStaysAsItWas)
{
    QFile damaged(dbPath("KavraPayment.db"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    EXPECT_THROW(openPaymentDb(), std::exception);
    EXPECT_EQ(QFileInfo(dbPath("KavraPayment.db")).size(), 4096);
    openTerpaduDb();
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT count(*) AS n FROM tblDataPIC")).text("n"), "0");
}

TEST_F(SharedDatabaseTest, FailedStatementInsideATransactionLeavesNothingWritten)
{
    openKavraDb();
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
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    EXPECT_THROW(
        {
            openKavraDb();
            openRecordset(QStringLiteral("SELECT * FROM tblStaff"));
        },
        std::exception);

    lock.exec(QStringLiteral("ROLLBACK"));
    lock = QSqlQuery();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    openKavraDb();
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT * FROM tblStaff")).recordCount(), 1);
}

TEST_F(SharedDatabaseTest, InjectedFailureHitsTheKthOperationOnly)
{
    failDatabaseOperationAt(2);
    openKavraDb();
    EXPECT_THROW(openRecordset(QStringLiteral("SELECT * FROM tblStaff")), std::exception);
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT * FROM tblStaff")).recordCount(), 1);
}

TEST(ExactLikeText, EscapesWildcards)
{
    EXPECT_EQ(exactLikeText("A_B%C\\D"), "A\\_B\\%C\\\\D");
    EXPECT_EQ(exactLikeText("PLN"), "PLN");
}
