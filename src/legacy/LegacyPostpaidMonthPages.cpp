/*
 * Prints the current postpaid payment as one page per paid month. The bill count is checked first;
 * then each month's values are built from the gateway's shared records and drawn on their own page
 * of a single document. Building them also writes the trace fields, month and arrears into the
 * legacy record, which therefore ends up describing the last month printed.
 */
#include "legacy/LegacyPostpaidMonthPages.h"

#include "platform/BusyPointer.h"
#include "layouts/CopyTexts.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "core/KavraError.h"
#include "receipts/LayoutSteps.h"
#include "legacy/LegacyReceiptRecord.h"
#include "legacy/LegacyReprintLayouts.h"
#include "gateway/PlnPostpaidBill.h"
#include "receipts/PostpaidReceiptLayout.h"
#include "receipts/ReceiptPrintCheck.h"
#include "receipts/ReceiptTexts.h"
#include "core/TextNumbers.h"

#include <cmath>

namespace {

QString grouped(double value)
{
    return formatNumber(value, QStringLiteral("##,##0"));
}

// The values of paid month `month` (1 to 4); fills the record's trace fields, month and arrears.
PostpaidReceiptValues monthValues(int month, LegacyReceiptRecord& record)
{
    // The month arrays are read at `month` itself, so the first paid month stands at index 1, not
    // 0.
    const PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const GatewayExchange& exchange = GatewayExchange::instance();
    const GatewayMessageLines& lines = GatewayMessageLines::instance();
    record.footerDate = formatReceiptDate(exchange.transactionDateTime, QStringLiteral("dd-mmm-yyyy"));
    record.footerTime = formatReceiptDate(exchange.transactionDateTime, QStringLiteral("hh:mm:ss"));
    record.terminalId = registryTerminalId();
    // The period's digits are cut by place, counting from one: 202403 gives month code "03" here
    // and the year "24" that billMonth puts after the month's name.
    const QString period = QString::number(bill.billPeriod[month]);
    record.monthCode = midText(period, 5, 2);
    record.monthName = indonesianMonthAbbreviation(record.monthCode.toInt());
    // Each page counts its own month as paid: with 5 months outstanding the first page shows 4,
    // the second 3.
    const int arrears = bill.outstandingMonths - month;
    record.arrearsMonths = QString::number(arrears);

    PostpaidReceiptValues values;
    values.heading = lines.messageLines[0];
    values.customerId = exchange.payee;
    // An answer without line values leaves the name empty instead of reading past the list.
    values.customerName = lines.lineValues.isEmpty() ? QString() : lines.lineValues[0].trimmed();
    values.tariffPower = bill.tariffPower;
    values.bill = grouped(bill.monthTotal[month]);
    values.billMonth = record.monthName + midText(period, 3, 2);
    values.meter = bill.meterFrom[month] + QStringLiteral("-") + bill.meterTo[month];
    values.nonSubsidy = grouped(bill.monthNonSubsidy[month]);
    values.padding = postpaidPadding(PostpaidPaddingTable::OlderPage, bill.monthTotal[month], QString());
    values.adminFee = grouped(exchange.adminFee);
    // The admin fee is added in full to every month: pages of 100000 and 120000 with a fee of 2500
    // total 102500 and 122500.
    values.total = grouped(bill.monthTotal[month] + exchange.adminFee);
    values.arrears = arrears;
    values.serviceInfo = bill.serviceInfo;
    values.traceNo = QString::number(exchange.traceNo);
    values.terminalId = record.terminalId;
    values.date = record.footerDate;
    values.time = record.footerTime;
    return values;
}

void printMonthPages(LegacyReceiptRecord& record)
{
    // Kept as a double so that a fractional count is refused rather than cut: 2.5 would otherwise
    // print two months. The upper limit also keeps the loop within the months the bill can hold.
    const double count = PlnPostpaidBill::instance().billCount;
    if (count < 1 || count > PlnPostpaidBill::maxMonths || count != std::floor(count)) {
        reportReceiptNotPrinted(KavraError(9, QStringLiteral("Jumlah bulan tagihan %1 di luar 1 sampai 4").arg(count),
                                           QStringLiteral("printStrukPLNBayar")),
                                QStringLiteral("printStrukPLNBayar"));
        return;
    }
    // Taken after the count check, so a refused payment is reported without the busy pointer.
    BusyPointer::Guard busy;
    PageLayoutSteps run;
    PageSurface& page = run.page();
    run([&] { record.pageSetup.setNarrowPage(); });
    for (int month = 1; month <= int(count); ++month) {
        // New for each month, so if building the values fails the page does not repeat the
        // previous month's amounts.
        PostpaidReceiptValues values;
        run([&] { values = monthValues(month, record); });
        // The break comes before the second and later months, which leaves no empty page after the
        // last one.
        if (month > 1)
            run([&] { page.newPage(); });
        run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
        drawPostpaidPage(run, postpaidPageStackedPerMonth(), values);
    }
}

} // namespace

void printStrukPLNBayar(LegacyReceiptRecord& record)
{
    // Wraps the whole run, so one check covers all the month pages.
    ReceiptPrintCheck check;
    printMonthPages(record);
    check.reportIfNotPrinted(QStringLiteral("printStrukPLNBayar"));
}
