#pragma once

#include <QString>

// The prepaid electricity token copies on the line printer, `copyMark` beside the titles: the wide
// dot-matrix sheet (stub at the left, the receipt's identification and amount columns beside it)
// and the narrow roll (one column). Both read PrepaidTokenRecord, GatewayExchange::amountToPay and
// adminFee, the reprinted row's date and the trace number in `traceSource` (a reprint passes the
// row's LogID); both end by emptying the postpaid bill.
void printPrepaidReceiptCopyLptWide(const QString& copyMark, const QString& traceSource);
void printPrepaidReceiptCopyLptNarrow(const QString& copyMark, const QString& traceSource);
