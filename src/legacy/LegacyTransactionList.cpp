/*
 * Finds the successful transactions of one day for the reprint window and identifies the row the
 * operator picks. The filter first selects one of four statements, the product code is then
 * resolved, and the finished query fills a block of rows for the table model. A selected row is
 * reduced to its keys, and legacyLogTwins tells how many log rows share those keys and how many of
 * them come earlier. Both functions that query open the shared database first.
 */
#include "legacy/LegacyTransactionList.h"

#include "core/Catalogue.h"
#include "core/GatewayExchange.h"
#include "core/ResultSet.h"
#include "core/SharedDatabase.h"
#include "translog/TransactionTableModel.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace {

const QString AllTypes = QStringLiteral("Semua Trx");

} // namespace

// The order is the column order of the list: newLegacyListModel passes these twelve texts to
// twelveLogModelColumns, so a header moved here ends up over another column's data.
QStringList legacyListHeaders()
{
    return {QStringLiteral("Log ID"),      QStringLiteral("Tanggal Transaksi"),
            QStringLiteral("Type Transaksi"), QStringLiteral("Product ID"),
            QStringLiteral("Amount"),      QStringLiteral("No Tujuan"),
            QStringLiteral("VoucherSN"),   QStringLiteral("ReferenceNo"),
            QStringLiteral("Customer ID"), QStringLiteral("Status"),
            QStringLiteral("Saldo Deposit Sebelum Trx"), QStringLiteral("Saldo Deposit Setelah Trx")};
}

// The all-types entry wins whatever else is filled in. A detail without a product has no statement
// and gives nullopt; a product without a detail gives TypeProduct.
std::optional<LegacyListStatement> legacyListStatementFor(const LegacyListFilter& filter)
{
    if (filter.type == AllTypes)
        return LegacyListStatement::AllSuccessful;
    if (filter.product.isEmpty() && filter.detail.isEmpty())
        return LegacyListStatement::Type;
    if (filter.product.isEmpty())
        return std::nullopt;
    if (filter.detail.isEmpty())
        return LegacyListStatement::TypeProduct;
    return LegacyListStatement::TypeProductDetail;
}

LegacyListQuery legacyListQuery(LegacyListStatement statement, const LegacyListFilter& filter,
                                const QString& productCode)
{
    // The day's rows: the stored times that begin with the day, as a range the time index serves
    // ("contains the day" of the older statements means the same on the stored form).
    const QString day = filter.day.toString(QStringLiteral("yyyy-MM-dd"));
    // The range includes the day and excludes the next one, so times up to the last second match.
    // Text comparison works because year, month and day stand in falling order with fixed widths,
    // and addDays carries over the ends of months and years.
    const QString nextDay = filter.day.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    // The code is matched as a prefix: "PLN" also finds "PLN1". Patterns from exactLikeText are
    // paired with ESCAPE '\\' in the statements, and the wildcard is added after the call so that
    // it keeps its meaning.
    const QString codePrefix = exactLikeText(productCode) + QLatin1Char('%');
    switch (statement) {
    case LegacyListStatement::AllSuccessful:
        // "Sukses" in any letter case, as the list has always shown it.
        return {QStringLiteral("SELECT *, rowid AS LogRowID FROM tblTransactionLog WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"
                               " AND Status LIKE 'Sukses'"),
                {day, nextDay}};
    case LegacyListStatement::Type:
        return {QStringLiteral("SELECT *, rowid AS LogRowID FROM tblTransactionLog WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"
                               " AND Type_Transaksi LIKE ? ESCAPE '\\' AND Status = 'Sukses'"),
                {day, nextDay, exactLikeText(filter.type)}};
    // The type is not a condition here; it has only played its part in resolving the product code.
    case LegacyListStatement::TypeProduct:
        return {QStringLiteral("SELECT *, rowid AS LogRowID FROM tblTransactionLog WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"
                               " AND ProductID LIKE ? ESCAPE '\\' AND Status = 'Sukses'"),
                {day, nextDay, codePrefix}};
    case LegacyListStatement::TypeProductDetail:
        break;
    }
    // The type is matched as a prefix in this statement, whereas the Type statement compares the
    // whole text. The values must stay in the order of the question marks: day, next day, type,
    // code.
    return {QStringLiteral("SELECT *, rowid AS LogRowID FROM tblTransactionLog WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"
                           " AND Type_Transaksi LIKE ? ESCAPE '\\' AND ProductID LIKE ? ESCAPE '\\'"
                           " AND Status = 'Sukses'"),
            {day, nextDay, exactLikeText(filter.type) + QLatin1Char('%'), codePrefix}};
}

TransactionRowBlock listReprintTransactions(const LegacyListFilter& filter)
{
    // The filter must be one for which legacyListStatementFor gives a statement, since the result
    // is dereferenced without a test. Callers rule out a detail without a product beforehand.
    const LegacyListStatement statement = *legacyListStatementFor(filter);
    // "Semua Trx" names no product table in the catalogue, so resolving it would leave the product
    // code as it is: the day of all types skips the catalogue.
    const QString productCode = statement == LegacyListStatement::AllSuccessful
        ? GatewayExchange::instance().productCode
        : resolveProductCode(filter.type, filter.product, filter.detail);
    const LegacyListQuery query = legacyListQuery(statement, filter, productCode);
    openKavraDb();
    return queryTransactionRowBlock(query.sql, query.values);
}

TransactionTableModel* newLegacyListModel(QObject* parent)
{
    return new TransactionTableModel(twelveLogModelColumns(legacyListHeaders()), parent);
}

std::optional<LegacyRowKeys> selectedLegacyRow(const QTreeView& list, const TransactionTableModel& rows)
{
    // Only the first selected row counts. A view without a selection model, an empty selection or
    // a row number beyond the current rows gives nullopt.
    const QModelIndexList selected = list.selectionModel() ? list.selectionModel()->selectedRows() : QModelIndexList();
    if (selected.isEmpty() || selected.first().row() >= rows.rowCount())
        return std::nullopt;
    const TransactionRow row = rows.rowAt(selected.first().row());
    return LegacyRowKeys{row.logId, row.time, row.type, row.productId, row.destination, row.referenceNo,
                         row.customerId, row.status, row.rowId};
}

LegacyLogTwins legacyLogTwins(qint64 rowId)
{
    openKavraDb();
    // The row joins itself as well, so of three equal rows with ids 10, 14 and 20, asking for 14
    // gives Twins 3 and Earlier 1. A NULL in a compared key equals nothing, not even itself; the
    // left join then still returns the row, with both counts 0. GROUP BY makes an unknown id
    // return no row at all, where a bare aggregate would return one.
    const ResultSet& twins = openRecordset(
        QStringLiteral("SELECT t.referenceNo AS Reference, count(l.rowid) AS Twins, total(l.rowid < t.rowid) AS Earlier"
                       " FROM tblTransactionLog AS t LEFT JOIN tblTransactionLog AS l"
                       " ON l.Tanggal_Transaksi = t.Tanggal_Transaksi AND trim(l.LogID) = trim(t.LogID)"
                       " AND l.customer_ID = t.customer_ID AND l.ProductID = t.ProductID AND l.referenceNo = t.referenceNo"
                       " WHERE t.rowid = ? GROUP BY t.rowid"),
        {rowId});
    if (twins.recordCount() == 0)
        return {};
    // SQLite's total() yields a floating-point number, so Earlier is read as a double and then
    // cast, while count() is read as an integer directly.
    return {true, twins.value(QStringLiteral("Reference")), int(twins.value(QStringLiteral("Earlier")).toDouble()),
            twins.value(QStringLiteral("Twins")).toInt()};
}
