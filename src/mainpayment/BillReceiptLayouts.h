#pragma once

// The main window's postpaid electricity first prints after a payment of its bill panel, over the
// shared records of the paid bill (PlnPostpaidBill, GatewayExchange, GatewayMessageLines) and the
// main window's receipt records (MainReceiptRecords: the answer's SerialNo in printState(), the
// trace-line fields, the page set-up). Each is one print job; failing statements are skipped.

// The line printer, wide (printer1) or narrow (printer3): one job per bill month. The bill is left
// as it is: the driver empties it after the last layout of its call.
void printPostpaidReceiptLptWide();
void printPostpaidReceiptLptNarrow();

// The page, stub and receipt side by side, one block per month from (5, 5); the driver has drawn
// the logos of the months.
void printPostpaidReceiptPageSide();

// The page, stub above receipt with the month's logo at X 61, two months a page; variant 1
// (default1, printPostpaidReceiptPageStacked) or 2 (default2, printPostpaidReceiptPageStacked2).
// A logo that cannot be drawn is never replaced by another picture: the page prints without it,
// and the receipt is told as not printed and logged.
void printPostpaidReceiptPageStacked(int variant = 1);

// The message receipt pages with totals (nothing calls them): the main window's totals lines 1 to
// their count (MessageReceipt::totalsLines), "ADMIN BANK  :Rp. " with the bank charge text's
// number, "TOTAL BAYAR :Rp. " with the amount paid, the trace line (the request's trace number,
// date "dd-mmm-yyyy", time, registry terminal id, which it keeps in the trace-line fields) and a
// cut line; two copies side by side (the second at X 100 mm, printMessageReceiptWithTotalsPageSide)
// or one below the other (printMessageReceiptWithTotalsPageStacked).
void printMessageReceiptWithTotalsPage(bool sideBySide);
