#pragma once

#include "receipts/ReceiptWindowRecords.h"

#include <functional>

class LayoutSteps;
class LineWriter;
class PageLayoutSteps;

// The first prints of a receipt built from the gateway's message lines (entry 0 the count prefix
// and the header, entries 1 to the product's count the body), printed with the trace-line fields
// of the printing window's records (the answer's trace number). The collective window's telephone
// receipt and the main window's receipts of its bill panel are members of the same families; a
// member differs from the others only in the values of its form.

// ---- line printer ----

// A member of the wide (two copies side by side), narrow (one copy) or two-copies (one copy below
// the other, each with a cut line) family.
struct MessageLptForm
{
    enum class BoldOff { Kept, EndsLine, None };

    int headerStart;                 // the header is entry 0 from this character
    int MessageReceipt::*lineCount;  // the count that bounds the body (emptied afterwards)
    bool leadingSpacing = true;      // an ESC "A" 5 line before the header
    BoldOff boldOff = BoldOff::Kept; // SI ESC "F" after the header: on its line, on a line of its own, none
    int spacingAfterHeader = 0;      // then ESC "A" n (0: none); wide on a line of its own, narrow kept
    int closingSpacing = 0;          // after the body: an SI ESC "F" line and an ESC "A" n line (0: none;
                                     // the narrow family then closes the last line with ESC "A" 5)
    int traceSpacing = 8;            // the ESC "A" after the trace line
    int feedSpacing = 6;             // the ESC "A" of the closing feed pairs
    int feedPairs = 1;
    bool bodyRowWhole = false;       // a body line beyond the table leaves its spacing line out too
};

namespace MessageLpt {
// The collective window's telephone receipt: wide in its two layouts, narrow.
extern const MessageLptForm CollectiveWide, CollectiveWide2, CollectiveNarrow;
// The main window's receipts after a payment of its bill panel.
extern const MessageLptForm TelWomOtoWide, PgnWide, NplnWide;
extern const MessageLptForm TelWomOtoNarrow, PgnNarrow, NplnNarrow;
extern const MessageLptForm Suf, Adr; // two copies, for both line printers
} // namespace MessageLpt

// The frame every line-printer message receipt shares, first prints and copies: the hourglass,
// the outlet profile, the port opened, the lines written (`trace` gives the trace line ending
// with the outlet name, its number read from `traceSource`), the port closed; then the count,
// `traceSource` and the trace-line fields (date, time, terminal id, answer trace number, outlet
// name) are emptied. The outlet address and the message lines stay.
using MessageLptLines =
    std::function<void(LayoutSteps& run, LineWriter& lpt, int count, const std::function<QString()>& trace)>;
void runMessageLpt(ReceiptWindowRecords& records, int MessageReceipt::*lineCount, QString& traceSource,
                   const MessageLptLines& writeLines);

// An ESC "A" `units` statement, ending its line or kept open for the next statement.
void writeSpacingLine(LayoutSteps& run, LineWriter& lpt, int units, bool lineEnd = true);

// The first prints, in that frame with the answer's trace number.
void printMessageLptWide(ReceiptWindowRecords& records, const MessageLptForm& form);
void printMessageLptNarrow(ReceiptWindowRecords& records, const MessageLptForm& form);
// Each copy: the trace line in full, then from column 50 the trace line without the outlet name,
// and a cut line.
void printMessageLptTwoCopies(ReceiptWindowRecords& records, const MessageLptForm& form);

// ---- page ----

// A member of the page family: the header, the body lines 3 mm apart, the trace line and a cut
// line, drawn side by side (each line twice, the second copy at a print column) or stacked (the
// caller draws the second copy 6 mm below the line the first copy's cut line ended).
struct MessagePageCopyForm
{
    int headerStart;
    int MessageReceipt::*lineCount;
    double headerY;        // mm
    double headerSize = 8; // points
    double bodyGap = 2;    // mm from the header to where the body's 3 mm steps start
    double bodySize = 8;
    double traceStep = 3;  // mm from the last body line (or the gap) to the trace line
    bool sideBySide = false;
    int headerColumn = 70; // print columns of the second copy
    int bodyColumn = 70;
    int traceColumn = 70;
};

namespace MessagePage {
extern const MessagePageCopyForm CollectiveSide, CollectiveStacked;
// The main window's pages: side by side, and stacked (two copies one below the other).
extern const MessagePageCopyForm TelWomOtoSide, PgnSide, NplnSide;
extern const MessagePageCopyForm TelWomOtoStacked, PgnStacked, NplnStacked, SufStacked, AdrStacked;
} // namespace MessagePage

// A whole page: narrow page, millimetres, Courier New; one copy (side by side) or two; the
// document ended.
void printMessageReceiptPage(ReceiptWindowRecords& records, const MessagePageCopyForm& form);
