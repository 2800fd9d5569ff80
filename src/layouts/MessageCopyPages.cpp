/*
 * Draws page copies of a receipt message that is already stored, in three arrangements: both
 * copies on the same lines, one below the other, and the multi-biller pair. A row of constants
 * picks the header offset, the line count and the distances; the routine turns them into page
 * steps that mostly move down from the current position, so changing one step shifts what follows
 * it. The count comes from the main window's records, and so do the trace-line fields other than
 * the trace number. No routine here empties the count after printing.
 */
#include "layouts/MessageCopyPages.h"

#include "layouts/CopyTexts.h"
#include "receipts/LayoutSteps.h"
#include "receipts/MainReceiptRecords.h"
#include "receipts/ReceiptTexts.h"

namespace MessageCopyPage {
const MessageCopySideMember TelWomOtoSide{5, &MessageReceipt::lineCountTelWomOto, 17, true, 8, 8, 70, 70, 70, 70};
// The second copy's column falls as the font grows, so its lines start at about the same place: 54
// at 10 points, 60 at 9, and 67 or 68 at 8. Column times size stays near 540 (54 x 10, 60 x 9, 67
// x 8 = 536), so a changed size needs a changed column.
const MessageCopySideMember PgnSide{3, &MessageReceipt::lineCountPgn, 23, false, 10, 9, 54, 67, 60, 68};
const MessageCopySideMember NplnSide{3, &MessageReceipt::lineCountNpln, 23, false, 10, 9, 54, 67, 60, 68};
const MessageCopyStackedMember TelWomOtoStacked{5, &MessageReceipt::lineCountTelWomOto, 12, 4};
// The first header lies at the start plus its step, here 11 + 14 = 25 mm; the row above gives 12 +
// 4 = 16 mm.
const MessageCopyStackedMember PgnStacked{3, &MessageReceipt::lineCountPgn, 11, 14};
const MessageCopyStackedMember NplnStacked{3, &MessageReceipt::lineCountNpln, 11, 14};
const MessageCopyTwoCopiesMember SufSide{5, &MessageReceipt::lineCountSuf, true};
const MessageCopyTwoCopiesMember AdrSide{3, &MessageReceipt::lineCountAdr, true};
const MessageCopyTwoCopiesMember SufStacked{5, &MessageReceipt::lineCountSuf, false};
const MessageCopyTwoCopiesMember AdrStacked{3, &MessageReceipt::lineCountAdr, false};
// Nothing is taken off the count here, so a count of 5 prints entries 1 to 5 where the copy rows
// print 1 to 4. The header lies at 12 + 6 = 18 mm; the row below puts it at 12 + 14 = 26 mm.
const MessageCopyTwoCopiesMember SufFirstPrint{5, &MessageReceipt::lineCountSuf, true, 6, 0};
const MessageCopyTwoCopiesMember AdrFirstPrint{3, &MessageReceipt::lineCountAdr, true, 14, 0};
} // namespace MessageCopyPage

namespace {

constexpr double LeftMargin = 5;
constexpr double SmallSize = 8;

QString pageTraceLine(const QString& traceSource)
{
    // The footer is read at the moment of the call, so a line built after the trace fields were
    // read again shows the new values.
    const ReceiptFooter& footer = MainReceiptRecords::window().footer;
    return traceLine(traceSource, footer.terminalId, footer.footerDate, footer.footerTime);
}

// A line at the left margin, `step` mm below the last: stays on its line or ends it.
template <typename Text>
void leftMarginLine(LayoutSteps& run, PageSurface& page, double step, const Text& text, bool endLine = false)
{
    if (step != 0)
        run([&] { page.setCurrentY(page.currentY() + step); });
    run([&] { page.setCurrentX(LeftMargin); });
    // `text` is a callable that runs inside this step, so the line is built when it is printed,
    // not when the caller lists it.
    run([&] {
        if (endLine)
            page.print(text());
        else
            page.printKeep(text());
    });
}

void startPage(PageLayoutSteps& run)
{
    PageSurface& page = run.page();
    // Has to come before the callers set a position, because their distances are in millimetres.
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setFontName(QStringLiteral("Courier New")); });
}

} // namespace

void printStoredReceiptCopyPageSide(const MessageCopySideMember& member, const QString& copyMark,
                                    const QString& traceSource)
{
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { records.pageSetup.setNarrowPage(); });
    startPage(run);
    // One line of both copies: the first at the left margin, the second at its print column.
    const auto bothCopies = [&](double size, int column, const auto& text) {
        run([&] { page.setFontSize(size); });
        run([&] {
            // Built once and printed twice, so both copies match even where the text is the print
            // time.
            const QString shown = text();
            page.setCurrentX(LeftMargin);
            page.printKeep(shown);
            page.tab(column);
            page.printKeep(shown);
        });
    };
    run([&] { page.setCurrentY(member.headerY); });
    run([&] { page.setFontSize(member.headerSize); });
    run([&] {
        const QString header = storedMessageHeader(member.headerStart);
        page.setCurrentX(LeftMargin);
        page.printKeep(header);
        page.tab(member.headerColumn);
        if (member.headerEndsLine)
            page.print(header);
        else
            page.printKeep(header);
    });
    // A header that ended its line has already moved down one text line. A kept header has not,
    // and without this step the mark would be printed over it.
    if (!member.headerEndsLine)
        run([&] { page.setCurrentY(page.currentY() + 3); });
    bothCopies(SmallSize, member.markColumn, [&] { return copyMark; });
    const int count = records.messageReceipt.*member.lineCount;
    // With PgnSide and 4 lines, as long as no line wraps: header at 23 mm, mark at 26, body at 29,
    // 32, 35 and 38, trace at 41, print time at 44, cut line at 46. A count of 0 leads straight to
    // the trace line.
    for (int i = 1; i <= count; ++i) {
        run([&] { page.setCurrentY(page.currentY() + 3); });
        bothCopies(member.bodySize, member.bodyColumn, [i] { return storedMessageLine(i); });
    }
    run([&] { page.setCurrentY(page.currentY() + 3); });
    bothCopies(SmallSize, member.traceColumn, [&] { return pageTraceLine(traceSource); });
    run([&] { page.setCurrentY(page.currentY() + 3); });
    bothCopies(SmallSize, member.traceColumn, printTimeLine);
    run([&] { page.setCurrentY(page.currentY() + 2); });
    run([&] {
        page.setCurrentX(LeftMargin);
        page.print(cutLine(52, 52));
    });
}

void printStoredReceiptCopyPageStacked(const MessageCopyStackedMember& member, const QString& copyMark,
                                       QString& traceSource)
{
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { records.pageSetup.setNarrowPage(); });
    // The driver set the same fields from the same row; a column that cannot be read keeps them.
    readTraceFieldsOfCurrentRow(run, traceSource);
    startPage(run);
    run([&] { page.setCurrentY(member.startY); });
    run([&] { page.setCurrentX(LeftMargin); });
    run([&] { page.setFontSize(SmallSize); });
    const auto lineAt = [&](double step, const auto& text, bool endLine = false) {
        leftMarginLine(run, page, step, text, endLine);
    };
    const int count = records.messageReceipt.*member.lineCount;
    // The second copy has no fixed position: its header goes 6 mm below the line that the first
    // copy's cut line ended, so a longer body pushes it down. The cut line must therefore stay the
    // one line printed with `endLine`.
    for (const double headerStep : {member.firstHeaderStep, 6.0}) {
        lineAt(headerStep, [&] { return storedMessageHeader(member.headerStart); });
        lineAt(2, [&] { return copyMark; });
        run([&] { page.setCurrentY(page.currentY() + 2); });
        for (int k = 1; k <= count; ++k)
            lineAt(3, [k] { return storedMessageLine(k); });
        lineAt(6, [&] { return pageTraceLine(traceSource); });
        lineAt(6, printTimeLine);
        lineAt(3, [] { return cutLine(26, 26); }, true);
    }
}

void printMessageReceiptPageTwoCopies(const MessageCopyTwoCopiesMember& member, const QString& copyMark,
                                      const QString& traceSource)
{
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    PageLayoutSteps run;
    PageSurface& page = run.page();
    if (member.preparePage)
        run([&] { records.pageSetup.preparePage(); });
    run([&] { records.pageSetup.setNarrowPage(); });
    startPage(run);
    run([&] { page.setCurrentY(12); });
    run([&] { page.setCurrentX(LeftMargin); });
    run([&] { page.setCurrentY(page.currentY() + member.headerStep); });
    run([&] { page.setCurrentX(LeftMargin); });
    const auto item = [&](double size, double step, const auto& text, bool endLine = false) {
        run([&] { page.setFontSize(size); });
        leftMarginLine(run, page, step, text, endLine);
    };
    const int count = records.messageReceipt.*member.lineCount;
    // The member's own header step was applied above, so the first copy adds 0 here; the second
    // goes 6 mm below the ended cut line.
    for (const double headerStep : {0.0, 6.0}) {
        item(10, headerStep, [&] { return storedMessageHeader(member.headerStart).trimmed(); });
        // The first body line adds its own 3 mm, so it lies 2 + 3 = 5 mm below the header without
        // a mark and 3 + 3 = 6 mm with one.
        if (copyMark.isEmpty())
            run([&] { page.setCurrentY(page.currentY() + 2); });
        else
            item(SmallSize, 3, [&] { return copyMark; });
        // With one taken off, a count of 1 or 0 gives no body lines and the trace line follows
        // directly.
        for (int i = 1; i <= count - member.countLess; ++i)
            item(9, 3, [i] { return storedMessageLine(i); });
        item(9, 3, [&] { return pageTraceLine(traceSource); });
        item(SmallSize, 3, [] { return cutLine(46, 46); }, true);
    }
}
