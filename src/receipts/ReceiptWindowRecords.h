#pragma once

#include "receipts/MessageReceipt.h"
#include "platform/PageSetup.h"
#include "receipts/ReceiptFooter.h"
#include "core/StrukOptions.h"

// What each printing window (frmMain1, frmData, frmPINRequestPayment) holds for its receipts, so
// that two windows never share receipt state: its copy of the switches (read again before every
// receipt), its page set-up reference (created on first use), the trace-line fields and the
// biller receipt being printed. A logo is loaded and drawn by drawLogo, which stands in for the
// window's hidden picture box.
struct ReceiptWindowRecords
{
    StrukOptions strukOptions;
    PageSetup pageSetup;
    ReceiptFooter footer;
    MessageReceipt messageReceipt;

    // readStrukSettings into strukOptions; a switch that does not convert throws KavraError
    // (the driver's failure: error log, no receipt).
    void readStrukOptions();
};
