#pragma once

#include "core/TransactionRow.h"

#include <QString>

#include <functional>

// What a top-up family receipt reads of the top-up frame, taken from the frame's controls by the
// caller just before it offers the receipt (the receipt itself never touches a widget).
struct TopupFrameInputs
{
    QString product;     // text of imgcboProduct
    QString destination; // text of txtDestination, blanks kept
    QString amount;      // text of cboAmountTopup
    QString topupType;   // text of imgCboType
    QString voucherType; // text of imgCboVoucherType
};

// The receipt drivers of the top-up family as the sales and the transaction list reach them. The
// receipts install them at start-up; one that is not installed prints nothing. Every driver handles
// its own failures and returns normally.
struct TopupReceiptLinks
{
    std::function<void(const TopupFrameInputs&)> printTopupReceipt;
    std::function<void(const TopupFrameInputs&)> printTokenReceipt;
    // product, destination, amount, reference number, serial number
    std::function<void(const QString&, const QString&, const QString&, const QString&, const QString&)>
        printTopupStatusReceipt;
    std::function<void(const TransactionRow&)> reprintTopupReceipt;
    std::function<void(const TransactionRow&)> reprintTokenReceipt;

    static TopupReceiptLinks& instance();
};
