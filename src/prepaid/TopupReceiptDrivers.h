#pragma once

#include "prepaid/TopupReceiptLinks.h"

#include <QString>

// The receipt drivers of the top-up family. Each empties the main window's stored receipt row and
// footer date and time, reads the receipt switches afresh, chooses the layout (the line printer,
// wide before narrow, before the page; no layout: "Format cetak Struk tidak ditemukan"), calls it
// and sets the normal pointer. A driver asks nothing and changes nothing of the sale; every failure
// ends inside it (error log and notice, or "not printed" when the printer or port failed), so the
// caller goes on with its own steps.

inline const QString CopyRowNotFoundMessage = QStringLiteral("data tidak ditemukan");

// After a successful top-up or token sale, from the frame's inputs and TopupExchange.
void printTopupReceipt(const TopupFrameInputs& inputs);
void printTokenReceipt(const TopupFrameInputs& inputs);

// After a status check found a logged top-up done: the checked row's product, destination and
// amount with the status answer's reference and serial numbers, whichever layout prints.
void printTopupStatusReceipt(const QString& product, const QString& destination, const QString& amount,
                             const QString& referenceNo, const QString& serialNo);

// Copies of a listed "Topup" or "Token" row: the row is looked up again in the transaction log
// (the same type, destination and reference number, status "Sukses"); none: "data tidak ditemukan"
// and nothing printed.
void reprintTopupReceipt(const TransactionRow& row);
void reprintTokenReceipt(const TransactionRow& row);

// Fills TopupReceiptLinks with the drivers above.
void installTopupReceiptDrivers();
