#pragma once

// The prepaid electricity token copies on the line printer, "(copy Struk)": the wide dot-matrix
// sheet (stub at the left, the receipt's identification and amount columns beside it) and the
// narrow roll (one column). Both read PrepaidTokenRecord, GatewayExchange::amountToPay and
// adminFee, and the reprinted row's LogID and date; both end by emptying the postpaid bill.
void printPrepaidReceiptCopyLptWide();
void printPrepaidReceiptCopyLptNarrow();
