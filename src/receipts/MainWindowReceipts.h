#pragma once

#include "ReceiptFooter.h"
#include "StoredReceiptRow.h"
#include "StrukOptions.h"

// The receipt state of the main window (frmMain1) that its receipts share: its copy of the
// switches, its trace-line fields and the logged row its copies print. The receipts of the layers
// below the main window (top-up and token receipts, the transaction list's copies) reach it here.
struct MainWindowReceipts
{
    StrukOptions strukOptions;
    ReceiptFooter footer;
    StoredReceiptRow storedRow;

    // readStrukSettings into strukOptions; a switch that does not convert throws KavraError.
    void readStrukOptions();
    // Empties the footer date and time and the stored row (clearStoredReceiptRow).
    void clearStoredReceiptRow();

    static MainWindowReceipts& instance();
    static void reset();
};
