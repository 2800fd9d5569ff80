#pragma once

#include "receipts/PostpaidReceiptLayout.h"

#include <QString>

struct LegacyReceiptRecord;

// The postpaid electricity reprints of the legacy reprint window whose lines step down from the
// line before: page tables in the receipts' page model, and the print job they share (the stored
// rows loaded by the record's keys, the pad before the bank fee, the page set-up). A payment
// without its detail row prints nothing and is told (LegacyPostpaidFrame).

// Two copies side by side. The receipt-number row ("No. Resi") moves every later line 3 mm down.
const PostpaidPage& legacySideBySidePage(bool receiptNumberRow);
// The same with the non-subsidy row, the SRRN as "AJ Ref.", the period as stored and the slogan.
const PostpaidPage& legacySideBySideNonSubsidyPage();
// Two copies one above the other; the second "AJ Ref." row (receipt number) in each copy.
const PostpaidPage& legacyStackedPage(bool receiptNumberRow);
// The same with the non-subsidy row, the SRRN, the period as stored, shorter cut lines and the slogan.
const PostpaidPage& legacyStackedNonSubsidyPage();
// One copy with the "NO REF " line; the "GSP REF " one is that copy with its month name, labels,
// "Rp. " and statement place; the "AJ REF " one has its own columns, bold texts and slogan.
const PostpaidPage& legacySingleNoRefPage();
const PostpaidPage& legacySingleGspRefPage();
const PostpaidPage& legacySingleAjRefPage();
// Two copies one above the other in 8 points with the print date under the second.
const PostpaidPage& legacyPortraitPrintDatePage();

// Whether the customer-id prefix asks for the receipt-number row: 13 or 55, or a prefix that is no
// number at all.
bool legacyReceiptNumberRow(const QString& customerIdPrefix);

// The bill months of a stored "mmyy" or "mmyy-mmyy" period with their names: "Jan14",
// "Des13-Jan14" (characters 1-4 and 6-9; a longer text prints its first two months). A period
// under four characters gives ""; month digits outside "01" to "12" give an empty name.
QString legacyBillMonthsText(const QString& period);
// The month name of characters 5-6 of the trimmed "yyyymm" period followed by characters 3-4 of the
// period as stored: "Mar14" for 201403; an empty name for digits outside "01" to "12".
QString legacyYearMonthText(const QString& period);

// The layouts.
void printStrukPLNMendatarResi(LegacyReceiptRecord& record);
void printStrukPLNMendatarNonSub(LegacyReceiptRecord& record);
void printStrukPLNMenurun(LegacyReceiptRecord& record);
void printStrukPLNMenurunNonSub(LegacyReceiptRecord& record);
void printStrukPLNNoRef(LegacyReceiptRecord& record);
void printStrukPLNAjRef(LegacyReceiptRecord& record);
void printStrukPLNGspRef(LegacyReceiptRecord& record);
void printStrukPLNMenurunLama(LegacyReceiptRecord& record);
