#pragma once

#include "core/TransactionRow.h"

#include <QString>

// The copy drivers of the transaction list. Each finds the row's logged data again (never the
// gateway), fills the main window's receipt records (MainReceiptRecords), reads the receipt switches and
// calls the copy layout they choose (ReprintLayouts). A reprint writes nothing: no log or detail
// row, no registry value. Unless said otherwise a driver handles its own failures: error log, the
// operator told, nothing printed after the failure. A copy layout that is not installed is told to
// the operator as not available and written to the error log.

inline const QString DataNotFoundMessage = QStringLiteral("Data tidak ditemukan");
inline const QString LogRowNotFoundMessage = QStringLiteral("data tidak ditemukan");

// Postpaid electricity (PLN): the log row by its time, type, customer id and reference number.
void reprintPostpaidReceipt(const TransactionRow& row);

// Prepaid electricity: the log row's amount, fee, id and time; false (after telling the
// operator) when it cannot be found, so no copy prints values of another transaction.
bool findPrepaidLogRow(const TransactionRow& row);
// The same by keys: the stored time, the reference number (a prefix, compared exactly), when not
// null the row's LogID exactly and, when not 0, the row's identity (its rowid).
struct PrepaidLogKeys
{
    QString storedTime;
    QString referenceNo;
    QString logId;
    qint64 rowId = 0;
};
bool findPrepaidLogRow(const PrepaidLogKeys& keys);
// Reloads PrepaidTokenRecord from the stored purchase answer; false when there is none.
bool loadStoredPrepaidRecord(const TransactionRow& row);
bool loadStoredPrepaidRecord(const QString& storedTime, const QString& customerId);
// The stored purchase of one log row: tblAddDataTrxPPLN where Tanggal_Transaksi and LogID equal
// the row's. False when there is none. A stored text that cannot be cut whole (NULL, no number at
// 29 or 68, an option amount beyond 32 bits) throws, the record emptied, so a reprint of it prints
// nothing rather than part of a purchase.
struct StoredPurchaseKeys
{
    QString storedTime;
    QString logId;
};
bool loadStoredPrepaidRecord(const StoredPurchaseKeys& keys);
void reprintPrepaidReceipt(const TransactionRow& row);

// The stored receipt text of a biller payment, split into message lines.
void reprintTelWomOtoReceipt(const TransactionRow& row);
void reprintPgnReceipt(const TransactionRow& row);
void reprintNplnReceipt(const TransactionRow& row);
void reprintSufReceipt(const TransactionRow& row);
void reprintAdrReceipt(const TransactionRow& row);

// The card-bill copy from the first matching log row; no handler of its own (the dispatch's).
void reprintCardBillReceipt(const TransactionRow& row);

// The main window's stacked copy with totals of the selected row (nothing calls it): the log row
// found by the row's stored time and its LogID exactly ("data tidak ditemukan" and nothing printed
// when there is none), the preview lines (ReceiptPreviewText, 1 to its count) under "(Copy
// struk)", the bank fee (No_Tujuan) and total (amount) lines, the trace line of that row and the
// print date; two copies one below the other. Each statement skipped when it fails.
void printStoredReceiptCopyWithTotalsPage(const TransactionRow& row);

// The row's time as stored ("yyyy-mm-dd hh:mm:ss"); a stored text that is no such date is a Type
// mismatch.
QString storedTimeOfRow(const TransactionRow& row);
