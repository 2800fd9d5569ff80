#include "MessageReceiptLayouts.h"

#include "CopyTexts.h"
#include "GatewayMessageLines.h"
#include "LayoutSteps.h"
#include "ReceiptTexts.h"
#include "Settings.h"
#include "TextNumbers.h"

#include <optional>

namespace {

QString messageHeader()
{
    return midText(GatewayMessageLines::instance().messageLines[0], 5);
}

// Body line k (1-based); a line beyond the table is no line.
std::optional<QString> messageBodyLine(int k)
{
    const auto& lines = GatewayMessageLines::instance().messageLines;
    if (k < 1 || k >= int(lines.size()))
        return std::nullopt;
    return lines[k];
}

} // namespace

void writeMessageLptRows(ReceiptWindowRecords& records, bool wide, bool secondVariant)
{
    ReceiptFooter& footer = records.footer;
    MessageReceipt& receipt = records.messageReceipt;
    LinePrinterSteps run;
    LineWriter& lpt = run.writer();
    run([&] { readProfile(footer.outletName, footer.outletAddress); });
    run([&] { lpt.open(); });
    const QString header = messageHeader();
    const QString trace =
        traceLine(footer.responseTraceNo, footer.terminalId, footer.footerDate, footer.footerTime, footer.outletName);
    if (!secondVariant)
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
    if (wide) {
        run([&] { lpt.print({EscP::cancelCondensed, EscP::boldOn, header, Tab(36), header}); });
        if (secondVariant)
            run([&] { lpt.print({EscP::condensed, EscP::boldOff, ""}); });
        else
            run([&] { lpt.printKeep({EscP::condensed, EscP::boldOff}); });
    } else {
        run([&] { lpt.printKeep({EscP::cancelCondensed, EscP::boldOn, " " + header}); });
        run([&] { lpt.printKeep({EscP::condensed, EscP::boldOff}); });
    }
    for (int k = 1; k <= receipt.lineCountTelWomOto; ++k) {
        const std::optional<QString> body = messageBodyLine(k);
        if (!body)
            continue;
        run([&] { lpt.print({EscP::lineSpacing(6)}); });
        if (wide)
            run([&] { lpt.print({EscP::condensed, *body, Tab(60), *body}); });
        else
            run([&] { lpt.printKeep({EscP::condensed, *body}); });
    }
    if (wide) {
        if (secondVariant) {
            run([&] { lpt.print({EscP::condensed, EscP::boldOff}); });
            run([&] { lpt.print({EscP::lineSpacing(7)}); });
        }
        run([&] { lpt.print({trace, Tab(60), trace}); });
        run([&] { lpt.print({EscP::lineSpacing(8)}); });
        run([&] { lpt.print(); });
        run([&] { lpt.print({EscP::lineSpacing(6)}); });
        run([&] { lpt.print(); });
    } else {
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] { lpt.printKeep({trace}); });
        run([&] { lpt.print({EscP::lineSpacing(8)}); });
        run([&] { lpt.print(); });
        for (int i = 0; i < 4; ++i) {
            run([&] { lpt.print({EscP::lineSpacing(6)}); });
            run([&] { lpt.print(); });
        }
    }
    run.finish();
    receipt.lineCountTelWomOto = 0;
    footer.clearAfterMessagePrint();
}

void startMessagePage(PageLayoutSteps& run, ReceiptWindowRecords& records)
{
    PageSurface& page = run.page();
    run([&] { records.pageSetup.setNarrowPage(); });
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setFontName(QStringLiteral("Courier New")); });
    run([&] { page.moveTo(5, 12); });
    run([&] { page.setFontSize(8); });
}

void drawMessagePageCopy(PageLayoutSteps& run, const ReceiptWindowRecords& records, double headerY, bool sideBySide)
{
    PageSurface& page = run.page();
    const ReceiptFooter& footer = records.footer;
    const QString trace = traceLine(footer.responseTraceNo, footer.terminalId, footer.footerDate, footer.footerTime);
    auto row = [&](double y, const QString& text) {
        run([&] { page.moveTo(5, y); });
        run([&] { page.printKeep(text); });
        if (sideBySide) {
            run([&] { page.tab(70); });
            run([&] { page.printKeep(text); });
        }
    };
    row(headerY, messageHeader());
    double y = headerY + 2;
    for (int k = 1; k <= records.messageReceipt.lineCountTelWomOto; ++k) {
        y += 3;
        if (const std::optional<QString> body = messageBodyLine(k))
            row(y, *body);
    }
    y += 3;
    run([&] { page.setFontSize(8); });
    row(y, trace);
    y += 3;
    run([&] { page.moveTo(5, y); });
    const int dashes = sideBySide ? 52 : 26;
    run([&] { page.print(cutLine(dashes, dashes)); });
}
