/*
 * Lays out the main window's postpaid receipts for line printer and page, and a message receipt
 * with totals. The line-printer functions pass the footer, a layout and the serial number to
 * printPostpaidLptMonths. The page functions feed small steps to a PageLayoutSteps in print order
 * and close it with finish(); for each bill month pageMonthValues builds the values and
 * drawMonthBlock prints them. The stacked page also carries logoTop in the shared print state from
 * month to month.
 */
#include "mainpayment/BillReceiptLayouts.h"

#include "layouts/CopyTexts.h"
#include "core/ErrorLog.h"
#include "gateway/GatewayRequest.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "receipts/LayoutSteps.h"
#include "receipts/MainReceiptRecords.h"
#include "layouts/PostpaidFirstPrints.h"
#include "receipts/ReceiptLogos.h"
#include "receipts/ReceiptPrintCheck.h"
#include "receipts/ReceiptTexts.h"
#include "core/TextNumbers.h"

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
    // Sets the page value and the footer field together so they cannot differ. A date such as
    // 05-Mar-2024 has exactly the 11 characters allowed.
    values.date = footer.footerDate = leftText(formatReceiptDate(moment, QStringLiteral("dd-mmm-yyyy")), 11);
    values.time = footer.footerTime = rightText(formatReceiptDate(moment, QStringLiteral("hh:mm:ss")), 10);
    // Here the copy goes the other way: the terminal id comes with the month's values and the
    // footer takes it over.
    footer.terminalId = values.terminalId;
    return values;
}

void startPostpaidPage(PageLayoutSteps& run)
{
    PageSurface& page = run.page();
    // Each statement is a step of its own, so one that fails is skipped without taking the
    // following ones with it.
    run([&] { MainReceiptRecords::window().pageSetup.setNarrowPage(); });
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    // The position is meant in millimetres, so the scale mode has to be set first.
    run([&] { page.moveTo(5, 5); });
}

// Sets scale and font again for each month, so a block does not depend on what a logo, a new page
// or the previous block left behind.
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
    // Shifts only the drawn logo; it is not added to logoTop.
    int drawnBelow;
    int after;
};

StackedLogoSteps stackedLogoSteps(int variant)
{
    // Any variant but 2 gets the first layout's numbers. There month 1 draws its logo at 108 and
    // leaves logoTop at 133, and month 2 draws at 241. Variant 2 draws at 14 + 95 = 109, leaves
    // 134, then draws at 243.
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
    // Called once after the loop, so all months belong to one print job.
    run.finish();
}

void printPostpaidReceiptPageStacked(int variant)
{
    const QString source = variant == 2 ? QStringLiteral("printPostpaidReceiptPageStacked2")
                                        : QStringLiteral("printPostpaidReceiptPageStacked");
    ReceiptPrintState& state = MainReceiptRecords::printState();
    const StackedLogoSteps logoSteps = stackedLogoSteps(variant);
    // Lives outside the inner block because it is read after the run has been finished and
    // destroyed.
    std::optional<ErrorRecord> logoFailure;
    {
        PageLayoutSteps run;
        PageSurface& page = run.page();
        startPostpaidPage(run);
        state.logoTop = 0;
        for (int month = 1; month <= postpaidMonthsOnReceipt(); ++month) {
            const PostpaidReceiptValues values = pageMonthValues(month, PostpaidPaddingTable::OlderPage);
            // Month 3 starts a new page with logoTop back at 0, so months 3 and 4 get the same
            // logo positions as months 1 and 2.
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
                    // Keeps the first failure only; a later month's logo error does not replace
                    // it.
                    if (!logoFailure)
                        logoFailure = ErrorRecord::from(error);
                    // Thrown on so that the run still sees this step as failed.
                    throw;
                }
            });
            // Outside the step, so a logo that failed does not shift the next month's position.
            state.logoTop = qint16(state.logoTop + logoSteps.after);
            drawMonthBlock(run, postpaidMainPageStacked(variant), values);
        }
        run.finish();
    }
    if (logoFailure)
        reportReceiptNotPrinted(*logoFailure, source);
}

void printMessageReceiptWithTotalsPage(bool sideBySide)
{
    ReceiptWindowRecords& records = MainReceiptRecords::window();
    ReceiptFooter& footer = records.footer;
    const MessageReceipt& receipt = records.messageReceipt;
    const GatewayExchange& exchange = GatewayExchange::instance();
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { records.pageSetup.setNarrowPage(); });
    footer.footerDate = formatReceiptDate(exchange.transactionDateTime, QStringLiteral("dd-mmm-yyyy"));
    footer.footerTime = rightText(formatReceiptDate(exchange.transactionDateTime, QStringLiteral("hh:mm:ss")), 10);
    footer.terminalId = GatewayRequest::terminalId();
    run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
    run([&] { page.setFont(QStringLiteral("Courier New"), 10); });
    double y = 18;
    const QList<double> columns = sideBySide ? QList<double>{5, 100} : QList<double>{5};
    // Advances y before printing, so with the start at 18 and a step of 4 the first line lands at
    // 22. The same text goes into every column.
    const auto row = [&](double step, const QString& text) {
        y += step;
        printCopiesOnRow(run, columns, y, text);
    };
    const QString charge = QStringLiteral("ADMIN BANK  :Rp. ")
                           + formatAmount(numericValue(receipt.bankChargeText), QStringLiteral("##,##0"));
    const QString total = QStringLiteral("TOTAL BAYAR :Rp. ") + formatAmount(exchange.amountToPay, QStringLiteral("##,##0"));
    const QString trace = traceLine(QString::number(exchange.traceNo), footer.terminalId, footer.footerDate, footer.footerTime);
    // Prints one copy downwards from the current y. With three totals lines and steps 4 and 6, the
    // lines are at 22, 26 and 30, the charge at 34, the total at 38, the trace at 44 and the cut
    // line at 50.
    const auto copy = [&](double chargeStep, double cutStep, int dashes) {
        for (int k = 1; k <= receipt.totalsLineCount; ++k) {
            if (k < MessageLineLimit)
                row(4, receipt.totalsLines[size_t(k)]);
            else
                y += 4; // a line beyond the list draws nothing; its step is taken
        }
        row(chargeStep, charge);
        row(4, total);
        run([&] { page.setFontSize(8); });
        row(6, trace);
        y += cutStep;
        // Printed once from the left edge instead of through row, so side-by-side copies share a
        // single cut line.
        run([&] { page.moveTo(5, y); });
        run([&] { page.printKeep(cutLine(dashes, dashes)); });
    };
    if (sideBySide) {
        // One call is enough here, because row already fills both columns.
        copy(4, 6, 52);
    } else {
        copy(5, 3, 18);
        // The first copy ended in size 8 for its trace and cut line, so the second needs size 10
        // again.
        run([&] { page.setFontSize(10); });
        y += 6;
        copy(5, 3, 18);
    }
    run.finish();
}
