// The collective window's answer parsers: a successful inquiry's bill cut into the shared records,
// shown in the inquiry response window, and the values the loops write into the customer's row.

#include "collective/frmData.h"

#include "platform/Clock.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "gateway/PlnInquiryAnswer.h"
#include "gateway/PlnPostpaidBill.h"
#include "gateway/TelInstalmentInquiry.h"
#include "core/TextNumbers.h"
#include "windows/frmResponseInquiry.h"

// Turns an inquiry answer into the amounts a payment needs, a text for the response window and the
// values of the customer's row. There is one path for electricity bills and one for the instalment
// products; each starts by clearing what an earlier customer left. Results go to the shared
// gateway exchange and to the window's own records. The payment later reads amountToPay from that
// exchange, so the parser must have run for the same customer first.
void frmData::clearKolektifPlnBill()
{
    PlnPostpaidBill::instance().clearBill();
    kolektifInquiryRow.periodList.clear();
    kolektifBillTotal.clear();
}

void frmData::parsePlnInquiryKolektif()
{
    clearKolektifPlnBill();
    GatewayExchange& exchange = GatewayExchange::instance();
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const PlnInquiryAnswer::Cut cut = PlnInquiryAnswer::cutAdditionalData(exchange.inquiryAdditionalData);
    kolektifInquiryRow.periodList = cut.periodList;
    if (exchange.inquiryAdditionalData.isEmpty()) {
        // An answer without its bill leaves no amount of an earlier customer to be recorded or paid.
        exchange.billTotal.clear();
        exchange.adminFee = 0;
        exchange.amountToPay = 0;
        return;
    }

    // Copied before the clear because the split still needs it; afterwards the exchange no longer
    // holds the raw answer.
    const QString responseData = exchange.responseData;
    exchange.responseData.clear();
    GatewayMessageLines& lines = GatewayMessageLines::instance();
    lines.split(responseData, LineSplit::postpaidElectricity);

    const double feeTotal = PlnInquiryAnswer::feeTotalOf(lines.lineValues.value(4));
    exchange.adminFee = PlnInquiryAnswer::feePerBill(feeTotal, bill.billCount);
    // Format 'f' with 0 decimals writes all digits; the default format would turn 1500000 into
    // "1.5e+06".
    kolektifBillTotal = QString::number(cut.billTotal, 'f', 0);
    exchange.billTotal = kolektifBillTotal;
    // The exchange keeps the fee of one bill, while totals need the fee of all: 3 bills at 2,500
    // make 7,500, and a bill total of 300,000 then gives 307,500 to pay.
    const double feeOfAllBills = bill.billCount * exchange.adminFee;
    exchange.amountToPay = cut.billTotal + feeOfAllBills;
    bill.adminPadding = PlnInquiryAnswer::adminPadding(cut.billTotal, feeOfAllBills);

    PlnInquiryAnswer::InquiryTextValues text;
    text.firstLine = lines.messageLines[0];
    text.now = formatDateTime(Clock::currentDateTime(), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    text.traceNo = exchange.traceNo;
    text.payee = kolektifExchange.responsePayee;
    text.name = lines.cleanValue(0);
    text.periodList = cut.periodList;
    text.billTotal = cut.billTotal;
    text.adminPadding = bill.adminPadding;
    text.feeTotal = feeOfAllBills;
    text.amountToPay = exchange.amountToPay;
    kolektifExchange.responseText = PlnInquiryAnswer::inquiryText(text);
    frmResponseInquiry::showInquiry(kolektifExchange.responseText, noticeOwner());

    // The padding was meant for the inquiry text alone; a receipt works out its own.
    bill.adminPadding.clear();
    kolektifInquiryRow.rowName = lines.cleanValue(0);
    kolektifInquiryRow.rowPeriod = lines.cleanValue(2).trimmed();
    kolektifInquiryRow.rowStandMeter = lines.cleanValue(3).trimmed();
    // The row's total includes the fee, and the fee is also given on its own below.
    kolektifInquiryRow.rowTotal = roundToInt32(exchange.amountToPay);
    kolektifInquiryRow.rowPenalty = roundToInt32(bill.penaltySum());
    kolektifInquiryRow.rowAdmin = roundToInt32(feeOfAllBills);
}

void frmData::clearKolektifTelWomInquiry()
{
    TelInstalmentInquiry::reset();
    kolektifExchange.responseText.clear();
    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.adminFee = 0;
    exchange.billTotal = QStringLiteral("0");
    exchange.amountToPay = 0;
}

void frmData::parseTelWomInquiryKolektif()
{
    clearKolektifTelWomInquiry();
    // Must follow the clear, which sets the amounts to 0, and precede the row values, which read
    // amountToPay.
    takeTelInstalmentInquiry(kolektifExchange.collectionFee);
    const GatewayExchange& exchange = GatewayExchange::instance();

    kolektifExchange.answerText = exchange.responseData;
    kolektifExchange.responseText = GatewayMessageLines::instance().split(exchange.responseData, LineSplit::display);
    // Only the window's text loses its first two characters; the stored responseText keeps them.
    frmResponseInquiry::showInquiry(kolektifExchange.responseText.mid(2), noticeOwner());

    PlnPostpaidBill::instance().adminPadding.clear();
    kolektifInquiryRow.rowTotal = roundToInt32(exchange.amountToPay);
    kolektifInquiryRow.rowPenalty = 0;
    // Taken from the collection fee, the same value handed to the inquiry above, and not from the
    // exchange's adminFee.
    kolektifInquiryRow.rowAdmin = roundToInt32(kolektifExchange.collectionFee);
    // These answers carry no bill period: the row gets none rather than an earlier customer's.
    kolektifInquiryRow.rowPeriod.clear();
}
