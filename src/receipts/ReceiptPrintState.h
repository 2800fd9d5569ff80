#pragma once

#include <QString>

// The main window's postpaid electricity print state: the payment answer's SerialNo (printed after
// "AJ REF", stored by the bill panel's payment before the receipt driver runs) and the running
// position of the stacked pages' per-month logos.
struct ReceiptPrintState
{
    QString serialNo;
    qint16 logoTop = 0; // millimetres
};
