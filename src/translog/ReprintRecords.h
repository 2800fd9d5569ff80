#pragma once

#include "ReceiptWindowRecords.h"
#include "StoredReceiptRow.h"

#include <functional>

// The main window's receipt records that the copies of the transaction list use: its switches,
// page set-up, trace-line fields and biller receipt (`window`), and the stored row of the copy.
// The reprint drivers fill them; the copy layouts (ReprintLayouts) read them.
struct ReprintRecords
{
    ReceiptWindowRecords window;
    StoredReceiptRow storedRow;

    static ReprintRecords& instance();
    static void reset();
};

// What the reprint drivers touch of the main window itself, installed by the window.
struct ReprintWindowLinks
{
    std::function<void()> clearPinRequest;            // empties the top-up frame's PIN box
    std::function<void()> clearLegacyPostpaidReceipt; // the window's legacy postpaid receipt record

    static ReprintWindowLinks& instance();
};
