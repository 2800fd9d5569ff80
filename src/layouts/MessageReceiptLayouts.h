#pragma once

#include "ReceiptWindowRecords.h"

class PageLayoutSteps;

// The receipt of a paid telephone or instalment bill from the gateway's message lines (entry 0 the
// header from its fifth character, entries 1 to the records' TEL/WOM/OTO count the body), printed
// with the trace-line fields of the printing window's records (the answer's trace number).

// The line printer: wide (two copies side by side; `secondVariant` is the wide form's second
// layout) or narrow (one copy). Afterwards the count and the trace-line fields are emptied.
void writeMessageLptRows(ReceiptWindowRecords& records, bool wide, bool secondVariant);

// The page's start: narrow page, millimetres, Courier New 8 points at (5, 12).
void startMessagePage(PageLayoutSteps& run, ReceiptWindowRecords& records);

// One copy on the page: header at headerY, body lines 3 mm apart after 2 mm, the trace line and
// the cut line; side by side, every line twice (the second at column 70).
void drawMessagePageCopy(PageLayoutSteps& run, const ReceiptWindowRecords& records, double headerY, bool sideBySide);
