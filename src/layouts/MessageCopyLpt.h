#pragma once

#include "receipts/MessageReceipt.h"

// The line-printer copies of a stored biller receipt text (TEL/WOM/OTO, PGN/DEV, NPLN, SUF, ADR).
// Each family is one routine; its members differ only in the values of their row below.

// What a member of the message copies takes from the shared records and how it differs.
struct MessageCopyLptMember
{
    int headerStart;                   // the header is entry 0 from this character
    int MessageReceipt::*lineCount;    // the count that bounds the body loop (emptied afterwards)
    bool spacingBeforeBody = true;     // wide: an ESC "A" 7 line before the first body line
    bool closingLinesAfterBody = false;// wide: an SI ESC "F" line and an ESC "A" 6 line before the trace
    int finalSpacing = 3;              // the ESC "A" value of the closing feed pairs
};

namespace MessageCopyLpt {
extern const MessageCopyLptMember TelWomOtoWide, PgnWide, NplnWide;
extern const MessageCopyLptMember TelWomOtoNarrow, PgnNarrow, NplnNarrow;
extern const MessageCopyLptMember Suf, Adr;
} // namespace MessageCopyLpt

// The trace line's number is read from `traceSource` (a reprint passes the row's log id); it is
// emptied with the other fields the copy printed from.

// Wide dot-matrix printer: two copies side by side on every printed line, `copyMark` under each
// header.
void printMessageReceiptLptWide(const MessageCopyLptMember& member, const QString& copyMark, QString& traceSource);
// Narrow roll printer: one copy, `copyMark` under the header.
void printMessageReceiptLptNarrow(const MessageCopyLptMember& member, const QString& copyMark, QString& traceSource);
// Multi-biller: two copies one under the other, each closed by a cut line; no copy mark. The body
// lines are entries 1 to the segment count less one.
void printMessageReceiptLptTwoCopies(const MessageCopyLptMember& member, QString& traceSource);
