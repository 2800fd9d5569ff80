#pragma once

#include <QString>

// Top-up and e-voucher lookups of the top-up frame: they fill imgcboProduct, imgCboVoucherType and
// cboAmountTopup and set cardNo and tokenItemID. Each opens the catalogue (openPaymentDb) first.

void fillTopupProductCombo();
void fillTokenProductCombo();
void fillTopupAmountCombo();
// The token product code of the product name (a prefix), or "" after a message.
QString fillTokenTypeCombo(const QString& productName);
// The token id of the product code and voucher type, or "".
QString fillTokenAmountCombo(const QString& tokenProductCode, const QString& voucherType);
void setTopupCardNo(const QString& productName);
void setTokenCardNo(const QString& productName);
void setTokenItemId(const QString& tokenId, const QString& amountText);
