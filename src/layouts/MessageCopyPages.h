#pragma once

#include "receipts/MessageReceipt.h"

// The page copies of a stored biller receipt text, printed on the page where the driver may
// already have painted its logo; each ends the document. Each family is one routine; its members
// differ only in the values of their row below. Each copy carries `copyMark` under its header, and
// the trace line's number is read from `traceSource` (a reprint passes the row's log id).

// Two copies side by side on every line, then the trace line, the print time and a cut line.
struct MessageCopySideMember
{
    int headerStart;
    int MessageReceipt::*lineCount;
    double headerY;          // mm
    bool headerEndsLine;     // the copy mark goes on the next text line; else 3 mm below the header
    double headerSize;       // points; the copy mark, trace and print-time lines are 8 points
    double bodySize;
    int headerColumn;        // print columns of the second copy
    int markColumn;
    int bodyColumn;
    int traceColumn;
};

// Two copies one under the other, each closed by a cut line; the trace-line fields (the trace
// number into `traceSource`) are read again from the stored detail row of the shared result set.
struct MessageCopyStackedMember
{
    int headerStart;
    int MessageReceipt::*lineCount;
    double startY;           // mm
    double firstHeaderStep;  // mm from the start to the first header
};

// The multi-biller pages: two copies one under the other. The copies' body lines are entries 1 to
// the segment count less one; the main window's first print (no copy mark: the body 2 mm below
// the header) prints entries 1 to its count.
struct MessageCopyTwoCopiesMember
{
    int headerStart;
    int MessageReceipt::*lineCount;
    bool preparePage;        // preparePage before setNarrowPage
    double headerStep = 6;   // mm from 12 mm down to the first header
    int countLess = 1;       // the body ends this many lines before the count
};

namespace MessageCopyPage {
extern const MessageCopySideMember TelWomOtoSide, PgnSide, NplnSide;
extern const MessageCopyStackedMember TelWomOtoStacked, PgnStacked, NplnStacked;
extern const MessageCopyTwoCopiesMember SufSide, AdrSide, SufStacked, AdrStacked;
extern const MessageCopyTwoCopiesMember SufFirstPrint, AdrFirstPrint;
} // namespace MessageCopyPage

void printStoredReceiptCopyPageSide(const MessageCopySideMember& member, const QString& copyMark,
                                    const QString& traceSource);
void printStoredReceiptCopyPageStacked(const MessageCopyStackedMember& member, const QString& copyMark,
                                       QString& traceSource);
// An empty `copyMark` draws no mark line: the body follows 2 mm below the header.
void printMessageReceiptPageTwoCopies(const MessageCopyTwoCopiesMember& member, const QString& copyMark,
                                      const QString& traceSource);
