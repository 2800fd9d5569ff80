/*
 * Lists rows of the transaction log for today, for a searched day range or for a customer. Each
 * public routine first has a ListQuery built, statement and bound values together, and then runs
 * it in one of three ways: openList leaves the rows in the shared result set, rowsOf returns a
 * separate block, and oneRowOf narrows the query to one row. Because the three share the builders,
 * a list and its single-row refresh apply the same conditions. Building a search query also
 * resolves the product code held in GatewayExchange.
 */
#include "core/TransactionList.h"

#include "core/Catalogue.h"
#include "platform/Clock.h"
#include "core/DatabaseError.h"
#include "core/GatewayExchange.h"
#include "core/SharedDatabase.h"
#include "core/TransactionRow.h"

namespace {

const QString kSource = QStringLiteral("TransactionList");

// Rows of a day range (the index on the time serves it), each with its identity last, by which an
// action on a listed row changes that row only.
const QString kSelectRange = QStringLiteral(
    "SELECT *, rowid AS LogRowID FROM tblTransactionLog WHERE Tanggal_Transaksi BETWEEN ? AND ?");

// Marked noreturn so that the query builders can end in this call without returning a value.
[[noreturn]] void throwNoQuery()
{
    throwDatabaseError(QStringLiteral("Operation is not allowed when the object is closed."), kSource);
}

QString withoutKtaName(const QString& product)
{
    return product == QLatin1String("Kredit Tanpa Agunan") ? QStringLiteral("KTA") : product;
}

} // namespace

QString rangeStart(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The '%' is no wildcard here but a character in BETWEEN's text comparison. "2026-01-05 23:59:59"
// sorts below "2026-01-05%" because a blank comes before '%'; a time joined to its date by a
// letter would sort above it and be left out.
QString rangeEnd(const QDate& day)
{
    return rangeStart(day) + QLatin1Char('%');
}

namespace {

// One of the list's queries: the statement and its bound values.
struct ListQuery
{
    // Must end inside its WHERE conditions, since ofRow appends another AND; an ORDER BY at the
    // end would break that. The values follow the order of the question marks.
    QString sql;
    QVariantList values;

    // The same query narrowed to one row: the one of identity rowId, when the query lists it.
    ListQuery ofRow(qint64 rowId) const { return {sql + QStringLiteral(" AND rowid = ?"), values + QVariantList{rowId}}; }
};

// Ignores the filter's from and to and reads the clock at each call, so the same filter lists the
// new day after midnight.
ListQuery todayQuery(const TransactionFilter& filter)
{
    const QDate today = Clock::currentDate();
    const QVariantList day{rangeStart(today), rangeEnd(today)};
    const QString product = withoutKtaName(filter.product);

    // A detail outranks the type, which is not looked at here. "Kredit Tanpa Agunan" with detail
    // "12" searches for "KTA-12%".
    if (!filter.detail.isEmpty())
        return {kSelectRange + QStringLiteral(" AND ProductID LIKE ?"),
                day + QVariantList{product + QLatin1Char('-') + filter.detail + QLatin1Char('%')}};
    if (filter.type.isEmpty() && product.isEmpty())
        return {kSelectRange, day};
    if (product.isEmpty())
        return {kSelectRange + QStringLiteral(" AND Type_Transaksi = ?"), day + QVariantList{filter.type}};
    if (!filter.type.isEmpty())
        return {kSelectRange + QStringLiteral(" AND Type_Transaksi LIKE ? AND ProductID LIKE ?"),
                day + QVariantList{filter.type + QLatin1Char('%'), product + QLatin1Char('%')}};
    // Reached by a product without type and detail.
    throwNoQuery();
}

ListQuery searchQuery(const TransactionFilter& filter)
{
    QString productIdOfThisSearch;
    // Has to run before productCode is read below, because it sets that code; the local string it
    // also fills is not used here.
    resolveProductCodeSteps(filter.type, filter.product, filter.detail, productIdOfThisSearch);

    const QVariantList range{rangeStart(filter.from), rangeEnd(filter.to)};
    // The code comes from the catalogue: it names products exactly, its characters are no wildcards.
    const QString code = exactLikeText(GatewayExchange::instance().productCode);
    const QString byTypeAndProduct = kSelectRange
        + QStringLiteral(" AND Type_Transaksi LIKE ? AND ProductID LIKE ? ESCAPE '\\'");
    const QString& type = filter.type;
    const QString& product = filter.product;

    // Tested first, so with "Semua Trx" a product or detail does not narrow the list.
    if (type == QLatin1String("Semua Trx"))
        return {kSelectRange, range};
    if (!type.isEmpty() && product.isEmpty() && filter.detail.isEmpty())
        return {kSelectRange + QStringLiteral(" AND Type_Transaksi LIKE ?"), range + QVariantList{type}};
    // Has to come before the general case, which would look for the bare code; PLN without a
    // detail looks for the code followed by "1".
    if (!type.isEmpty() && product == QLatin1String("PLN") && filter.detail.isEmpty())
        return {byTypeAndProduct, range + QVariantList{type, code + QLatin1Char('1')}};
    // No '%' is added to the escaped code, so ProductID has to match it as a whole.
    if (!type.isEmpty() && !product.isEmpty())
        return {byTypeAndProduct, range + QVariantList{type, code}};
    throwNoQuery();
}

// An empty text leaves just "%", which lists each row of the day that has a customer id; a NULL
// one does not match LIKE.
ListQuery customerQuery(const QString& typedText, const QDate& day)
{
    return {kSelectRange + QStringLiteral(" AND customer_ID LIKE ?"),
            {rangeStart(day), rangeEnd(day), typedText.trimmed() + QLatin1Char('%')}};
}

const ResultSet& openList(const ListQuery& query)
{
    openKavraDb();
    return openRecordset(query.sql, query.values);
}

TransactionRowBlock rowsOf(const ListQuery& query)
{
    openKavraDb();
    return queryTransactionRowBlock(query.sql, query.values);
}

// The row condition is added to the list's own query, so a row that exists but fails the filter
// gives nothing.
std::optional<TransactionRow> oneRowOf(const ListQuery& query, qint64 rowId)
{
    const TransactionRowBlock rows = rowsOf(query.ofRow(rowId));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.row(0);
}

} // namespace

const ResultSet& todayTransactionRows(const TransactionFilter& filter)
{
    return openList(todayQuery(filter));
}

const ResultSet& searchTransactions(const TransactionFilter& filter)
{
    return openList(searchQuery(filter));
}

const ResultSet& searchTransactionsByCustomerId(const QString& typedText, const QDate& day)
{
    return openList(customerQuery(typedText, day));
}

TransactionRowBlock todayTransactionList(const TransactionFilter& filter)
{
    return rowsOf(todayQuery(filter));
}

// Leaves the shared result set alone but still changes GatewayExchange's product code, as does
// searchedTransactionRow.
TransactionRowBlock searchTransactionList(const TransactionFilter& filter)
{
    return rowsOf(searchQuery(filter));
}

TransactionRowBlock customerTransactionList(const QString& typedText, const QDate& day)
{
    return rowsOf(customerQuery(typedText, day));
}

std::optional<TransactionRow> todayTransactionRow(const TransactionFilter& filter, qint64 rowId)
{
    return oneRowOf(todayQuery(filter), rowId);
}

std::optional<TransactionRow> searchedTransactionRow(const TransactionFilter& filter, qint64 rowId)
{
    return oneRowOf(searchQuery(filter), rowId);
}

qint64 lastTransactionRowId()
{
    openKavraDb();
    QueryRows last(QStringLiteral("SELECT max(rowid) FROM tblTransactionLog"));
    // max() yields one row even for an empty table, holding NULL, so an empty log is settled by
    // how integer(0) reads that NULL and not by the 0 after the colon.
    return last.next() ? last.integer(0) : 0;
}
