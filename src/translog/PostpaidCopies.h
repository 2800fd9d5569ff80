#pragma once

#include "receipts/PostpaidReceiptLayout.h"

#include <QString>

// The copies of a logged postpaid electricity payment, printed from its log row and its one
// detail row of tblAddDataTrxPLN (never from the live bill record), marked "(copy struk)": one
// receipt for the whole payment, whatever the number of bill months.

// The keys of a payment's one detail row of tblAddDataTrxPLN: the Tanggal_Transaksi, LogID and
// VoucherSN of the log row that was found for it (the detail row's time, LogID and SRRN).
struct StoredPostpaidKeys
{
    QString time;
    QString logId;
    QString voucherSn;
};

// Where a window's record keeps what a postpaid copy loads: the trace line's date, time and
// terminal id, and the ten fields of the detail row. Each window maps its record's members once.
struct StoredPostpaidFields
{
    QString& date;
    QString& time;
    QString& terminalId;
    QString& name;        // nama
    QString& billRef;     // BillRef
    QString& srrn;        // Srrn
    QString& nonSubsidi;  // NonSubsidi
    QString& tariffPower; // TarifDaya
    QString& period;      // periode
    QString& meter;       // Meter
    QString& admFee;      // admfee
    QString& bill;        // tagihan
    QString& total;       // Total
};

// The common start of every postpaid copy, the main window's and the legacy window's: the date
// (`datePattern` of formatReceiptDate, at most 10 characters) and time ("hh:mm:ss") of the keys'
// time; the detail row whose Tanggal_Transaksi, LogID and SRRN equal the keys (the first one when
// two match), which becomes the shared result set, into the ten detail fields; the hourglass; the
// registry terminal id. The date, time and detail fields are emptied first, so nothing of an
// earlier copy is printed. Every step on its own; false when no detail row was found.
bool loadStoredPostpaidBill(const StoredPostpaidFields& record, const StoredPostpaidKeys& keys,
                            const QString& datePattern);

// Whether the keys name a detail row of the open transaction database; the shared result set
// stays as it was.
bool storedPostpaidBillFound(const StoredPostpaidKeys& keys);
// The same for the current log row (its time, LogID and VoucherSN).
bool storedPostpaidBillFound();

// How a copy sets the blanks before its bank fee, from the stored total (blanks outside the
// table's lengths: none).
enum class PostpaidFeePadding {
    LinePrinter, // the line-printer table by the stored total's digits
    PageTotal,   // the page table by the stored total's digits; 1 blank when it is no number
    PageText,    // the page table by the stored total's text, blanks trimmed
};
QString feePadding(PostpaidFeePadding rule, const QString& total);

// "##,##0" of a stored amount; a text that is no number is printed unchanged.
QString storedAmount(const QString& stored);

// What a page copy prints of its log row besides the loaded fields.
struct StoredPostpaidLogValues
{
    QString customerId;
    QString logId;       // the trace line's first part
    QString destination; // No_Tujuan: the contact after "INFORMASI HUB: "
};
// The values a copy prints from its loaded fields: amounts in "##,##0", the pad by `rule`, the
// biller's web address, no months still owed (the stored rows hold none) and no outlet name.
PostpaidReceiptValues storedPostpaidValues(const StoredPostpaidFields& fields, const StoredPostpaidLogValues& log,
                                           PostpaidFeePadding rule);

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
