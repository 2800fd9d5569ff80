#pragma once

#include "core/KavraError.h"

#include <QString>

#include <functional>
#include <optional>

struct ReceiptWindowRecords;

// What the prepaid electricity purchase panel hands its receipt driver after an accepted purchase.
struct PrepaidReceiptPanel
{
    ReceiptWindowRecords& records;               // the panel's switches, page set-up, trace-line fields
    QString outcomeMessage;                      // from its response-code table: "Transaksi Sukses"
    std::function<void()> clearPostpaidBillData; // the panel's clear, after a line-printer receipt
    std::optional<KavraError> parseFailure;      // what parseTokenRecord returned
};

// The purchase receipt driver. Shows the outcome ("<outcome>. ", CR LF, "Terima Kasih"), reads the
// switches ([struk] of Setting.ini) into the panel's records and prints one receipt
// (chooseTokenReceipt: printer1 the wide line printer, else printer3 the narrow one, else printer2
// the page after "LogoVOR46.bmp" at (5, 5) mm); then the normal pointer, the token record emptied
// (clearTokenRecord) and the trace number stored again.
//
// The trace number is not the receipt's to keep: the purchase stored it before its request left
// (keepTraceNumberForRequest) and nothing gives it back after an accepted answer, so a receipt that
// fails, or a client that ends while printing, never leads to its reuse. Without a layout the
// driver says "Format cetak Struk tidak ditemukan" and leaves the record as it is; from a record cut
// only in part (`parseFailure`) it prints nothing and tells the operator that the receipt was not
// printed and why. A failure of its own (a switch that is no Boolean, a missing logo, a trace number
// that cannot be stored) is logged and told; a printer or port that failed is told as not printed.
// Never throws; true when a receipt was printed.
bool printPrepaidReceipt(const PrepaidReceiptPanel& panel);

// The main window's own wide token receipt (nothing calls it): the bytes of the panel's wide
// receipt from the same records, with the main window's trace-line fields and page set-up;
// `clearPlnBillArrays` (the main window's) empties the postpaid bill after the port is closed, and
// the hourglass is left on.
void printPrepaidReceiptLptWideMain(const std::function<void()>& clearPlnBillArrays);

class frmPINRequestPayment;

// The purchase panel's token receipt after an accepted purchase (its log row written, its trace
// number stored): the token record emptied and cut from the answer, then printed by
// printPrepaidReceipt with the panel's records, outcome text and clear. Never throws.
void printPurchaseReceipt(frmPINRequestPayment& panel);
