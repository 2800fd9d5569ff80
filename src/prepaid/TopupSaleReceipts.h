#pragma once

#include "prepaid/TopupFrameInputs.h"

#include <QString>

// The receipts a top-up sale offers once the gateway accepted it ("Cetak Struk?" answered Yes). The
// main window owns the one its sales print through (TopupReceiptPrinter); a test gives its own.
// Every receipt handles its own failures and returns normally.
class TopupSaleReceipts
{
public:
    virtual ~TopupSaleReceipts() = default;

    virtual void printTopupReceipt(const TopupFrameInputs& inputs) = 0;
    virtual void printTokenReceipt(const TopupFrameInputs& inputs) = 0;
    // The checked row's product, destination and amount with the status answer's numbers.
    virtual void printTopupStatusReceipt(const QString& product, const QString& destination, const QString& amount,
                                         const QString& referenceNo, const QString& serialNo) = 0;
};
