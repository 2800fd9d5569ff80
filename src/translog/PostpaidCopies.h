#pragma once

// The copies of a logged postpaid electricity payment, printed from its log row and its one
// detail row of tblAddDataTrxPLN (never from the live bill record), marked "(copy struk)": one
// receipt for the whole payment, whatever the number of bill months.

// The common start of every postpaid copy: from the current row of the shared result set (the
// log row) the stored row's log fields and the footer's date ("dd-mm-yy"), time and terminal id;
// then the detail row whose Tanggal_Transaksi, LogID and SRRN are the log row's time, LogID and
// VoucherSN (the first one when two match), which becomes the shared result set, into the ten detail
// fields. The detail fields are emptied first, so nothing of an earlier copy is printed. Shows
// the hourglass. Every step on its own; false when no detail row was found.
bool loadStoredPostpaidBill();

// Whether the current log row has its detail row; the shared result set stays on the log row.
bool storedPostpaidBillFound();

// The six copy layouts. A copy whose detail row is missing prints nothing and tells the operator
// "data tidak ditemukan".
void printPostpaidReceiptCopyLptWide();
void printPostpaidReceiptCopyLptNarrow();
void printPostpaidReceiptCopyPageSide();
void printPostpaidReceiptCopyPageSide2();
void printPostpaidReceiptCopyPageStacked();
void printPostpaidReceiptCopyPageStacked2();

// Fills the postpaid electricity copy layouts in ReprintLayouts.
void installPostpaidReprintLayouts();
