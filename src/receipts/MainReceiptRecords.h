#pragma once

#include "receipts/ReceiptPrintState.h"
#include "receipts/ReceiptWindowRecords.h"
#include "receipts/StoredReceiptRow.h"

// The main window's receipt records: its switches, page set-up reference, trace-line fields and
// biller receipt (`window()`), and the values of the logged transaction being reprinted (`row()`).
// The reprint drivers fill them from the selected log row; the copy layouts read them. One set for
// the run, as there is one main window; `reset()` (also run by the test fixtures' reset of every
// shared record) empties them and forgets the page set-up component.
class MainReceiptRecords
{
public:
    static ReceiptWindowRecords& window();
    static StoredReceiptRow& row();
    static ReceiptPrintState& printState();
    static void reset();
};
