#pragma once

#include <QString>

#include <functional>
#include <optional>

struct ReceiptWindowRecords;

// The prepaid electricity token receipt on the line printer: the wide dot-matrix sheet (stub at the
// left, the receipt's identification and amount columns beside it) and the narrow roll (one
// column). Both read PrepaidTokenRecord and GatewayExchange::amountToPay and adminFee; `print`
// says who prints and whether it is the receipt of the sale or a copy.
struct PrepaidLptPrint
{
    ReceiptWindowRecords& records;       // the printing window's page set-up, trace-line fields, outlet
    std::optional<QString> copyMark;     // beside the titles; none: the receipt printed at the sale
    QString traceSource;                 // the trace number, or the reprinted row's LogID
    QString storedDateTime;              // "yyyy-mm-dd hh:mm:ss" of the trace line
    std::function<void()> clearPostpaidBill; // the window's clear of the postpaid bill, after the port

    bool firstPrint() const { return !copyMark; }
};

// The receipt printed at the sale differs from the copy in a few forms that the printers of that
// time rely on: on the wide sheet no mark line, the date "dd-mm-yyyy", a zero kWh of whole units
// without SI and ESC F after 12 blanks; on the roll a first feed line, an ANGSURAN and a JML KWH of
// whole units closed as the sale's layout closes them; on both a zero PPj in hundredths measured
// without its sign blank (ten blanks).
void printPrepaidReceiptLptWide(const PrepaidLptPrint& print);
// The receipt printed at the sale by the window of `records`: the exchange's trace number and
// request time; `clearPostpaidBill` is that window's clear of the postpaid bill.
PrepaidLptPrint prepaidSalePrint(ReceiptWindowRecords& records, std::function<void()> clearPostpaidBill);
void printPrepaidReceiptLptNarrow(const PrepaidLptPrint& print);

// The main window's copies from the transaction list, `copyMark` beside the titles, the trace
// number in `traceSource` (a reprint passes the row's LogID), the reprinted row's date; both end by
// emptying the postpaid bill.
void printPrepaidReceiptCopyLptWide(const QString& copyMark, const QString& traceSource);
void printPrepaidReceiptCopyLptNarrow(const QString& copyMark, const QString& traceSource);
