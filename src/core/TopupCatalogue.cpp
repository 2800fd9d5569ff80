/*
 * Answers the top-up and token lookups with queries on the payment database, matching names and
 * codes mostly with LIKE. For tokens the lookups build on each other: tokenTypesOf turns a product
 * name into a code and voucher types, tokenAmountsOf turns code and type into a token id and
 * amounts, and tokenItemId turns id and amount into the item code. Results are returned as values,
 * because the rows sit in a result set that the next query replaces.
 */
#include "core/TopupCatalogue.h"

#include "core/SharedDatabase.h"

namespace {

// Adds the wildcard but escapes nothing, so a '%' or '_' in the text still acts as one unless the
// caller has passed it through exactLikeText.
QString prefixPattern(const QString& text)
{
    return text + QLatin1Char('%');
}

// The first row's value of the column, or none with the notice when there is no row.
CatalogueLookup<QString> firstValue(const ResultSet& rows, const QString& column, const QString& notFound)
{
    if (rows.recordCount() == 0)
        return {std::nullopt, notFound};
    return {rows.text(column), {}};
}

} // namespace

QStringList topupProductNames()
{
    openPaymentDb();
    return openRecordset(QStringLiteral("SELECT * FROM tblProductTopup")).columnTexts(QStringLiteral("detailProduct"));
}

QStringList tokenProductNames()
{
    openPaymentDb();
    return openRecordset(QStringLiteral("SELECT * FROM tblProductToken")).columnTexts(QStringLiteral("detailProduct"));
}

// The name is bound without an added '%', so it has to match the whole cardName.
CatalogueLookup<QStringList> topupAmounts(const QString& product)
{
    openPaymentDb();
    const ResultSet& rows = openRecordset(QStringLiteral("SELECT * FROM tblTypeTopup2 WHERE cardName LIKE ?"), {product});
    if (rows.recordCount() == 0)
        return {std::nullopt, QStringLiteral("voucher tidak ditemukan")};
    return {rows.columnTexts(QStringLiteral("denom")), {}};
}

// Looks the product up by name prefix, then its voucher types by the code found. When several
// products begin with the name, the first row decides.
TokenTypes tokenTypesOf(const QString& productName)
{
    openPaymentDb();
    ResultSet& products = openRecordset(QStringLiteral("SELECT * FROM tblProductToken WHERE detailProduct LIKE ?"),
                                        {prefixPattern(productName)});
    if (products.recordCount() == 0)
        return {{}, {}, QStringLiteral("Produk tidak ditemukan")};
    // The code is copied out before the next openRecordset, which replaces the shared current
    // result set.
    const QString productCode = products.text(QStringLiteral("ProductCode"));
    const ResultSet& types = openRecordset(
        QStringLiteral("SELECT * FROM tblSubProductToken WHERE productCode LIKE ? ESCAPE '\\'"),
        {exactLikeText(productCode)});
    // The code is left empty here too, although the product was found, so a filled code means
    // there are voucher types.
    if (types.recordCount() == 0)
        return {{}, {}, QStringLiteral("item tidak ditemukan")};
    return {productCode, types.columnTexts(QStringLiteral("tokenDetailType")), {}};
}

TokenAmounts tokenAmountsOf(const QString& tokenProductCode, const QString& voucherType)
{
    openPaymentDb();
    ResultSet& types = openRecordset(
        QStringLiteral("SELECT * FROM tblSubProductToken WHERE productCode LIKE ? ESCAPE '\\' AND tokenDetailType = ?"),
        {exactLikeText(tokenProductCode), voucherType});
    // An unknown pair of code and type returns empty texts without a notice, unlike an id that has
    // no amounts below.
    if (types.recordCount() == 0)
        return {};
    // ProductID of tblSubProductToken is the key that tblTypeToken holds as tokenID.
    const QString tokenId = types.text(QStringLiteral("ProductID"));
    const ResultSet& rows = openRecordset(QStringLiteral("SELECT * FROM tblTypeToken WHERE tokenID LIKE ? ESCAPE '\\'"),
                                          {exactLikeText(tokenId)});
    if (rows.recordCount() == 0)
        return {{}, {}, QStringLiteral("token tidak ditemukan")};
    return {tokenId, rows.columnTexts(QStringLiteral("detailType")), {}};
}

CatalogueLookup<QString> topupCardNo(const QString& productName)
{
    openPaymentDb();
    return firstValue(
        openRecordset(QStringLiteral("SELECT * FROM tblProductTopup WHERE detailProduct LIKE ?"), {productName}),
        QStringLiteral("ProductCode"), QStringLiteral("itemID tidak ditemukan"));
}

// Unlike topupCardNo, the name is a prefix, so the first product that begins with it supplies the
// code.
CatalogueLookup<QString> tokenCardNo(const QString& productName)
{
    openPaymentDb();
    return firstValue(openRecordset(QStringLiteral("SELECT * FROM tblProductToken WHERE detailProduct LIKE ?"),
                                    {prefixPattern(productName)}),
                      QStringLiteral("ProductCode"), QStringLiteral("itemID tidak ditemukan"));
}

// The id is escaped before the '%' is added; in the other order the added wildcard would be
// escaped as well and match literally.
CatalogueLookup<QString> tokenItemId(const QString& tokenId, const QString& amountText)
{
    openPaymentDb();
    // The token id comes from a stored row: its characters are no wildcards; it is a prefix.
    return firstValue(
        openRecordset(QStringLiteral("SELECT * FROM tblTypeToken WHERE tokenID LIKE ? ESCAPE '\\' AND detailType = ?"),
                      {prefixPattern(exactLikeText(tokenId)), amountText}),
        QStringLiteral("typeCode"), QStringLiteral("itemID tidak ditemukan2"));
}

std::optional<QString> tokenVoucherTypeOfItem(const QString& itemId)
{
    openPaymentDb();
    // Should several rows carry the same typeCode, the rowid order makes the choice repeatable:
    // the earliest token row, then its earliest type row.
    const ResultSet& rows = openRecordset(
        QStringLiteral("SELECT s.tokenDetailType AS tokenDetailType FROM tblTypeToken t "
                       "JOIN tblSubProductToken s ON s.ProductID = t.tokenID "
                       "WHERE t.typeCode = ? ORDER BY t.rowid, s.rowid LIMIT 1"),
        {itemId});
    if (rows.recordCount() == 0)
        return std::nullopt;
    return rows.text(QStringLiteral("tokenDetailType"));
}
