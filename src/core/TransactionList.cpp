#include "TransactionList.h"

#include "Catalogue.h"
#include "Clock.h"
#include "DatabaseError.h"
#include "GatewayExchange.h"
#include "SharedDatabase.h"

namespace {

const QString kSource = QStringLiteral("TransactionList");

// Rows of a day range (the index on the time serves it), each with its identity last, by which an
// action on a listed row changes that row only.
const QString kSelectRange = QStringLiteral(
    "SELECT *, rowid AS LogRowID FROM tblTransactionLog WHERE Tanggal_Transaksi BETWEEN ? AND ?");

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

QString rangeEnd(const QDate& day)
{
    return rangeStart(day) + QLatin1Char('%');
}

const ResultSet& todayTransactionRows(const TransactionFilter& filter)
{
    openKavraDb();
    const QDate today = Clock::currentDate();
    const QVariantList day{rangeStart(today), rangeEnd(today)};
    const QString product = withoutKtaName(filter.product);

    if (!filter.detail.isEmpty())
        return openRecordset(kSelectRange + QStringLiteral(" AND ProductID LIKE ?"),
                             day + QVariantList{product + QLatin1Char('-') + filter.detail + QLatin1Char('%')});
    if (filter.type.isEmpty() && product.isEmpty())
        return openRecordset(kSelectRange, day);
    if (product.isEmpty())
        return openRecordset(kSelectRange + QStringLiteral(" AND Type_Transaksi = ?"), day + QVariantList{filter.type});
    if (!filter.type.isEmpty())
        return openRecordset(kSelectRange + QStringLiteral(" AND Type_Transaksi LIKE ? AND ProductID LIKE ?"),
                             day + QVariantList{filter.type + QLatin1Char('%'), product + QLatin1Char('%')});
    throwNoQuery();
}

const ResultSet& searchTransactions(const TransactionFilter& filter)
{
    QString productIdOfThisSearch;
    resolveProductCodeSteps(filter.type, filter.product, filter.detail, productIdOfThisSearch);

    openKavraDb();
    const QVariantList range{rangeStart(filter.from), rangeEnd(filter.to)};
    // The code comes from the catalogue: it names products exactly, its characters are no wildcards.
    const QString code = exactLikeText(GatewayExchange::instance().productCode);
    const QString byTypeAndProduct = kSelectRange
        + QStringLiteral(" AND Type_Transaksi LIKE ? AND ProductID LIKE ? ESCAPE '\\'");
    const QString& type = filter.type;
    const QString& product = filter.product;

    if (type == QLatin1String("Semua Trx"))
        return openRecordset(kSelectRange, range);
    if (!type.isEmpty() && product.isEmpty() && filter.detail.isEmpty())
        return openRecordset(kSelectRange + QStringLiteral(" AND Type_Transaksi LIKE ?"), range + QVariantList{type});
    if (!type.isEmpty() && product == QLatin1String("PLN") && filter.detail.isEmpty())
        return openRecordset(byTypeAndProduct, range + QVariantList{type, code + QLatin1Char('1')});
    if (!type.isEmpty() && !product.isEmpty())
        return openRecordset(byTypeAndProduct, range + QVariantList{type, code});
    throwNoQuery();
}

const ResultSet& searchTransactionsByCustomerId(const QString& typedText, const QDate& day)
{
    openKavraDb();
    return openRecordset(kSelectRange + QStringLiteral(" AND customer_ID LIKE ?"),
                         {rangeStart(day), rangeEnd(day), typedText.trimmed() + QLatin1Char('%')});
}
