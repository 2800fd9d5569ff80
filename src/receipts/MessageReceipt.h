#pragma once

#include "receipts/MessageLineSplit.h"

#include <QString>

#include <array>

// The biller receipt being printed, one record per printing window. The collective window uses
// `message`, `joinedLines`, `lineCountTelWomOto` and `bankName` only.
struct MessageReceipt
{
    QString message;     // the answer's Message (or the stored text on a reprint), prefix removed after a split
    QString joinedLines; // the lines joined, each followed by two CR LF pairs; no receipt prints it
    int lineCountTelWomOto = 0;
    int lineCountPgn = 0;
    int lineCountNpln = 0;
    int lineCountAdr = 0;
    int lineCountSuf = 0;
    QString bankName;    // the answer's BankName (or the stored one); compared exactly for the logo
    // The main window's pages with totals: lines 1 to the count print (nothing fills them yet, and
    // the count is only ever reset); the bank charge is a decimal text.
    std::array<QString, MessageLineLimit> totalsLines;
    qint16 totalsLineCount = 0;
    QString bankChargeText;

    // The line count of a family (PgnNpln counts as Pgn; use lineCountNpln directly for NPLN).
    int& lineCountOf(MessageFamily family);

    // Takes the message and joined lines of a split and sets the family's line count.
    void takeSplit(const MessageLineSplit& split, MessageFamily family);
    // The same into the count `lineCount` (the main window counts NPLN on its own).
    void takeSplit(const MessageLineSplit& split, int MessageReceipt::*lineCount);

    void clear() { *this = MessageReceipt{}; }
};
