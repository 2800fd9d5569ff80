/*
 * Gathers the values of a postpaid electricity receipt from the shared bill, the gateway exchange
 * and the message lines, and prints one line-printer receipt for each month billed. The month
 * count sets the loop, the value routine fills a record for one month, and the print routine adds
 * date, time and outlet name before handing the record to the layout.
 */
#include "layouts/PostpaidFirstPrints.h"

#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "gateway/GatewayRequest.h"
#include "gateway/PlnPostpaidBill.h"
#include "receipts/ReceiptFooter.h"
#include "receipts/ReceiptTexts.h"
#include "core/Settings.h"

namespace {

QString amountText(double value)
{
    return formatAmount(value, QStringLiteral("##,##0"));
}

} // namespace

int postpaidMonthsOnReceipt()
{
    // The count is a double and is cut to a whole number, so 2.9 gives 2 and anything below 1
    // gives 0. The upper cap limits the month numbers that later index the bill's tables.
    const double count = PlnPostpaidBill::instance().billCount;
    return count < 1 ? 0 : qMin(PlnPostpaidBill::maxMonths, int(count));
}

PostpaidReceiptValues postpaidFirstPrintValues(int month, PostpaidPaddingTable padding, const QString& serialNo)
{
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const GatewayExchange& exchange = GatewayExchange::instance();
    const GatewayMessageLines& lines = GatewayMessageLines::instance();
    // The result is stored in the shared bill and passed in again on the next call, so a call
    // changes state and the order of the months can matter.
    bill.adminPadding = postpaidPadding(padding, bill.monthTotal[size_t(month)], bill.adminPadding);

    PostpaidReceiptValues values;
    values.customerId = exchange.payee;
    values.customerName = lines.lineValues.isEmpty() ? QString() : lines.lineValues[0].trimmed();
    values.heading = lines.messageLines[0];
    values.tariffPower = bill.tariffPower;
    values.billMonth = postpaidBillMonth(bill.billPeriod[size_t(month)]);
    values.meter = bill.meterFrom[size_t(month)] + QLatin1Char('-') + bill.meterTo[size_t(month)];
    values.nonSubsidy = amountText(bill.monthNonSubsidy[size_t(month)]);
    values.bill = amountText(bill.monthTotal[size_t(month)]);
    values.reference = serialNo;
    values.padding = bill.adminPadding;
    values.adminFee = amountText(exchange.adminFee);
    // Added from the numbers, not the formatted texts, and the full fee goes on every month:
    // 150000 + 2500 = 152500.
    values.total = amountText(bill.monthTotal[size_t(month)] + exchange.adminFee);
    // Months still open after this one: with 5 outstanding, month 1 shows 4 and month 2 shows 3.
    values.arrears = bill.outstandingMonths - month;
    values.infoText = plnInfoText();
    values.webAddress = postpaidWebAddress();
    values.serviceInfo = bill.serviceInfo;
    values.traceNo = QString::number(exchange.traceNo);
    values.terminalId = GatewayRequest::terminalId();
    return values;
}

void printPostpaidLptMonths(ReceiptFooter& footer, const PostpaidLptLayout& layout, const QString& serialNo)
{
    const QDateTime& moment = GatewayExchange::instance().transactionDateTime;
    for (int month = 1; month <= postpaidMonthsOnReceipt(); ++month) {
        LinePrinterSteps run;
        PostpaidReceiptValues values = postpaidFirstPrintValues(month, PostpaidPaddingTable::LinePrinter, serialNo);
        // Uses the transaction's moment, not the clock, and writes it to the caller's footer too,
        // where it stays after printing.
        values.date = footer.footerDate = formatReceiptDate(moment, QStringLiteral("dd-mm-yyyy"));
        values.time = footer.footerTime = formatReceiptDate(moment, QStringLiteral("hh:mm:ss"));
        footer.terminalId = values.terminalId;
        run([&] { readProfile(footer.outletName, footer.outletAddress); });
        // Has to follow the profile step, which fills the footer's outlet name.
        values.outletName = footer.outletName;
        run([&] { run.writer().open(); });
        writePostpaidLptRecords(run, layout, values);
    }
}
