#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Top-up and e-voucher lookups of the top-up frame. Each opens the catalogue (openPaymentDb) first
// and returns what it found; a lookup that finds nothing returns no value and the text the operator
// is told, which the frame shows at once. The frame fills its lists and codes from them.

// A lookup's value, or none and the notice for the operator.
template <typename Value>
struct CatalogueLookup
{
    std::optional<Value> value;
    QString notFound;
};

// The names of tblProductTopup and tblProductToken (detailProduct), in order.
QStringList topupProductNames();
QStringList tokenProductNames();
// The denominations of the product (cardName LIKE the name); none with "voucher tidak ditemukan".
CatalogueLookup<QStringList> topupAmounts(const QString& product);

// The token product code of the product name (a prefix) and its voucher types; an empty code with
// the notice ("Produk tidak ditemukan", "item tidak ditemukan").
struct TokenTypes
{
    QString productCode;
    QStringList voucherTypes;
    QString notFound;
};
TokenTypes tokenTypesOf(const QString& productName);

// The token id of the product code and voucher type and its amounts; an empty id when there is
// none (with the notice "token tidak ditemukan" when the id has no amounts).
struct TokenAmounts
{
    QString tokenId;
    QStringList amounts;
    QString notFound;
};
TokenAmounts tokenAmountsOf(const QString& tokenProductCode, const QString& voucherType);

// The product code of a top-up product (name as typed) or of a token product (name as a prefix);
// none with "itemID tidak ditemukan".
CatalogueLookup<QString> topupCardNo(const QString& productName);
CatalogueLookup<QString> tokenCardNo(const QString& productName);
// The item id of the token's amount; none with "itemID tidak ditemukan2".
CatalogueLookup<QString> tokenItemId(const QString& tokenId, const QString& amountText);
// The voucher type whose token sells the item id (the way back from tokenItemId, ids compared
// exactly); none when the catalogue no longer has the item or its type.
std::optional<QString> tokenVoucherTypeOfItem(const QString& itemId);
