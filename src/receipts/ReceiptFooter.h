#pragma once

#include <QString>

// The fields of the trace line, one record per printing window (frmMain1, frmData,
// frmPINRequestPayment), so two windows never share receipt state.
struct ReceiptFooter
{
    QString footerDate;      // transaction date; "dd-mmm-yy" on message receipts
    QString footerTime;      // transaction time "hh:mm:ss"
    QString terminalId;      // registry value TID under "...\TerminalID"
    QString responseTraceNo; // the payment answer's TraceNo
    QString outletName;      // [Profile] nama, read by each line-printer layout at its start
    QString outletAddress;   // [Profile] alamat (the message receipts do not print it)

    // What the line-printer message receipts empty after printing: date, time, terminal id,
    // answer trace number and outlet name (the address stays).
    void clearAfterMessagePrint();
    // Every field.
    void clear() { *this = ReceiptFooter{}; }
};
