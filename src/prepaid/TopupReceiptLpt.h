#pragma once

#include "prepaid/TopupReceiptLinks.h"
#include "prepaid/TopupReceiptValues.h"

// The line-printer receipts of the top-up family on "LPT1": one narrow column with ESC/P bytes,
// the same 36 writes for a sale and its copy. The wide dot-matrix form ends every write with a
// line end; the narrow roll-printer form lets a text write run on into the spacing write after it.
// Each write runs on its own: a port that does not open leaves every write skipped.
enum class LptForm {
    Wide,   // printer1, "Printer LPT (dot matrix)"
    Narrow, // printer3, "Printer LPT (Epson TM-U220)"
};

// The receipts of a sale (and of a status check on the line printer). Both read the outlet
// profile into the main window's footer first, as every line-printer receipt does.
void printTopupReceiptLpt(const TopupReceiptValues& values, LptForm form);
void printTokenReceiptLpt(const TopupReceiptValues& values, LptForm form);

// The copy of a listed row: its date and time from the log row the driver found, kept in the
// main window's footer with the terminal id; "Rp. " before the amount; the contact of the kind.
void printTopupReceiptCopyLpt(TopupSaleKind kind, LptForm form, const TransactionRow& row);
