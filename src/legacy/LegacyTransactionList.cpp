#include "LegacyTransactionList.h"

#include "Catalogue.h"
#include "GatewayExchange.h"
#include "KavraError.h"
#include "ResultSet.h"
#include "SharedDatabase.h"
#include "TransactionListView.h"

#include <QTreeWidget>

namespace {

const QString AllTypes = QStringLiteral("Semua Trx");

} // namespace

QStringList legacyListHeaders()
{
    return {QStringLiteral("Log ID"),      QStringLiteral("Tanggal Transaksi"),
            QStringLiteral("Type Transaksi"), QStringLiteral("Product ID"),
            QStringLiteral("Amount"),      QStringLiteral("No Tujuan"),
            QStringLiteral("VoucherSN"),   QStringLiteral("ReferenceNo"),
            QStringLiteral("Customer ID"), QStringLiteral("Status"),
            QStringLiteral("Saldo Deposit Sebelum Trx"), QStringLiteral("Saldo Deposit Setelah Trx")};
}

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
    const QString nextDay = filter.day.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString codePrefix = exactLikeText(productCode) + QLatin1Char('%');
    switch (statement) {
    case LegacyListStatement::AllSuccessful:
        // "Sukses" in any letter case, as the list has always shown it.
        return {QStringLiteral("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"
                               " AND Status LIKE 'Sukses'"),
                {day, nextDay}};
    case LegacyListStatement::Type:
        return {QStringLiteral("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"
                               " AND Type_Transaksi LIKE ? ESCAPE '\\' AND Status = 'Sukses'"),
                {day, nextDay, exactLikeText(filter.type)}};
    case LegacyListStatement::TypeProduct:
        return {QStringLiteral("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"
                               " AND ProductID LIKE ? ESCAPE '\\' AND Status = 'Sukses'"),
                {day, nextDay, codePrefix}};
    case LegacyListStatement::TypeProductDetail:
        break;
    }
    return {QStringLiteral("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"
                           " AND Type_Transaksi LIKE ? ESCAPE '\\' AND ProductID LIKE ? ESCAPE '\\'"
                           " AND Status = 'Sukses'"),
            {day, nextDay, exactLikeText(filter.type) + QLatin1Char('%'), codePrefix}};
}

const ResultSet& listReprintTransactions(const LegacyListFilter& filter)
{
    const LegacyListStatement statement = *legacyListStatementFor(filter);
    // "Semua Trx" names no product table in the catalogue, so resolving it would leave the product
    // code as it is: the day of all types skips the catalogue.
    const QString productCode = statement == LegacyListStatement::AllSuccessful
        ? GatewayExchange::instance().productCode
        : resolveProductCode(filter.type, filter.product, filter.detail);
    const LegacyListQuery query = legacyListQuery(statement, filter, productCode);
    openKavraDb();
    return openRecordset(query.sql, query.values);
}

void fillLegacyList(QTreeWidget& list, const ResultSet& rows)
{
    fillListLines(list, rows, twelveLogColumns());
}

QString LegacyRowKeys::storedTime() const
{
    const std::optional<QDateTime> moment = storedDateOfListText(listDate);
    if (!moment)
        throw KavraError::typeMismatch(QStringLiteral("ListView1"));
    return moment->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<LegacyRowKeys> selectedLegacyRow(const QTreeWidget& list)
{
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    const QTreeWidgetItem* item = !selected.isEmpty() ? selected.first() : nullptr;
    if (!item)
        return std::nullopt;
    using namespace LegacyColumn;
    return LegacyRowKeys{item->text(LogId),     item->text(Date),        item->text(Type),
                         item->text(ProductId), item->text(Destination), item->text(ReferenceNo),
                         item->text(CustomerId), item->text(Status)};
}
