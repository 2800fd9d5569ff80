/*
 * Draws a stored message as two copies on one page, with the differences between layouts held in a
 * MessagePageForm. Side by side, a single pass prints each row at both columns; stacked, the same
 * pass runs twice, the second starting below the first cut line. Each row adds its step to a
 * running Y in millimetres, so changing one step moves everything beneath it.
 */
#include "layouts/LegacyMessagePage.h"

#include "platform/BusyPointer.h"
#include "platform/Clock.h"
#include "receipts/LayoutSteps.h"
#include "platform/PageSetup.h"
#include "receipts/ReceiptTexts.h"
#include "core/TextNumbers.h"

#include <QList>

namespace MessagePageForms {
// The values are positional and must follow the member order of MessagePageForm.
const MessagePageForm SideBySide{false, 3, 10, 0, false, true, 3, false};
const MessagePageForm Stacked{true, 3, 10, 3, false, true, 3, true};
const MessagePageForm SideBySideWithTotals{false, 4, 12, 0, true, true, 3, false};
const MessagePageForm StackedWithTotals{true, 4, 10, 8, true, true, 3, true};
const MessagePageForm Preview{false, 4, 10, 3, false, false, 6, false};
} // namespace MessagePageForms

namespace {

QString cutLine(int hyphens)
{
    return QString(hyphens, QLatin1Char('-')) + QStringLiteral("potong disini") + QString(hyphens, QLatin1Char('-'));
}

} // namespace

QString printDateLine()
{
    return CopyMark::PrintTimeLabel + formatReceiptDate(Clock::currentDateTime(), QStringLiteral("dd-mm-yy hh:mm:ss"));
}

QString longCutLine()
{
    return cutLine(52);
}

QString shortCutLine()
{
    return cutLine(18);
}

void printMessagePage(const MessagePageForm& form, const MessagePageTexts& texts, PageSetup& pageSetup)
{
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { pageSetup.setNarrowPage(); });
    // Must come before any positioning, since the columns and Y values below are millimetres.
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setFontName(QStringLiteral("Courier New")); });

    const QList<double> columns = form.stacked ? QList<double>{5} : QList<double>{5, 100};
    double y = 0;
    // One row of both copies (side by side) or of the copy being drawn (stacked).
    const auto row = [&](double step, double size, const QString& text) {
        // Moved outside the steps, so a row that fails to print still takes its space and later
        // rows keep their places.
        y += step;
        run([&] { page.setFontSize(size); });
        printCopiesOnRow(run, columns, y, text);
    };
    const auto copy = [&](double headingY) {
        // Starting from 0 makes the heading's step an absolute position. In SideBySide with a
        // lineCount of 5, the heading is at 23, the copy mark at 27, the body at 31 to 43, the
        // trace line at 49, the print date at 55 and the cut line at 58.
        y = 0;
        run([&] { page.setFontSize(10); });
        row(headingY, form.headingSize, texts.lines ? (*texts.lines)[1] : QString());
        row(4, 8, CopyMark::CopyStrukSmall);
        // lineCount is the last index to print, not a number of lines; 25 is the last entry of the
        // array. When `lines` is null, lineCount must be below 2, because this loop dereferences
        // it.
        for (int i = 2; i <= int(texts.lineCount) && i <= 25; ++i)
            row(4, 10, (*texts.lines)[size_t(i)]);
        if (form.totals) {
            if (texts.bankFee)
                row(5, 10, QStringLiteral("ADMIN BANK  :") + formatAmount(numericValue(*texts.bankFee), QStringLiteral("##,##0")));
            else
                y += 5;
            // Sits 9 mm below the last body line with or without a bank fee, since the branch
            // above advances by 5 either way.
            row(4, 10, QStringLiteral("TOTAL BAYAR :") + formatAmountText(texts.totalAmount, QStringLiteral("##,##0")));
        }
        row(6, 8, texts.traceLine);
        if (form.printDateLine)
            row(6, 8, printDateLine());
        y += form.cutStep;
        run([&] { page.setFontSize(8); });
        // Placed once at X 5 rather than per column, so side by side one cut line serves both
        // copies.
        run([&] { page.moveTo(5, y); });
        run([&] { page.print(form.shortCut ? shortCutLine() : longCutLine()); });
    };
    copy(20 + form.headingOffset);
    if (form.stacked) {
        // The computed Y stands in if the printer's position cannot be read.
        double lineStart = y;
        run([&] { lineStart = page.currentY(); });
        copy(lineStart + form.copyBOffset);
    }
    BusyPointer::setNormal();
}
