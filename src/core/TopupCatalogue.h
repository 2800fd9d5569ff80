#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Top-up and e-voucher lookups of the top-up frame. Each opens the catalogue (openPaymentDb) first
// and returns what it found; a lookup that finds nothing tells the operator as the frame always
// has and returns nothing. The frame fills its lists and codes from them.

// The names of tblProductTopup and tblProductToken (detailProduct), in order.
QStringList topupProductNames();
QStringList tokenProductNames();
// The denominations of the product (cardName LIKE the name); nothing after "voucher tidak ditemukan".
std::optional<QStringList> topupAmounts(const QString& product);

// The token product code of the product name (a prefix) and its voucher types; an empty code after
// a message.
struct TokenTypes
{
    QString productCode;
    QStringList voucherTypes;
};
TokenTypes tokenTypesOf(const QString& productName);

// The token id of the product code and voucher type and its amounts; an empty id when there is
// none (after "token tidak ditemukan" when the id has no amounts).
struct TokenAmounts
{
    QString tokenId;
    QStringList amounts;
};
TokenAmounts tokenAmountsOf(const QString& tokenProductCode, const QString& voucherType);

// The product code of a top-up product (name as typed) or of a token product (name as a prefix);
// nothing after "itemID tidak ditemukan".
std::optional<QString> topupCardNo(const QString& productName);
std::optional<QString> tokenCardNo(const QString& productName);
// The item id of the token's amount; nothing after "itemID tidak ditemukan2".
std::optional<QString> tokenItemId(const QString& tokenId, const QString& amountText);
