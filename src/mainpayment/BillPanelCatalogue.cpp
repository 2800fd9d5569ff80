/*
 * Reads billers and their bill types from the payment catalogue. The tables are linked by the
 * product id: findBiller turns a biller's name into that id, and typeNames and findType use it to
 * stay within one biller. A look-up without a match gives nullopt, not an entry with empty fields.
 */
#include "mainpayment/BillPanelCatalogue.h"

#include "core/SharedDatabase.h"

namespace BillPanelCatalogue {

QList<std::optional<QString>> billerNames()
{
    openPaymentDb();
    const ResultSet& rows = openRecordset(QStringLiteral("SELECT detailProduct FROM tblProductPayment"));
    QList<std::optional<QString>> names;
    names.reserve(rows.rowCount());
    // A NULL name keeps its place as nullopt, so position n in the result is still row n of the
    // query; dropping it would shift the names after it.
    for (int row = 0; row < rows.rowCount(); ++row)
        names.append(rows.isNull(row, 0) ? std::nullopt : std::optional<QString>(rows.cell(row, 0).toString()));
    return names;
}

std::optional<Biller> findBiller(const QString& detailProduct)
{
    openPaymentDb();
    ResultSet& row = openRecordset(
        QStringLiteral("SELECT ProductID, ProductCode FROM tblProductPayment WHERE detailProduct = ? LIMIT 1"), {detailProduct});
    if (row.isEof())
        return std::nullopt;
    return Biller{row.text(QStringLiteral("ProductID")), row.text(QStringLiteral("ProductCode"))};
}

QStringList typeNames(const QString& productId)
{
    openPaymentDb();
    return openRecordset(QStringLiteral("SELECT detailType FROM tblTypePayment WHERE productID = ?"), {productId})
        .columnTexts(QStringLiteral("detailType"));
}

std::optional<BillType> findType(const QString& detailType, const QString& productId)
{
    openPaymentDb();
    ResultSet& row = openRecordset(
        QStringLiteral("SELECT typeCode, detailType FROM tblTypePayment WHERE detailType = ? AND productID = ? LIMIT 1"),
        {detailType, productId});
    if (row.isEof())
        return std::nullopt;
    return BillType{row.text(QStringLiteral("typeCode")), row.text(QStringLiteral("detailType"))};
}

} // namespace BillPanelCatalogue
