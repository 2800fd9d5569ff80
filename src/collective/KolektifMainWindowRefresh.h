#pragma once

// The main window's transaction list after a collective payment or the collective window's unload,
// through the controls the main window registered (MainWindowControls).

// After a successful payment: the list emptied and searched again with the main window's own filter
// texts, its totals recomputed and shown, the last row in view. A filter without a transaction type
// (nothing chosen yet) shows the day's rows instead, as no search can be made of it.
void refreshMainTransactionsAfterPayment();

// The collective window's unload: the day's rows without a filter, the last row in view.
void showTodayTransactionsAfterKolektif();
