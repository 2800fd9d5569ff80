/*
 * Prints a receipt from the gateway's message lines, either as ESC/P statements to a line printer
 * or as positioned text on a page. A form row supplies the variations, and the family routine
 * supplies the order of header, body, trace line and closing part. The line-printer families run
 * inside runMessageLpt, which reads the outlet profile, opens and closes the port and then empties
 * the count and trace fields, so these must be filled again before another print. The page routine
 * empties nothing.
 */
#include "layouts/MessageReceiptLayouts.h"

#include "layouts/CopyTexts.h"
#include "gateway/GatewayMessageLines.h"
#include "receipts/LayoutSteps.h"
#include "receipts/ReceiptTexts.h"
#include "core/Settings.h"
#include "core/TextNumbers.h"

#include <optional>

namespace MessageLpt {
using B = MessageLptForm::BoldOff;
const MessageLptForm CollectiveWide{5, &MessageReceipt::lineCountTelWomOto, true, B::Kept, 0, 0, 8, 6, 1, true};
// Differs from the row above in three ways: no spacing line before the header, bold turned off on
// a line of its own, and a 7 that puts an SI ESC "F" line and a spacing line between body and
// trace.
const MessageLptForm CollectiveWide2{5, &MessageReceipt::lineCountTelWomOto, false, B::EndsLine, 0, 7, 8, 6, 1, true};
const MessageLptForm CollectiveNarrow{5, &MessageReceipt::lineCountTelWomOto, true, B::Kept, 0, 0, 8, 6, 4, true};
const MessageLptForm TelWomOtoWide{5, &MessageReceipt::lineCountTelWomOto, true, B::Kept, 0, 0, 8, 6, 1};
const MessageLptForm PgnWide{3, &MessageReceipt::lineCountPgn, true, B::EndsLine, 5, 6, 7, 5, 1};
const MessageLptForm NplnWide{3, &MessageReceipt::lineCountNpln, true, B::EndsLine, 0, 0, 7, 3, 1};
const MessageLptForm TelWomOtoNarrow{5, &MessageReceipt::lineCountTelWomOto, true, B::Kept, 0, 0, 8, 6, 4};
const MessageLptForm PgnNarrow{3, &MessageReceipt::lineCountPgn, true, B::EndsLine, 5, 6, 7, 5, 3};
// With None, nothing cancels the header's bold before the body, so bold stays on until the SI ESC
// "F" line that the closing spacing of 6 brings. Setting that value to 0 would leave the trace
// line bold too.
const MessageLptForm NplnNarrow{3, &MessageReceipt::lineCountNpln, true, B::None, 5, 6, 7, 5, 3};
// The two-copies routine reads the header start, the count, the feed values and `bodyRowWhole`;
// its other spacings and its bold-off are fixed in the code, so setting those fields in this row
// or the next changes nothing.
const MessageLptForm Suf{5, &MessageReceipt::lineCountSuf};
const MessageLptForm Adr{3, &MessageReceipt::lineCountAdr};
} // namespace MessageLpt

namespace MessagePage {
const MessagePageCopyForm CollectiveSide{5, &MessageReceipt::lineCountTelWomOto, 20, 8, 2, 8, 3, true};
const MessagePageCopyForm CollectiveStacked{5, &MessageReceipt::lineCountTelWomOto, 16};
const MessagePageCopyForm TelWomOtoSide{5, &MessageReceipt::lineCountTelWomOto, 18, 8, 0, 8, 3, true};
const MessagePageCopyForm PgnSide{3, &MessageReceipt::lineCountPgn, 26, 10, 2, 9, 3, true, 54, 60, 68};
const MessagePageCopyForm NplnSide{3, &MessageReceipt::lineCountNpln, 26, 10, 2, 9, 3, true, 54, 60, 68};
const MessagePageCopyForm TelWomOtoStacked{5, &MessageReceipt::lineCountTelWomOto, 16};
const MessagePageCopyForm PgnStacked{3, &MessageReceipt::lineCountPgn, 25, 8, 2, 8, 6};
const MessagePageCopyForm NplnStacked{3, &MessageReceipt::lineCountNpln, 16};
const MessagePageCopyForm SufStacked{5, &MessageReceipt::lineCountSuf, 16};
const MessagePageCopyForm AdrStacked{3, &MessageReceipt::lineCountAdr, 16};
} // namespace MessagePage

namespace {

// The header is printed with condensed off, so its characters are wider and its second copy needs
// a lower column than the condensed text. At the usual 10 and about 17 characters per inch,
// columns 36 and 60 both lie near 3.5 inches.
constexpr int WideHeaderCopyColumn = 36;
constexpr int WideCopyColumn = 60;
constexpr int ShortTraceColumn = 50;
constexpr double LeftMargin = 5;

// Body line k (1-based); a line beyond the table is no line.
std::optional<QString> messageBodyLine(int k)
{
    const auto& lines = GatewayMessageLines::instance().messageLines;
    if (k < 1 || k >= int(lines.size()))
        return std::nullopt;
    return lines[size_t(k)];
}

QString withoutLeadingBlanks(const QString& text)
{
    // Drops blanks at the front only; trailing ones stay, and a text of nothing but blanks becomes
    // empty.
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == QLatin1Char(' '))
        ++first;
    return text.mid(first);
}

void boldOffAfterHeader(LayoutSteps& run, LineWriter& lpt, MessageLptForm::BoldOff boldOff)
{
    // A kept statement shares its line with whatever is written next, while EndsLine adds a line
    // end. In the narrow family the header itself is still open, so EndsLine is also what ends the
    // header's line.
    if (boldOff == MessageLptForm::BoldOff::Kept)
        run([&] { lpt.printKeep({EscP::condensed, EscP::boldOff}); });
    else if (boldOff == MessageLptForm::BoldOff::EndsLine)
        run([&] { lpt.print({EscP::condensed, EscP::boldOff}); });
}

// The body: each line after its ESC "A" 6 line; `writeLine` writes the text of one line.
template <typename WriteLine>
void bodyRows(LayoutSteps& run, LineWriter& lpt, const MessageLptForm& form, int count, WriteLine&& writeLine)
{
    for (int k = 1; k <= count; ++k) {
        const std::optional<QString> body = messageBodyLine(k);
        if (!body && form.bodyRowWhole)
            continue;
        writeSpacingLine(run, lpt, 6);
        if (body)
            run([&] { writeLine(*body); });
    }
}

void closingFeed(LayoutSteps& run, LineWriter& lpt, const MessageLptForm& form)
{
    // Each pair ends two lines, so 3 pairs feed six lines; this sets how far the paper runs out
    // after the receipt.
    for (int pair = 0; pair < form.feedPairs; ++pair) {
        writeSpacingLine(run, lpt, form.feedSpacing);
        run([&] { lpt.print(); });
    }
}

void startMessagePage(PageLayoutSteps& run, ReceiptWindowRecords& records)
{
    PageSurface& page = run.page();
    run([&] { records.pageSetup.setNarrowPage(); });
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setFontName(QStringLiteral("Courier New")); });
    run([&] { page.moveTo(LeftMargin, 12); });
    run([&] { page.setFontSize(8); });
}

// One copy: every step taken from where the line before left the position, so a second copy that
// passed its column and went down a line takes the lines after it down too.
void drawMessagePageCopy(PageLayoutSteps& run, const ReceiptWindowRecords& records, const MessagePageCopyForm& form,
                         double headerY)
{
    PageSurface& page = run.page();
    const ReceiptFooter& footer = records.footer;
    const auto down = [&](double step) { run([&] { page.setCurrentY(page.currentY() + step); }); };
    const auto row = [&](const QString& text, int column) {
        run([&] { page.setCurrentX(LeftMargin); });
        run([&] { page.printKeep(text); });
        if (form.sideBySide) {
            run([&] { page.tab(column); });
            run([&] { page.printKeep(text); });
        }
    };
    // The one absolute position of a copy; what follows is relative. PgnSide with 4 lines, none
    // wrapping: header at 26 mm, gap to 28, body at 31, 34, 37 and 40, trace at 43, cut line at
    // 46.
    run([&] { page.setCurrentY(headerY); });
    run([&] { page.setFontSize(form.headerSize); });
    row(storedMessageHeader(form.headerStart), form.headerColumn);
    down(form.bodyGap);
    run([&] { page.setFontSize(form.bodySize); });
    for (int k = 1; k <= records.messageReceipt.*form.lineCount; ++k) {
        // Done before the check, so a line beyond the table still takes its 3 mm and leaves an
        // empty row.
        down(3);
        if (const std::optional<QString> body = messageBodyLine(k))
            row(*body, form.bodyColumn);
    }
    down(form.traceStep);
    run([&] { page.setFontSize(8); });
    row(traceLine(footer.responseTraceNo, footer.terminalId, footer.footerDate, footer.footerTime), form.traceColumn);
    down(3);
    run([&] { page.setCurrentX(LeftMargin); });
    // Side by side, a single cut line runs under both copies, hence twice the value of a stacked
    // copy.
    const int dashes = form.sideBySide ? 52 : 26;
    run([&] { page.print(cutLine(dashes, dashes)); });
}

} // namespace

void writeSpacingLine(LayoutSteps& run, LineWriter& lpt, int units, bool lineEnd)
{
    run([&] {
        if (lineEnd)
            lpt.print({EscP::lineSpacing(units)});
        else
            lpt.printKeep({EscP::lineSpacing(units)});
    });
}

void runMessageLpt(ReceiptWindowRecords& records, int MessageReceipt::*lineCount, QString& traceSource,
                   const MessageLptLines& writeLines)
{
    ReceiptFooter& footer = records.footer;
    LinePrinterSteps run;
    LineWriter& lpt = run.writer();
    run([&] { readProfile(footer.outletName, footer.outletAddress); });
    run([&] { lpt.open(); });
    // Reads its fields by reference at each call, so it has to be called after the profile step
    // above and before the clearing step below; otherwise the outlet name or the trace number
    // would be out of date or empty.
    const auto trace = [&] {
        return traceLine(traceSource, footer.terminalId, footer.footerDate, footer.footerTime, footer.outletName);
    };
    writeLines(run, lpt, records.messageReceipt.*lineCount, trace);
    run([&] { lpt.close(); });
    // Runs after all lines are written, since the trace line is built from these fields while
    // printing. A second call without refilling them would print no body lines and a trace line
    // without its values.
    run([&] {
        records.messageReceipt.*lineCount = 0;
        traceSource.clear();
        footer.clearAfterMessagePrint();
    });
    run.finish();
}

void printMessageLptWide(ReceiptWindowRecords& records, const MessageLptForm& form)
{
    runMessageLpt(records, form.lineCount, records.footer.responseTraceNo,
                  [&](LayoutSteps& run, LineWriter& lpt, int count, const std::function<QString()>& trace) {
        if (form.leadingSpacing)
            writeSpacingLine(run, lpt, 5);
        // The text is built once for both copies. Printing it ends the line, so a kept bold-off
        // statement opens the following line.
        run([&] {
            const QString header = storedMessageHeader(form.headerStart);
            lpt.print({EscP::cancelCondensed, EscP::boldOn, header, Tab(WideHeaderCopyColumn), header});
        });
        boldOffAfterHeader(run, lpt, form.boldOff);
        if (form.spacingAfterHeader != 0)
            writeSpacingLine(run, lpt, form.spacingAfterHeader);
        bodyRows(run, lpt, form, count,
                 [&](const QString& line) { lpt.print({EscP::condensed, line, Tab(WideCopyColumn), line}); });
        if (form.closingSpacing != 0) {
            run([&] { lpt.print({EscP::condensed, EscP::boldOff}); });
            writeSpacingLine(run, lpt, form.closingSpacing);
        }
        // Sends no mode codes of its own and relies on condensed being left on by the statements
        // before it; the second copy's column of 60 counts on that.
        run([&] {
            const QString text = trace();
            lpt.print({text, Tab(WideCopyColumn), text});
        });
        writeSpacingLine(run, lpt, form.traceSpacing);
        run([&] { lpt.print(); });
        closingFeed(run, lpt, form);
    });
}

void printMessageLptNarrow(ReceiptWindowRecords& records, const MessageLptForm& form)
{
    runMessageLpt(records, form.lineCount, records.footer.responseTraceNo,
                  [&](LayoutSteps& run, LineWriter& lpt, int count, const std::function<QString()>& trace) {
        if (form.leadingSpacing)
            writeSpacingLine(run, lpt, 5);
        // The line stays open here. It is ended by the bold-off statement if that ends its line,
        // otherwise by the first body row's spacing line or, with no body rows, by the closing
        // part.
        run([&] {
            lpt.printKeep({EscP::cancelCondensed, EscP::boldOn, " " + storedMessageHeader(form.headerStart)});
        });
        boldOffAfterHeader(run, lpt, form.boldOff);
        if (form.spacingAfterHeader != 0)
            writeSpacingLine(run, lpt, form.spacingAfterHeader, false);
        // Body text is kept open as well, so the spacing line of row k + 1 ends the line of row k.
        // The last row is left open for the closing part below.
        bodyRows(run, lpt, form, count, [&](const QString& line) { lpt.printKeep({EscP::condensed, line}); });
        if (form.closingSpacing != 0) {
            run([&] { lpt.print({EscP::condensed, EscP::boldOff}); });
            writeSpacingLine(run, lpt, form.closingSpacing);
        } else {
            // Without closing spacing, this is what ends the last body line; leaving it out would
            // put the trace line on the same line as the last body text.
            writeSpacingLine(run, lpt, 5);
        }
        run([&] { lpt.printKeep({trace()}); });
        writeSpacingLine(run, lpt, form.traceSpacing);
        run([&] { lpt.print(); });
        closingFeed(run, lpt, form);
    });
}

void printMessageLptTwoCopies(ReceiptWindowRecords& records, const MessageLptForm& form)
{
    ReceiptFooter& footer = records.footer;
    runMessageLpt(records, form.lineCount, footer.responseTraceNo,
                  [&](LayoutSteps& run, LineWriter& lpt, int count, const std::function<QString()>& trace) {
        // Both copies are written within one call of the frame, because the count and the trace
        // fields are emptied as soon as the frame closes the port.
        for (int copy = 1; copy <= 2; ++copy) {
            writeSpacingLine(run, lpt, 5);
            run([&] {
                lpt.print({EscP::cancelCondensed, EscP::boldOn, withoutLeadingBlanks(storedMessageHeader(form.headerStart))});
            });
            boldOffAfterHeader(run, lpt, MessageLptForm::BoldOff::Kept);
            bodyRows(run, lpt, form, count, [&](const QString& line) { lpt.print({EscP::condensed, line}); });
            run([&] {
                // The empty last argument leaves the outlet name out of this second trace line,
                // which shares its printed line with the full one.
                const QString shortTrace =
                    traceLine(footer.responseTraceNo, footer.terminalId, footer.footerDate, footer.footerTime, {});
                lpt.print({trace(), Tab(ShortTraceColumn), shortTrace});
            });
            run([&] { lpt.print({cutLine(48, 54)}); });
            writeSpacingLine(run, lpt, 8);
            run([&] { lpt.print(); });
            closingFeed(run, lpt, form);
        }
    });
}

void printMessageReceiptPage(ReceiptWindowRecords& records, const MessagePageCopyForm& form)
{
    PageLayoutSteps run;
    PageSurface& page = run.page();
    startMessagePage(run, records);
    drawMessagePageCopy(run, records, form, form.headerY);
    if (!form.sideBySide) {
        double second = 0;
        // Measured after the first copy's cut line has ended its line, so the second copy starts
        // lower when the first has more body lines or a wrapped one.
        run([&] { second = page.currentY() + 6; });
        drawMessagePageCopy(run, records, form, second);
    }
    run.finish();
}
