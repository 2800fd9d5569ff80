/*
 * Prints stored message receipts on a line printer in three shapes: two copies side by side, one
 * narrow copy, or two copies one below the other. Each routine hands runMessageLpt a callback,
 * which receives the step runner, the writer, the line count and a function giving the trace text.
 * Entry 0 of the shared message lines is the header and the body starts at entry 1. Texts are
 * fetched inside the steps, so an unreadable one loses its own line while the spacing and feeds
 * around it are still sent.
 */
#include "layouts/MessageCopyLpt.h"

#include "layouts/CopyTexts.h"
#include "receipts/LayoutSteps.h"
#include "receipts/MainReceiptRecords.h"
#include "layouts/MessageReceiptLayouts.h"
#include "receipts/ReceiptTexts.h"

namespace MessageCopyLpt {
// Each entry points to the MessageReceipt line count of its product rather than holding a number,
// so the count is taken when the receipt is printed. Suf and Adr give only the first two values;
// printMessageReceiptLptTwoCopies needs no more than headerStart and lineCount.
const MessageCopyLptMember TelWomOtoWide{5, &MessageReceipt::lineCountTelWomOto, true, true, 4};
const MessageCopyLptMember PgnWide{3, &MessageReceipt::lineCountPgn, true, false, 3};
const MessageCopyLptMember NplnWide{3, &MessageReceipt::lineCountNpln, false, false, 3};
const MessageCopyLptMember TelWomOtoNarrow{5, &MessageReceipt::lineCountTelWomOto, true, false, 6};
const MessageCopyLptMember PgnNarrow{3, &MessageReceipt::lineCountPgn, true, false, 3};
const MessageCopyLptMember NplnNarrow{3, &MessageReceipt::lineCountNpln, true, false, 3};
const MessageCopyLptMember Suf{5, &MessageReceipt::lineCountSuf};
const MessageCopyLptMember Adr{3, &MessageReceipt::lineCountAdr};
} // namespace MessageCopyLpt

namespace {

// The header is printed with condensed type cancelled, so its characters are wider and the
// right-hand copy begins at a lower column than in the condensed lines, which use 60.
constexpr int WideHeaderCopyColumn = 36;
constexpr int WideCopyColumn = 60;
constexpr int WideFeedPairs = 2;
constexpr int NarrowFeedPairs = 4;

} // namespace

void printMessageReceiptLptWide(const MessageCopyLptMember& member, const QString& copyMark, QString& traceSource)
{
    runMessageLpt(MainReceiptRecords::window(), member.lineCount, traceSource,
                  [&](LayoutSteps& run, LineWriter& lpt, int count, const std::function<QString()>& trace) {
        writeSpacingLine(run, lpt, 5);
        run([&] {
            // A headerStart of 5 leaves out the first four characters of entry 0, and 3 leaves out
            // the first two.
            const QString header = storedMessageHeader(member.headerStart);
            lpt.print({EscP::cancelCondensed, EscP::boldOn, header, Tab(WideHeaderCopyColumn), header});
        });
        run([&] { lpt.print({EscP::condensed, EscP::boldOff}); });
        run([&] {
            // Sends the type codes again, so the copy mark does not depend on the step before it
            // having succeeded.
            lpt.print({EscP::condensed, EscP::boldOff, copyMark, Tab(WideCopyColumn), copyMark});
        });
        if (member.spacingBeforeBody)
            writeSpacingLine(run, lpt, 7);
        // A count above 25 runs past the stored lines; those steps are skipped, but the spacing
        // after each is still written.
        for (int i = 1; i <= count; ++i) {
            run([&] {
                const QString& line = storedMessageLine(i);
                lpt.print({EscP::condensed, line, Tab(WideCopyColumn), line});
            });
            writeSpacingLine(run, lpt, 5);
        }
        if (member.closingLinesAfterBody) {
            run([&] { lpt.print({EscP::condensed, EscP::boldOff}); });
            writeSpacingLine(run, lpt, 6);
        }
        run([&] {
            // Fetched once and printed twice, so both halves carry the same trace text.
            const QString text = trace();
            lpt.print({text, Tab(WideCopyColumn), text});
        });
        writeSpacingLine(run, lpt, 8);
        run([&] { lpt.print(); });
        // Each pair sets the spacing and then prints an empty line, so finalSpacing decides how
        // far the paper moves after the receipt.
        for (int pair = 0; pair < WideFeedPairs; ++pair) {
            writeSpacingLine(run, lpt, member.finalSpacing);
            run([&] { lpt.print(); });
        }
    });
}

void printMessageReceiptLptNarrow(const MessageCopyLptMember& member, const QString& copyMark, QString& traceSource)
{
    runMessageLpt(MainReceiptRecords::window(), member.lineCount, traceSource,
                  [&](LayoutSteps& run, LineWriter& lpt, int count, const std::function<QString()>& trace) {
        writeSpacingLine(run, lpt, 5);
        run([&] {
            lpt.printKeep({EscP::cancelCondensed, EscP::boldOn, " ", storedMessageHeader(member.headerStart)});
        });
        run([&] { lpt.print({EscP::condensed, EscP::boldOff}); });
        run([&] { lpt.printKeep({EscP::condensed, EscP::boldOff, copyMark}); });
        writeSpacingLine(run, lpt, 7);
        for (int i = 1; i <= count; ++i) {
            run([&] { lpt.printKeep({EscP::condensed, storedMessageLine(i)}); });
            writeSpacingLine(run, lpt, 5);
        }
        run([&] { lpt.printKeep({trace()}); });
        writeSpacingLine(run, lpt, 8);
        run([&] { lpt.print(); });
        // Works like the wide feed but with four pairs instead of two, so changing finalSpacing
        // here has twice the effect.
        for (int pair = 0; pair < NarrowFeedPairs; ++pair) {
            writeSpacingLine(run, lpt, member.finalSpacing);
            run([&] { lpt.print(); });
        }
    });
}

void printMessageReceiptLptTwoCopies(const MessageCopyLptMember& member, QString& traceSource)
{
    runMessageLpt(MainReceiptRecords::window(), member.lineCount, traceSource,
                  [&](LayoutSteps& run, LineWriter& lpt, int count, const std::function<QString()>& trace) {
        for (int copy = 1; copy <= 2; ++copy) {
            writeSpacingLine(run, lpt, 5);
            run([&] { lpt.print({EscP::condensed, EscP::boldOff, storedMessageHeader(member.headerStart)}); });
            run([&] { lpt.print({EscP::condensed, EscP::boldOff}); });
            // Only the first copy gets this spacing command; the second goes straight from its
            // header lines to the body.
            if (copy == 1)
                writeSpacingLine(run, lpt, 7);
            // Ends one entry before the count: with a count of 8, entries 1 to 7 are printed, and
            // a count of 0 or 1 prints no body.
            for (int i = 1; i <= count - 1; ++i) {
                writeSpacingLine(run, lpt, 6);
                run([&] { lpt.print({EscP::condensed, storedMessageLine(i)}); });
            }
            // Calls trace() anew for each copy, within its own step, so a failure in one copy does
            // not keep the other from trying.
            run([&] { lpt.printKeep({trace()}); });
            writeSpacingLine(run, lpt, 6);
            // Printed after both copies; 54 hyphens, the 13 characters of the words and 60 hyphens
            // make 127 condensed characters.
            run([&] { lpt.print({EscP::condensed, cutLine(54, 60)}); });
            writeSpacingLine(run, lpt, 8);
            run([&] { lpt.print(); });
            writeSpacingLine(run, lpt, 6);
            run([&] { lpt.print(); });
        }
    });
}
