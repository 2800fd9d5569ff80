#include "BillReceiptLayouts.h"

#include "ErrorLog.h"
#include "GatewayExchange.h"
#include "KavraError.h"
#include "LayoutSteps.h"
#include "MainReceiptRecords.h"
#include "PostpaidFirstPrints.h"
#include "ReceiptLogos.h"
#include "ReceiptPrintCheck.h"
#include "ReceiptTexts.h"
#include "TextNumbers.h"

#include <optional>

namespace {

// The month's values with the page's trace-line date ("dd-mmm-yyyy") and time, also kept in the
// main window's trace-line fields.
PostpaidReceiptValues pageMonthValues(int month, PostpaidPaddingTable padding)
{
    ReceiptFooter& footer = MainReceiptRecords::window().footer;
    const QDateTime& moment = GatewayExchange::instance().transactionDateTime;
    PostpaidReceiptValues values =
        postpaidFirstPrintValues(month, padding, MainReceiptRecords::printState().serialNo);
    values.date = footer.footerDate = leftText(formatReceiptDate(moment, QStringLiteral("dd-mmm-yyyy")), 11);
    values.time = footer.footerTime = rightText(formatReceiptDate(moment, QStringLiteral("hh:mm:ss")), 10);
    footer.terminalId = values.terminalId;
    return values;
}

void startPostpaidPage(PageLayoutSteps& run)
{
    PageSurface& page = run.page();
    run([&] { MainReceiptRecords::window().pageSetup.setNarrowPage(); });
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.moveTo(5, 5); });
}

void drawMonthBlock(PageLayoutSteps& run, const PostpaidPage& layout, const PostpaidReceiptValues& values)
{
    PageSurface& page = run.page();
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setFont(QStringLiteral("Courier New"), 12, true); });
    drawPostpaidPage(run, layout, values);
}

// Where a stacked variant puts the month's logo: logoTop raised, the logo drawn below it, raised again.
struct StackedLogoSteps
{
    int before;
    int drawnBelow;
    int after;
};

StackedLogoSteps stackedLogoSteps(int variant)
{
    return variant == 2 ? StackedLogoSteps{14, 95, 120} : StackedLogoSteps{108, 0, 25};
}

} // namespace

void printPostpaidReceiptLptWide()
{
    printPostpaidLptMonths(MainReceiptRecords::window().footer, postpaidMainLptWide(),
                           MainReceiptRecords::printState().serialNo);
}

void printPostpaidReceiptLptNarrow()
{
    printPostpaidLptMonths(MainReceiptRecords::window().footer, postpaidMainLptNarrow(),
                           MainReceiptRecords::printState().serialNo);
}

void printPostpaidReceiptPageSide()
{
    PageLayoutSteps run;
    startPostpaidPage(run);
    for (int month = 1; month <= postpaidMonthsOnReceipt(); ++month)
        drawMonthBlock(run, postpaidMainPageSide(), pageMonthValues(month, PostpaidPaddingTable::Page));
    run.finish();
}

void printPostpaidReceiptPageStacked(int variant)
{
    const QString source = variant == 2 ? QStringLiteral("printPostpaidReceiptPageStacked2")
                                        : QStringLiteral("printPostpaidReceiptPageStacked");
    ReceiptPrintState& state = MainReceiptRecords::printState();
    const StackedLogoSteps logoSteps = stackedLogoSteps(variant);
    std::optional<ErrorRecord> logoFailure;
    {
        PageLayoutSteps run;
        PageSurface& page = run.page();
        startPostpaidPage(run);
        state.logoTop = 0;
        for (int month = 1; month <= postpaidMonthsOnReceipt(); ++month) {
            const PostpaidReceiptValues values = pageMonthValues(month, PostpaidPaddingTable::OlderPage);
            if (month == 3) {
                state.logoTop = 0;
                run([&] { page.newPage(); });
                run([&] { page.moveTo(5, 5); });
            }
            state.logoTop = qint16(state.logoTop + logoSteps.before);
            const LogoPlacement logo{ReceiptLogo::Vor46, 61, double(state.logoTop + logoSteps.drawnBelow)};
            run([&] {
                try {
                    drawLogo(page, logo);
                } catch (const KavraError& error) {
                    if (!logoFailure)
                        logoFailure = ErrorRecord::from(error);
                    throw;
                }
            });
            state.logoTop = qint16(state.logoTop + logoSteps.after);
            drawMonthBlock(run, postpaidMainPageStacked(variant), values);
        }
        run.finish();
    }
    if (logoFailure)
        reportReceiptNotPrinted(*logoFailure, source);
}
