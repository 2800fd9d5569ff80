#pragma once

#include "TopupReceiptLinks.h"
#include "TopupReceiptValues.h"

// The page receipts of the top-up family on the default printer: a narrow block of "Courier New"
// in the top-left corner of a Letter page, positions in millimetres. One layout with its forms:
// the top-up page, its copy and the status check's page with "Copy struk"; the token page and its
// copy with "(Copy Struk)" on a line of its own. Each statement runs on its own (a failing one is
// skipped), each call is one document, and the pointer is the hourglass while it draws.

void printTopupReceiptPage(const TopupReceiptValues& values);
void printTopupStatusReceiptPage(const TopupReceiptValues& values);
void printTokenReceiptPage(const TopupReceiptValues& values);

// The copies of a listed row. They expect the shared result set on the row's log entry and the
// main window's footer date and time emptied; they leave the row's date and time in the footer.
void printTopupReceiptCopyPage(const ListRowTexts& row);
void printTokenReceiptCopyPage(const ListRowTexts& row);
