/*
 * Builds and runs the report window's SQL. For the print and the export, a table of statements is
 * searched for the first entry whose test fits the filter, and that entry supplies both the
 * conditions and the bound values. The day listing chooses its statement directly by type. The
 * product conditions of the two tables read the product code held by GatewayExchange, so it must
 * be current before the rows are opened. The two writing functions each run in a transaction of
 * their own.
 */
#include "dormant/SettlementData.h"

#include "core/Catalogue.h"
#include "core/GatewayExchange.h"
#include "core/SharedDatabase.h"
#include "core/TextNumbers.h"
#include "translog/TransactionExport.h"

#include <QList>

#include <functional>

namespace {

const QString SelectLog = QStringLiteral("SELECT * FROM tblTransactionLog WHERE ");

QString dayText(const QDate& day)
{
    return formatDateTime(QDateTime(day, QTime(0, 0)), QStringLiteral("yyyy-mm-dd"));
}

// The current product code as a prefix pattern: it comes from the catalogue, its characters no
// wildcards.
QString productCodePrefix()
{
    return exactLikeText(GatewayExchange::instance().productCode) + QLatin1Char('%');
}

// One row of a statement table: when it applies, the conditions after WHERE and their values.
struct FilteredStatement
{
    // The tests run in table order, so a narrower one must stand before a wider one that also
    // fits.
    std::function<bool(const SettlementFilter&)> applies;
    QString conditions;
    // Must return one value for each "?" in conditions, in the same order.
    std::function<QVariantList(const SettlementFilter&)> values;
};

// The result points into one of the static tables, so it stays valid after the call.
const FilteredStatement* statementFor(const QList<FilteredStatement>& table, const SettlementFilter& filter)
{
    for (const FilteredStatement& statement : table)
        if (statement.applies(filter))
            return &statement;
    return nullptr;
}

// typeOnly() also holds for this text when product and detail are empty. The entry using this test
// therefore comes first in both tables; otherwise "Semua Trx" would be searched for as a type.
bool everyType(const SettlementFilter& f)
{
    return f.type == QLatin1String("Semua Trx");
}
bool typeOnly(const SettlementFilter& f)
{
    return !f.type.isEmpty() && f.product.isEmpty() && f.detail.isEmpty();
}
// Needs a product where typeOnly() needs none, so the two never hold together and their order in a
// table does not matter. A type with a detail but no product fits neither.
bool typeAndProduct(const SettlementFilter& f)
{
    return !f.type.isEmpty() && !f.product.isEmpty();
}

// The print's statements, first match wins. The type text is what the operator chose: LIKE as typed.
const QList<FilteredStatement>& printStatements()
{
    static const QList<FilteredStatement> table{
        {everyType, QStringLiteral("Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"),
         [](const SettlementFilter& f) { return textsBeginningWith(dayText(f.day)); }},
        {typeOnly, QStringLiteral("Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ? AND Type_Transaksi LIKE ?"),
         [](const SettlementFilter& f) { return textsBeginningWith(dayText(f.day)) + QVariantList{f.type}; }},
        {typeAndProduct,
         QStringLiteral("Tanggal_Transaksi BETWEEN ? AND ? AND Type_Transaksi LIKE ? AND ProductID LIKE ? ESCAPE '\\'"),
         [](const SettlementFilter& f) {
             // BETWEEN compares plain text, so the "%" after the second day is no wildcard but a
             // character that sorts after a space: "2024-05-03 10:15" lies below "2024-05-03%" and
             // is still in the range. A second day before the first selects nothing.
             return QVariantList{dayText(f.day), dayText(f.secondDay) + QLatin1Char('%'), f.type + QLatin1Char('%'),
                                 productCodePrefix()};
         }},
    };
    return table;
}

// The export's statements: the rows whose time contains the day text.
const QList<FilteredStatement>& exportStatements()
{
    static const QList<FilteredStatement> table{
        {everyType, QStringLiteral("Tanggal_Transaksi LIKE ?"),
         [](const SettlementFilter& f) { return QVariantList{QLatin1Char('%') + dayText(f.day) + QLatin1Char('%')}; }},
        {typeAndProduct, QStringLiteral("Tanggal_Transaksi LIKE ? AND ProductID LIKE ? ESCAPE '\\'"),
         [](const SettlementFilter& f) {
             // The type only selects this entry; the rows are narrowed by day and product code.
             return QVariantList{QLatin1Char('%') + dayText(f.day) + QLatin1Char('%'), productCodePrefix()};
         }},
        {typeOnly, QStringLiteral("Tanggal_Transaksi LIKE ? AND Type_Transaksi LIKE ?"),
         [](const SettlementFilter& f) { return QVariantList{QLatin1Char('%') + dayText(f.day) + QLatin1Char('%'), f.type}; }},
    };
    return table;
}

// The text in more goes straight after the conditions, so it must begin with " AND" or another
// continuation. It can hold no "?", since only the statement's own values are bound.
const ResultSet& openFiltered(const FilteredStatement& statement, const SettlementFilter& filter, const QString& more = {})
{
    openKavraDb();
    return openRecordset(SelectLog + statement.conditions + more, statement.values(filter));
}

} // namespace

const ResultSet* settlementPrintRows(const SettlementFilter& filter, SettlementStatuses statuses)
{
    // The search comes before the database is opened, so a filter without a statement runs no
    // query.
    const FilteredStatement* statement = statementFor(printStatements(), filter);
    if (!statement)
        return nullptr;
    const QString successOnly = statuses == SettlementStatuses::SuccessfulOnly
        ? QStringLiteral(" AND status LIKE 'Sukses%'")
        : QString();
    return &openFiltered(*statement, filter, successOnly);
}

const ResultSet& settlementDayRows(const SettlementFilter& filter)
{
    // The "%" on both sides finds the day anywhere in the stored time text.
    const QString dayContained = QLatin1Char('%') + dayText(filter.day) + QLatin1Char('%');
    openKavraDb();
    if (filter.type == QLatin1String("Topup"))
        return openRecordset(SelectLog + QStringLiteral("Tanggal_Transaksi LIKE ? AND Type_Transaksi LIKE ? "
                                                        "ORDER BY Tanggal_Transaksi ASC"),
                             {dayContained, filter.type + QLatin1Char('%')});
    if (filter.type == QLatin1String("Payment"))
        return openRecordset(SelectLog + QStringLiteral("Tanggal_Transaksi LIKE ? AND Type_Transaksi LIKE ? "
                                                        "AND ProductID LIKE ? ORDER BY Tanggal_Transaksi ASC"),
                             {dayContained, filter.type + QLatin1Char('%'), filter.product});
    return openRecordset(SelectLog + QStringLiteral("Tanggal_Transaksi LIKE ?"), {dayContained});
}

void updateSettlementTotals(const SettlementFilter& filter)
{
    // Successful rows only, as the main window's totals count them.
    const QString paymentsOfDay = QStringLiteral(
        "FROM tblTransactionLog WHERE Type_Transaksi = 'Payment' AND status = 'Sukses' AND ProductID = ? "
        "AND Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?");
    // The order follows the placeholders of paymentsOfDay: the product, then the lower and upper
    // bound of the day. The product is appended once more below for the "Produk = ?" of the
    // updated row.
    const QVariantList dayValues = QVariantList{filter.product} + textsBeginningWith(dayText(filter.day));
    const QString paymentRow = QStringLiteral(" WHERE Type_Transaksi = 'Payment' AND Produk = ?");
    openKavraDb();
    // The date, count and amount belong together: when one of the statements throws, commit() is
    // not reached.
    SharedTransaction transaction;
    executeStatement(QStringLiteral("UPDATE tblTotalTrx SET Tanggal = ? WHERE Type_Transaksi = ? AND Produk = ?"),
                     {dayText(filter.day), filter.type, filter.product});
    // These are updates only: if tblTotalTrx has no row for the product, nothing is added.
    executeStatement(QStringLiteral("UPDATE tblTotalTrx SET Total_Transaksi = (SELECT count(*) ") + paymentsOfDay
                         + QLatin1Char(')') + paymentRow,
                     dayValues + QVariantList{filter.product});
    // sum() over no rows is NULL in SQL; coalesce turns it into 0, so a day without payments
    // stores a number.
    executeStatement(QStringLiteral("UPDATE tblTotalTrx SET Total_Amount = (SELECT coalesce(sum(amount), 0) ")
                         + paymentsOfDay + QLatin1Char(')') + paymentRow,
                     dayValues + QVariantList{filter.product});
    transaction.commit();
}

const ResultSet* settlementExportRows(const SettlementFilter& filter)
{
    // Runs before the statement is opened because productCodePrefix() reads the current product
    // code at the moment the values are built.
    lookUpExportProductCode(filter.product, filter.detail);
    const FilteredStatement* statement = statementFor(exportStatements(), filter);
    return statement ? &openFiltered(*statement, filter) : nullptr;
}

void insertTopupDayRow(const QDate& day)
{
    openKavraDb();
    SharedTransaction transaction;
    // No columns are named, so the four values rely on the table's column order. Nothing here
    // looks for an existing row of the day; each call inserts another.
    executeStatement(QStringLiteral("INSERT INTO tblTopupTrx VALUES (?, 'Topup', '0', '0')"), {dayText(day).trimmed()});
    transaction.commit();
}
