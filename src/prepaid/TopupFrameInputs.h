#pragma once

#include <QString>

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
