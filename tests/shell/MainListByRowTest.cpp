#include "TopupSaleFixture.h"

#include "dormant/SettlementHost.h"
#include "core/SharedDatabase.h"
#include "translog/TransactionTableModel.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSignalSpy>

// After a sale the main window's list changes by the sale's own row; the operator sees what a
// refill of the whole list would show.

namespace {

// Every line as shown, with the identity of its row, then the three totals.
QStringList shownList(const frmMain1& window)
{
    QStringList shown;
    const TransactionTableModel& rows = *window.ListView1Rows;
    for (int line = 0; line < rows.rowCount(); ++line) {
        QStringList cells;
        for (int column = 0; column < rows.columnCount(); ++column)
            cells << rows.index(line, column).data().toString();
        const TransactionRow& row = rows.rowAt(line);
        shown << cells.join(QLatin1Char('|')) + QStringLiteral(" #") + QString::number(row.rowId);
    }
    shown << window.lblTotalLbr->text() << window.lblTotalTrx->text() << window.lblTotalSetoran->text();
    return shown;
}

// Counts how the list's model changed: whole refills and lines added or redrawn.
struct ModelChanges
{
    explicit ModelChanges(const TransactionTableModel& model)
        : resets(&model, &QAbstractItemModel::modelReset)
        , inserts(&model, &QAbstractItemModel::rowsInserted)
        , updates(&model, &QAbstractItemModel::dataChanged)
    {
    }
    QSignalSpy resets;
    QSignalSpy inserts;
    QSignalSpy updates;
};

void logRow(const QString& logId, const QString& time, const QString& destination, const QString& amount,
            const QString& status)
{
    openKavraDb();
    executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?, ?, 'Topup', 'Telkomsel', ?, ?, 'none', "
                                    "'none', 'none', 'none', ?, '', '0', 'kasir01', '1001')"),
                     {logId, time, amount, destination, status});
}

// The point of sale's settlement gate lets the next sale through.
void settle(TopupSaleFixture& env)
{
    env.standIn(QStringLiteral("DELETE FROM \"Palindra Sukma Jaya, PT$Kavra Transaction\""));
}

qint64 lastRowId()
{
    openKavraDb();
    return openRecordset(QStringLiteral("SELECT max(rowid) AS id FROM tblTransactionLog")).text(QStringLiteral("id")).toLongLong();
}

} // namespace

TEST(MainListByRow, EachSaleChangesTodaysListByItsRowAsARefillWouldShowIt)
{
    TopupSaleFixture env;
    logRow("40", "2026-12-16 08:00:00", "081211110000", "20000", "Sukses");
    logRow("41", "2026-12-16 09:00:00", "081211112222", "5000", "Gagal");
    // A row of a later time: each sale's line goes in before it, where the refill puts it.
    logRow("43", "2026-12-16 23:00:00", "081200000000", "1000", "Sukses");
    env.reopen();
    ASSERT_EQ(env.listedCount(), 3);
    // The window opens on the search of its filters; the first sale's refill makes it today's list.
    env.window->settlementHost().listTodayInMainWindow();

    struct Case
    {
        const char* what;
        QJsonObject answer;
        int linesAdded;
    };
    const QList<Case> cases{
        {"an accepted sale", GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 0}}), 1},
        {"a refused sale", GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 12}}), 1},
        {"a fault", QJsonObject{{"kind", "fault"}, {"code", 4}, {"string", "boom"}}, 1},
        {"a sale the gateway leaves silent", GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", 68}}), 1},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settle(env);
        env.gateway.script(QStringLiteral("topupRequest"), c.answer);
        // Each sale to its own number: a sale left of unknown outcome stops the next one to its number.
        env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("08123456789") + QString::number(number++));
        const int before = env.listedCount();
        ModelChanges changes(*env.window->ListView1Rows);
        env.sell();
        EXPECT_EQ(changes.resets.count(), 0) << "the list is not refilled";
        EXPECT_EQ(changes.inserts.count(), c.linesAdded);
        EXPECT_EQ(env.listedCount(), before + c.linesAdded);
        const QStringList byRow = shownList(*env.window);
        env.window->settlementHost().listTodayInMainWindow();
        EXPECT_EQ(byRow, shownList(*env.window));
    }
    EXPECT_EQ(env.window->lblTotalTrx->text(), "3");
    EXPECT_EQ(env.window->lblTotalSetoran->text(), "31,000");
    EXPECT_EQ(env.listRow(env.listedCount() - 1)->logId, "43");
}

TEST(MainListByRow, AStatusCheckRedrawsTheCheckedLineOnly)
{
    TopupSaleFixture env;
    logRow("41", "2026-12-16 09:00:00", "081211112222", "5000", "none");
    logRow("42", "2026-12-16 09:05:00", "081233334444", "7000", "Sukses");
    env.reopen();
    env.window->settlementHost().listTodayInMainWindow();
    env.gateway.script(QStringLiteral("topupInquiry"),
                       GatewaySimulatorProcess::structAnswer(QJsonArray{
                           QJsonArray{"ResponseCode", 0}, QJsonArray{"RefDestination", "081211112222"},
                           QJsonArray{"RefReferenceNo", "000000000555"}, QJsonArray{"RefVoucherSN", "9999999999999999"},
                           QJsonArray{"RefStatus", "SUCCEED"}}));
    env.dialogs.answerNext(DialogAnswer::Yes);
    env.dialogs.answerNext(DialogAnswer::Ok);
    env.dialogs.answerNext(DialogAnswer::Ok);
    env.dialogs.answerNext(DialogAnswer::No);
    ModelChanges changes(*env.window->ListView1Rows);
    env.checkStatusOfLine(QStringLiteral("081211112222"));
    ASSERT_EQ(env.logRows()[0][10], "Sukses");
    EXPECT_EQ(changes.resets.count(), 0);
    EXPECT_EQ(changes.inserts.count(), 0);
    EXPECT_EQ(changes.updates.count(), 1);
    EXPECT_EQ(env.listRow(0)->status, "Sukses");
    const QStringList byRow = shownList(*env.window);
    EXPECT_EQ(byRow.mid(2), (QStringList{"0", "2", "12,000"}));
    env.window->settlementHost().listTodayInMainWindow();
    EXPECT_EQ(byRow, shownList(*env.window));
}

// Where the list's contents cannot be known from the row alone the list is refilled, and where the
// totals cannot be, they are read again: the operator still sees what the refill shows.
TEST(MainListByRow, WhatTheRowCannotSettleIsReadAgain)
{
    TopupSaleFixture env;
    logRow("40", "2026-12-16 08:00:00", "081211110000", "20000", "Sukses");
    logRow("41", "2026-12-16 09:00:00", "081211112222", "5000", "Sukses");
    env.reopen();

    struct Case
    {
        const char* what;
        std::function<void()> before;
        bool refills;
    };
    const auto listToday = [&env] { env.window->settlementHost().listTodayInMainWindow(); };
    const QList<Case> cases{
        {"the list shows a customer search",
         [&] {
             listToday();
             env.window->txtCariIDPel->setText(QStringLiteral("none"));
         },
         true},
        {"an amount that is no whole number",
         [&] {
             logRow("44", "2026-12-16 08:30:00", "081200000001", "1500.5", "Sukses");
             listToday();
         },
         false},
        {"a row logged since the list was filled",
         [&] {
             listToday();
             logRow("45", "2026-12-16 08:45:00", "081200000002", "2000", "Sukses");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settle(env);
        c.before();
        env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081234567890"));
        ModelChanges changes(*env.window->ListView1Rows);
        env.sell();
        EXPECT_EQ(changes.resets.count() > 0, c.refills);
        const QStringList shown = shownList(*env.window);
        env.window->settlementHost().listTodayInMainWindow();
        EXPECT_EQ(shown, shownList(*env.window));
    }
}

// A purchase of the bill panel ends with the list of the window's filters: its row changes that
// list when it matches the filters, and the filters' totals follow.
TEST(MainListByRow, APurchaseChangesTheFilteredListByItsRow)
{
    TopupSaleFixture env;
    logRow("40", "2026-12-16 08:00:00", "081211110000", "20000", "Sukses");
    env.reopen();
    env.window->DTPicker1->setDate(QDate(2026, 12, 1));
    env.window->DTPicker2->setDate(QDate(2026, 12, 16));

    struct Case
    {
        const char* what;
        QString type;
        QString time;
        QString status;
        int linesAdded;
    };
    const QList<Case> cases{
        {"a purchase in the range", "Semua Trx", "2026-12-16 10:15:30", "Sukses", 1},
        {"a purchase that failed", "Semua Trx", "2026-12-16 10:15:31", "Gagal", 1},
        {"a row outside the range", "Semua Trx", "2026-12-17 00:00:01", "Sukses", 0},
        {"a row of another type than the filter's", "Topup", "2026-12-16 10:15:32", "Sukses", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.window->cboTypeTrx->setEditText(c.type);
        env.window->refreshTransactions();
        const int before = env.listedCount();
        openKavraDb();
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES ('70', ?, 'Payment', 'PPLN', '51600', '1600', "
                                        "'none', 'SN1', 'REF1', '14123456780', ?, '0', '0', 'kasir01', '1001')"),
                         {c.time, c.status});
        ModelChanges changes(*env.window->ListView1Rows);
        env.window->refreshTransactionsChangedBy(lastRowId());
        EXPECT_EQ(changes.resets.count(), 0);
        EXPECT_EQ(env.listedCount(), before + c.linesAdded);
        const QStringList byRow = shownList(*env.window);
        env.window->refreshTransactions();
        EXPECT_EQ(byRow, shownList(*env.window));
    }
}
