#include "PosFixture.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>

namespace {

// The gate's answer when the connection is there.
void connectionThere()
{
    // Passed to the gate as its lost-connection callback, so a link that drops unexpectedly fails
    // the test instead of looking like an ordinary refusal.
    ADD_FAILURE() << "the gate found no connection";
}

// The destination and the list amount carry blanks on both sides on purpose: the written row has
// to hold 081234567890 without them.
PosTopupSale mobileSale()
{
    PosTopupSale sale;
    sale.topupType = QStringLiteral("Seluler");
    sale.cardName = QStringLiteral("Telkomsel");
    sale.amountText = QStringLiteral("10000");
    sale.destination = QStringLiteral(" 081234567890 ");
    sale.listAmount = QStringLiteral(" 10,000 ");
    sale.traceNo = 57;
    sale.referenceNo = QStringLiteral("REF778899");
    sale.voucherSn = QStringLiteral("4455667788");
    sale.refDestination = QStringLiteral("6281234567890");
    return sale;
}

// The double quotes belong to the name, which holds spaces, a comma and a dollar sign and would
// not parse as an SQL name without them.
const QString TransactionTable = QStringLiteral("\"Palindra Sukma Jaya, PT$Kavra Transaction\"");

} // namespace

// A value with a semicolon goes into braces, so pw;Database=master stays one password and does not
// become a second DATABASE entry.
TEST(PosLinkTest, ConnectionTextKeepsEveryValueAValue)
{
    EXPECT_EQ(posConnectionString(QStringLiteral("FreeTDS"), QStringLiteral("10.0.0.5"), QStringLiteral("sa"),
                                  QStringLiteral("pw;Database=master"), QStringLiteral("POS")),
              QStringLiteral("DRIVER={FreeTDS};SERVER=10.0.0.5;DATABASE=POS;UID=sa;PWD={pw;Database=master};"));
    // A closing brace inside a value is doubled, so a}b becomes {a}}b}. A leading blank also calls
    // for braces, while a plain word stays bare.
    EXPECT_EQ(odbcValue(QStringLiteral("a}b")), QStringLiteral("{a}}b}"));
    EXPECT_EQ(odbcValue(QStringLiteral(" padded")), QStringLiteral("{ padded}"));
    EXPECT_EQ(odbcValue(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(PosLinkTest, StaffCheckAndTerminalLookupReachTheStandIn)
{
    PosFixture env;
    ASSERT_TRUE(openPosDb());
    EXPECT_TRUE(posStaffExists(QStringLiteral("KASIR01"), QStringLiteral("1234")));
    EXPECT_FALSE(posStaffExists(QStringLiteral("KASIR01"), QStringLiteral("9999")));
    // Quotes inside the values are compared as text, so the OR conditions find no staff.
    EXPECT_FALSE(posStaffExists(QStringLiteral("KASIR01' OR '1'='1"), QStringLiteral("x' OR '1'='1")));

    EXPECT_EQ(getStaffId(), QStringLiteral("kasir01"));
    EXPECT_TRUE(loadPosTerminalInfo());
    EXPECT_EQ(posTerminalInfo().terminalId, QStringLiteral("1001"));
    EXPECT_EQ(posTerminalInfo().posTerminalNo, QStringLiteral("POS-01"));
    EXPECT_EQ(posTerminalInfo().storeNo, QStringLiteral("TOKO-01"));

    writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("2002"));
    EXPECT_TRUE(loadPosTerminalInfo());
    EXPECT_EQ(env.dialogs.last().text, QStringLiteral("data posTerminal atau storeNo tidak tersedia"));
    EXPECT_EQ(posTerminalInfo().posTerminalNo, QString());
}

TEST(PosLinkTest, NoConnectionAtTheStartIsToldAndRefused)
{
    PosFixture env;
    // Removes the file the fixture created; the SQLite driver could otherwise make an empty one
    // when it connects, which the last check rules out.
    QFile::remove(env.standInFile());
    EXPECT_FALSE(loadPosTerminalInfo());
    EXPECT_EQ(env.dialogs.last().text,
              QStringLiteral("tidak ada koneksi dengan database POS Vendo21, silahkan Cek Ruravod database"));
    EXPECT_FALSE(QFile::exists(env.standInFile())); // never an empty database in its place
}

// Adds rows that differ from the current staff and terminal in one respect at a time, then
// matching open ones, so each condition of the gate is seen to count.
TEST(PosLinkTest, SettlementGateRefusesWhileTheStaffHasUnsettledRows)
{
    PosFixture env;
    ASSERT_TRUE(loadPosTerminalInfo());
    // The staff id is filled in by hand beside the terminal data just loaded, before the gate is
    // asked.
    posTerminalInfo().staffId = getStaffId();
    int cleared = 0;
    const auto clearFrame = [&] { ++cleared; };

    // Rows of another staff, another terminal or already settled let the top-up go on.
    env.addTransaction(QStringLiteral("kasir02"), QStringLiteral("POS-01"), QStringLiteral("0"));
    env.addTransaction(QStringLiteral("kasir01"), QStringLiteral("POS-02"), QStringLiteral("0"));
    env.addTransaction(QStringLiteral("kasir01"), QStringLiteral("POS-01"), QStringLiteral("1"));
    EXPECT_TRUE(checkPosSettlement(clearFrame, connectionThere));
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());

    // Two open rows are added, yet the refusal shows one box and clears the frame once, so it does
    // not repeat itself per row.
    env.addTransaction(QStringLiteral("kasir01"), QStringLiteral("POS-01"), QStringLiteral("0"));
    env.addTransaction(QStringLiteral("kasir01"), QStringLiteral("POS-01"), QStringLiteral("0"));
    EXPECT_FALSE(checkPosSettlement(clearFrame, connectionThere));
    EXPECT_EQ(cleared, 1);
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_EQ(env.dialogs.last().text,
              QString(55, QLatin1Char(' ')) + QStringLiteral("WARNING\r\n\r\nStaffID :kasir01\r\nPos Terminal : POS-01\r\n"
                                                             "Belum melakukan settlement, harap dilakukan settlement agar "
                                                             "bisa transaksi berikutnya.\r\nTerima Kasih."));
    EXPECT_EQ(env.dialogs.last().icon, DialogIcon::Information);
}

// The insert writes the staff id as KASIR01 while the local id is kasir01, so the gate has to
// match them without regard to case or a staff member's own sale would not block the next one.
TEST(PosLinkTest, TheClientsOwnTopupRowBlocksTheSameStaffsNextTopup)
{
    PosFixture env;
    ASSERT_TRUE(loadPosTerminalInfo());
    posTerminalInfo().staffId = getStaffId();
    ASSERT_EQ(getStaffId(), QStringLiteral("kasir01"));
    int cleared = 0;
    EXPECT_TRUE(checkPosSettlement([&] { ++cleared; }, connectionThere));

    PosTopupSale sale = mobileSale();
    insertPosTopup(sale);
    ASSERT_EQ(env.standIn(QStringLiteral("SELECT \"StaffID\" FROM ") + TransactionTable),
              (QList<QVariantList>{{QStringLiteral("KASIR01")}}));
    EXPECT_FALSE(checkPosSettlement([&] { ++cleared; }, connectionThere));
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(env.dialogs.last().text.contains(QStringLiteral("StaffID :kasir01")));
}

// The demo's till (tools/pos_till.sql, which tools/demo.sh applies to the stand-in) settles each row
// the client writes, so that the demo staff sells one top-up after another; a row an earlier run left
// open is settled when it is applied, and a row a till marked otherwise keeps its mark.
TEST(PosLinkTest, TheDemoTillSettlesEveryTopupSoTheNextOneGoesOn)
{
    PosFixture env;
    env.addTransaction(QStringLiteral("kasir01"), QStringLiteral("POS-01"), QStringLiteral("0"));
    env.addTransaction(QStringLiteral("kasir01"), QStringLiteral("POS-01"), QStringLiteral("7"));
    QProcess sqlite;
    sqlite.setStandardInputFile(QStringLiteral(KAVRA_SOURCE_DIR "/tools/pos_till.sql"));
    sqlite.start(QStringLiteral("sqlite3"), {env.standInFile()});
    ASSERT_TRUE(sqlite.waitForFinished(30000));
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();

    ASSERT_TRUE(loadPosTerminalInfo());
    posTerminalInfo().staffId = getStaffId();
    // Each round asks the gate before it sells. Without the till's settling, the row from the
    // first round would make the second one fail.
    for (int topup = 1; topup <= 3; ++topup) {
        EXPECT_TRUE(checkPosSettlement({}, connectionThere)) << "top-up " << topup;
        PosTopupSale sale = mobileSale();
        insertPosTopup(sale);
    }
    // In row order: the open row left from before is now 1, the row marked 7 keeps its mark, and
    // the three sales are settled as they are written.
    EXPECT_EQ(env.standIn(QStringLiteral("SELECT \"Blocked\" FROM ") + TransactionTable + QStringLiteral(" ORDER BY rowid")),
              (QList<QVariantList>{{QStringLiteral("1")}, {QStringLiteral("7")}, {QStringLiteral("1")},
                                   {QStringLiteral("1")}, {QStringLiteral("1")}}));
    EXPECT_EQ(env.dialogs.texts(), QStringList());
}

TEST(PosLinkTest, SettlementGateRefusesWhenItCannotLook)
{
    PosFixture env;
    ASSERT_TRUE(loadPosTerminalInfo());
    // The table is dropped after the terminal data is loaded, so the connection is sound and just
    // the gate's query fails.
    env.standIn(QStringLiteral("DROP TABLE ") + TransactionTable);
    int cleared = 0;
    EXPECT_FALSE(checkPosSettlement([&] { ++cleared; }, connectionThere));
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_TRUE(env.dialogs.last().text.contains(QStringLiteral("no such table"), Qt::CaseInsensitive))
        << env.dialogs.last().text.toStdString();
    // The answer is 2 for a query that failed. The later tests show the others: 1 when no row is
    // open, and 0 when a row is open or the connection is gone.
    EXPECT_EQ(queryPosSettlement(), 2);
}

// The serial is judged by the number it begins with. 0, an empty text and ABC123 yield none and
// are replaced by the reference number, while 123ABC begins with 123 and is kept.
TEST(PosLinkTest, TopupRowCarriesTheTimeValueAndTheSerialRule)
{
    struct Case {
        QString voucherSn;
        QString written;
    };
    const QList<Case> cases{{QStringLiteral("0"), QStringLiteral("REF778899")},
                            {QString(), QStringLiteral("REF778899")},
                            {QStringLiteral("ABC123"), QStringLiteral("REF778899")},
                            {QStringLiteral("123ABC"), QStringLiteral("123ABC")}};
    PosFixture env;
    ASSERT_TRUE(loadPosTerminalInfo());
    // A fixed clock with milliseconds makes the stored time exact: 14:03:27.519 has to survive to
    // the last digit.
    env.clock.set(QDateTime(QDate(2026, 12, 16), QTime(14, 3, 27, 519)));
    for (const Case& c : cases) {
        PosTopupSale sale = mobileSale();
        sale.voucherSn = c.voucherSn;
        // The insert also changes the sale it is given, so the caller goes on with the serial that
        // was written.
        insertPosTopup(sale);
        EXPECT_EQ(sale.voucherSn, c.written);
    }
    const QList<QVariantList> rows = env.standIn(QStringLiteral("SELECT * FROM ") + TransactionTable);
    ASSERT_EQ(rows.size(), 4);
    // The whole row is compared in column order. The time is stored on the fixed date 1754-01-01
    // beside a separate date column, the staff id is in capitals and the destination has lost its
    // blanks.
    EXPECT_EQ(rows.at(0), (QVariantList{QStringLiteral("57"), QStringLiteral("2026-12-16"), QStringLiteral("REF778899"),
                                        QStringLiteral("REF778899"), QStringLiteral("10000"),
                                        QStringLiteral("081234567890"), QStringLiteral("0"), QStringLiteral("911002"),
                                        QStringLiteral("1754-01-01 14:03:27.519"), QStringLiteral("POS-01"),
                                        QStringLiteral("KASIR01"), QStringLiteral("TOKO-01"), 0, QString()}));
    EXPECT_EQ(rows.at(3).at(2), QStringLiteral("123ABC"));
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
}

// The checked top-up goes to the vendo21 table with values of its own: the reference destination,
// the staff id as it is stored locally, and the terminal id 1001 where the other table has POS-01.
TEST(PosLinkTest, CheckedTopupRowAndOtherTypes)
{
    PosFixture env;
    ASSERT_TRUE(loadPosTerminalInfo());
    env.clock.set(QDateTime(QDate(2026, 12, 16), QTime(9, 0, 5, 7)));
    PosTopupSale sale = mobileSale();
    insertPosCheckedTopup(sale);
    const QList<QVariantList> rows = env.standIn(QStringLiteral("SELECT * FROM vendo21"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0), (QVariantList{QStringLiteral("57"), QStringLiteral("2026-12-16"),
                                        QStringLiteral("1754-01-01 09:00:05.007"), QStringLiteral("4455667788"),
                                        QStringLiteral("REF778899"), QStringLiteral("10000"),
                                        QStringLiteral("6281234567890"), QStringLiteral("0"), QStringLiteral("911002"),
                                        QStringLiteral("kasir01"), QStringLiteral("1001")}));

    // Another type: nothing is written, and no item number is looked up.
    sale.topupType = QStringLiteral("Token");
    insertPosTopup(sale);
    insertPosCheckedTopup(sale);
    EXPECT_EQ(env.standIn(QStringLiteral("SELECT COUNT(*) FROM vendo21")).at(0).at(0).toInt(), 1);
    EXPECT_EQ(env.standIn(QStringLiteral("SELECT COUNT(*) FROM ") + TransactionTable).at(0).at(0).toInt(), 0);
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());

    // No item number for the card and amount: told, and the row is still written.
    sale.topupType = QStringLiteral("Seluler");
    sale.amountText = QStringLiteral("12345");
    insertPosTopup(sale);
    // No item has the amount 12345, so the operator is told; the sale has already been made, and
    // the row is written with an empty barcode.
    EXPECT_EQ(env.dialogs.last().text, QStringLiteral("PLU tidak ditemukan EOF"));
    EXPECT_EQ(env.standIn(QStringLiteral("SELECT \"External Barcode No_\" FROM ") + TransactionTable).at(0).at(0),
              QString());
}

// Takes away first the staff id and then the database. In both cases insertPosTopup() tells the
// operator and returns, so the window can carry on after a sale that has already gone through.
TEST(PosLinkTest, AFailedRecordAfterASaleIsToldAndLoggedButEndsNothing)
{
    PosFixture env;
    ASSERT_TRUE(loadPosTerminalInfo());

    env.setLocalStaff(QString());
    PosTopupSale sale = mobileSale();
    insertPosTopup(sale);
    EXPECT_EQ(env.dialogs.last().text, QStringLiteral("StaffId tidak ditemukan"));

    env.setLocalStaff(QStringLiteral("kasir01"));
    QFile::remove(env.standInFile());
    insertPosTopup(sale);
    EXPECT_EQ(env.dialogs.last().text,
              QStringLiteral("tidak ada koneksi dengan database POS Vendo21, silahkan Cek Ruravod database"));
    // The lost connection is also written to the log, which outlasts the box the operator closes.
    EXPECT_TRUE(env.readFile(QStringLiteral("errorLog.txt")).contains("Vendo21"));
}

namespace {

// A table that lives on one connection only: it tells whether the connection is still the same.
void markConnection()
{
    // The result is not looked at here; the caller asserts connectionMarked() straight afterwards.
    QSqlQuery(posConnection()).exec(QStringLiteral("CREATE TEMP TABLE kept_connection (x)"));
}

// The query fails when the temporary table is absent, so false means that the link was opened anew
// since the mark was made.
bool connectionMarked()
{
    return QSqlQuery(posConnection()).exec(QStringLiteral("SELECT count(*) FROM temp.kept_connection"));
}

} // namespace

// Marks the connection, runs a gate, an insert and another gate, and expects the mark to be there
// still; then it replaces the file and expects the mark to be gone.
TEST(PosLinkTest, OneConnectionServesTheGateTheInsertAndTheNextSaleUntilItsFileIsReplaced)
{
    PosFixture env;
    ASSERT_TRUE(loadPosTerminalInfo());
    posTerminalInfo().staffId = getStaffId();
    markConnection();
    ASSERT_TRUE(connectionMarked());

    EXPECT_TRUE(checkPosSettlement({}, connectionThere));
    PosTopupSale sale = mobileSale();
    insertPosCheckedTopup(sale);
    // The gate still lets the sale go on, because the checked top-up went to vendo21 and left the
    // transaction table without an open row.
    EXPECT_TRUE(checkPosSettlement({}, connectionThere));
    EXPECT_TRUE(connectionMarked());
    EXPECT_EQ(env.standIn(QStringLiteral("SELECT count(*) FROM vendo21")), (QList<QVariantList>{{1}}));

    // A stand-in file moved into place holds an unsettled row: the next gate reads the new file.
    const QString replacement = env.filePath(QStringLiteral("pos.new"));
    // The copy is prepared under another name and then moved into place, so the path leads to a
    // different file and not to the old one with a row added.
    ASSERT_TRUE(QFile::copy(env.standInFile(), replacement));
    sqliteFileRows(replacement,
                   QStringLiteral("INSERT INTO ") + TransactionTable
                       + QStringLiteral(" (\"ID\", \"StaffID\", \"POS Terminal No_\", \"Blocked\") VALUES ('9', 'kasir01', 'POS-01', '0')"));
    // QFile::rename does not overwrite, so the old file has to be removed first.
    ASSERT_TRUE(QFile::remove(env.standInFile()));
    ASSERT_TRUE(QFile::rename(replacement, env.standInFile()));
    EXPECT_FALSE(checkPosSettlement({}, connectionThere));
    // The mark is missing, so the gate read the new file through a new connection and did not just
    // query the old one again.
    EXPECT_FALSE(connectionMarked());

    // A file that is gone is the lost connection, as before: told, and left to the caller.
    int lost = 0;
    int cleared = 0;
    ASSERT_TRUE(QFile::remove(env.standInFile()));
    EXPECT_EQ(queryPosSettlement(), 0);
    // A lost link calls the second callback and not the first: the frame is left as it is, and the
    // caller decides what follows.
    EXPECT_FALSE(checkPosSettlement([&] { ++cleared; }, [&] { ++lost; }));
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(env.dialogs.last().text,
              QStringLiteral("tidak ada koneksi dengan database POS Vendo21, silahkan Cek Ruravod database"));
}

TEST(PosLinkTest, TheGateAndTheInsertAreKeptPerConnectionAndMadeAgainOnANewOne)
{
    PosFixture env;
    ASSERT_TRUE(loadPosTerminalInfo());
    posTerminalInfo().staffId = getStaffId();
    // Asks twice, so the second check runs on the connection and statement the first one left
    // behind.
    EXPECT_TRUE(checkPosSettlement({}, connectionThere));
    EXPECT_TRUE(checkPosSettlement({}, connectionThere));

    // The login (or the settings window) opens the connection anew: the gate and the insert run
    // on the new one, and the gate sees the row the insert wrote there.
    ASSERT_TRUE(openPosDb());
    EXPECT_TRUE(checkPosSettlement({}, connectionThere));
    PosTopupSale sale = mobileSale();
    insertPosTopup(sale);
    // Opened again between the two inserts, so the second one cannot rely on a statement made for
    // the earlier connection; the count of two rows shows that both were written.
    ASSERT_TRUE(openPosDb());
    insertPosTopup(sale);
    EXPECT_EQ(env.standIn(QStringLiteral("SELECT count(*) FROM ") + TransactionTable), (QList<QVariantList>{{2}}));
    int cleared = 0;
    EXPECT_FALSE(checkPosSettlement([&] { ++cleared; }, connectionThere));
    EXPECT_EQ(cleared, 1);
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_TRUE(env.dialogs.last().text.contains(QStringLiteral("Belum melakukan settlement")));

    // A gate that failed lets its statement go: once the table is back, the gate looks again.
    env.standIn(QStringLiteral("ALTER TABLE ") + TransactionTable + QStringLiteral(" RENAME TO gone"));
    // The table has been renamed, so the query fails and answers 2. After the rename back, the two
    // open rows give 0 and not another 2, which shows that the failed statement was not kept.
    EXPECT_EQ(queryPosSettlement(), 2);
    env.standIn(QStringLiteral("ALTER TABLE gone RENAME TO ") + TransactionTable);
    EXPECT_EQ(queryPosSettlement(), 0);
    // Settles the rows from outside the client's connection; the next query has to see that and
    // answer 1.
    env.standIn(QStringLiteral("UPDATE ") + TransactionTable + QStringLiteral(" SET \"Blocked\" = '1'"));
    EXPECT_EQ(queryPosSettlement(), 1);
}
