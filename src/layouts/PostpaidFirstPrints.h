#pragma once

#include "receipts/PostpaidReceiptLayout.h"

#include <QString>

struct ReceiptFooter;

// What the postpaid electricity first prints (after a payment of the collective window or of the
// main window's bill panel) share: the month values of the current bill and the line-printer
// month loop.

// The bill months a first print prints: the bill's count, at most the four the bill holds.
int postpaidMonthsOnReceipt();

// Month `month` of the current bill (PlnPostpaidBill, GatewayExchange, GatewayMessageLines) as a
// first print prints it; the bill's adminPadding is set anew from the month's total by `padding`'s
// table (a length outside it keeps the blanks before). `serialNo` prints after "AJ REF". The
// customer id is the payment's Payee; the date and time are left to the layout.
PostpaidReceiptValues postpaidFirstPrintValues(int month, PostpaidPaddingTable padding, const QString& serialNo);

// One receipt per bill month on the line printer, each a job of its own: the trace-line fields
// (date "dd-mm-yyyy", time, terminal id) and the outlet profile into `footer`, the port opened,
// the month's records written, the port closed. The bill is left for the caller to empty.
void printPostpaidLptMonths(ReceiptFooter& footer, const PostpaidLptLayout& layout, const QString& serialNo);
