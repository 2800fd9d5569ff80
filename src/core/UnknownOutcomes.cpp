#include "core/UnknownOutcomes.h"

#include "platform/Clock.h"
#include "core/SharedDatabase.h"
#include "core/TextNumbers.h"

#include <QList>

namespace {

// The log column that names the customer, meter or destination a road pays or sells to. The
// statement takes its column from this fixed list, never from input.
enum class KeyColumn { CustomerId, Destination };

// The prepaid electricity purchase writes its rows as payments of these products; every other
// payment is a bill.
const QStringList& prepaidPurchaseProducts()
{
    static const QStringList products = {QStringLiteral("PPLN"), QStringLiteral("DEV2")};
    return products;
}

// One road: the log kinds (Type_Transaksi) it writes, its products (every product of those kinds
// when `products` is empty; all but `otherProducts` when those are given), the column its key is
// in, and how far back an unknown outcome still stops it (0: this calendar month; 1: this and the
// last, so that an attempt lost at a month's end still stops the payment made the next morning).
struct RoadRow
{
    OutcomeRoad road;
    QStringList kinds;
    QStringList products;
    QStringList otherProducts;
    KeyColumn key;
    int monthsBack;
};

// A bill paid in the collective window and the same bill paid in the bill panel are one payment:
// the two bill roads see each other's rows (each asks with the customer and the product,
// `sameProductCondition`).
const QList<RoadRow>& roadTable()
{
    static const QList<RoadRow> table = {
        {OutcomeRoad::CollectivePayment, {QStringLiteral("Payment")}, {}, prepaidPurchaseProducts(),
            KeyColumn::CustomerId, 1},
        {OutcomeRoad::BillPanelPayment, {QStringLiteral("Payment")}, {}, prepaidPurchaseProducts(),
            KeyColumn::CustomerId, 1},
        {OutcomeRoad::PrepaidTokenPurchase, {QStringLiteral("Payment")}, prepaidPurchaseProducts(), {},
            KeyColumn::CustomerId, 1},
        {OutcomeRoad::TopupFamily, {QStringLiteral("Topup"), QStringLiteral("Token")}, {}, {},
            KeyColumn::Destination, 1},
    };
    return table;
}

const RoadRow& roadRow(OutcomeRoad road)
{
    for (const RoadRow& row : roadTable()) {
        if (row.road == road)
            return row;
    }
    return roadTable().front();
}

const QString kUnknownOutcomeIndex = QStringLiteral("idxTransactionLogUnknownOutcome");

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// The statement is made of the fixed texts above and placeholders only; every value is bound.
QString selectStatement(const RoadRow& row, bool oneProduct)
{
    QString sql = QStringLiteral(
        "SELECT rowid, LogID, Tanggal_Transaksi, Type_Transaksi, ProductID, amount, No_Tujuan, customer_ID, "
        "referenceNo, status FROM tblTransactionLog WHERE ") + unknownOutcomeCondition() + QStringLiteral(" ");
    sql += row.key == KeyColumn::CustomerId ? QStringLiteral("AND customer_ID = ? ") : QStringLiteral("AND No_Tujuan = ? ");
    sql += QStringLiteral("AND Tanggal_Transaksi >= ? AND Type_Transaksi IN (") + placeholders(row.kinds.size())
        + QStringLiteral(") ");
    if (!row.products.isEmpty())
        sql += QStringLiteral("AND ProductID IN (") + placeholders(row.products.size()) + QStringLiteral(") ");
    if (!row.otherProducts.isEmpty())
        sql += QStringLiteral("AND ProductID NOT IN (") + placeholders(row.otherProducts.size()) + QStringLiteral(") ");
    if (oneProduct)
        sql += QStringLiteral("AND ") + sameProductCondition() + QStringLiteral(" ");
    return sql + QStringLiteral("ORDER BY Tanggal_Transaksi, rowid LIMIT 1");
}

QString logTime(const QDateTime& moment)
{
    return formatDateTime(moment, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
}

} // namespace

bool isUnknownOutcomeStatus(const QString& status)
{
    return status == QLatin1String("none") || status.startsWith(QLatin1String("Sedang Proses"));
}

// The rows of unknown outcome, spelt as the program writes them ("none", "Sedang Proses (code)")
// and compared with their case, as `isUnknownOutcomeStatus` compares (GLOB keeps case, LIKE does
// not). The index of these rows is made on this very condition: SQLite uses a partial index only
// for a statement that repeats its condition term for term.
QString unknownOutcomeCondition()
{
    return QStringLiteral("(status = 'none' OR status GLOB 'Sedang Proses*')");
}

QString unknownOutcomeIndexName()
{
    return kUnknownOutcomeIndex;
}

QDateTime unknownOutcomePeriodStart(OutcomeRoad road, const QDateTime& now)
{
    const QDate today = now.date();
    const QDate monthStart(today.year(), today.month(), 1);
    return QDateTime(monthStart.addMonths(-roadRow(road).monthsBack), QTime(0, 0));
}

QString sameProductCondition()
{
    return QStringLiteral("trim(ProductID) = trim(?)");
}

UnknownOutcomeQuery unknownOutcomeQuery(OutcomeRoad road, const QString& key, const QDateTime& now, const QString& product)
{
    const RoadRow& row = roadRow(road);
    const QDateTime at = now.isValid() ? now : Clock::currentDateTime();
    UnknownOutcomeQuery query{selectStatement(row, !product.isNull()), {key, logTime(unknownOutcomePeriodStart(road, at))}};
    for (const QStringList* list : {&row.kinds, &row.products, &row.otherProducts}) {
        for (const QString& value : *list)
            query.values << value;
    }
    if (!product.isNull())
        query.values << product;
    return query;
}

namespace {

std::optional<UnknownOutcomeRow> firstRowOf(const UnknownOutcomeQuery& query)
{
    openKavraDb();
    QueryRows rows(query.sql, query.values);
    if (!rows.next())
        return std::nullopt;
    UnknownOutcomeRow found;
    found.rowId = rows.integer(0);
    found.logId = rows.text(1);
    found.requestTime = rows.text(2);
    found.type = rows.text(3);
    found.productId = rows.text(4);
    found.amount = rows.text(5);
    found.destination = rows.text(6);
    found.customerId = rows.text(7);
    found.referenceNo = rows.text(8);
    found.status = rows.text(9);
    return found;
}

} // namespace

std::optional<UnknownOutcomeRow> earliestUnknownOutcome(OutcomeRoad road, const QString& key, const QDateTime& now)
{
    return firstRowOf(unknownOutcomeQuery(road, key, now));
}

std::optional<UnknownOutcomeRow> earliestUnknownOutcome(OutcomeRoad road, const QString& key, const QString& product,
    const QDateTime& now)
{
    // An empty product is a product of its own (never every product).
    return firstRowOf(unknownOutcomeQuery(road, key, now, product.isNull() ? QStringLiteral("") : product));
}

bool settleUnknownOutcome(const UnknownOutcomeRow& row, const QString& status, const QString& referenceNo)
{
    const QVariantList key = {row.rowId, row.logId, row.requestTime};
    openKavraDb();
    SharedTransaction transaction;
    const QString where = QStringLiteral(" WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND ")
        + unknownOutcomeCondition();
    const int changed = referenceNo.isEmpty()
        ? executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = ?") + where, QVariantList{status} + key)
        : executeStatement(QStringLiteral("UPDATE tblTransactionLog SET status = ?, referenceNo = ?") + where,
              QVariantList{status, referenceNo} + key);
    transaction.commit();
    return changed == 1;
}
