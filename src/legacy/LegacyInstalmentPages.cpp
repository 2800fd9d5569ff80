/*
 * Prints the card-bill page in two ways. The reprint passes the legacy record alone, while the
 * current payment also passes a CardBillPayment gathered from the gateway's shared records.
 * GatewayExchange's product code selects which bill record is read, and that choice also sets the
 * exchange's product caption. In both ways the record must be filled beforehand, since ownerOf
 * hands its trace and bill members to the page.
 */
#include "legacy/LegacyInstalmentPages.h"

#include "translog/CardBillCopyPage.h"
#include "core/GatewayExchange.h"
#include "gateway/InstalmentBill.h"
#include "legacy/LegacyReceiptRecord.h"
#include "receipts/ReceiptPrintCheck.h"
#include "gateway/TelkomBill.h"
#include "core/TextNumbers.h"

namespace {

CardBillPageOwner ownerOf(LegacyReceiptRecord& record)
{
    // Given by position, so the order has to follow CardBillPageOwner's members.
    return {record.pageSetup,   record.footerDate, record.footerTime, record.terminalId, record.logId,
            record.trxDateTime, record.referenceNo, record.customerId, record.voucherSn,  record.billAmount};
}

QString wholeNumberText(const QString& text)
{
    // Passing through a whole number removes leading zeros and cuts any fraction: "0021" becomes
    // "21".
    return QString::number(qint64(numericValue(text)));
}

QString grouped(double value)
{
    return formatNumber(value, QStringLiteral("##,##0"));
}

// "0", the area code and the subscriber number of a telephone payee, each without leading zeros.
QString printedTelephonePayee(const QString& payee)
{
    // Characters 1 to 4 are the area code and the next nine the number: "0021005551234" gives "0",
    // "21" and "5551234", printed as "0215551234".
    return QStringLiteral("0") + wholeNumberText(midText(payee, 1, 4)) + wholeNumberText(midText(payee, 5, 9));
}

CardBillPayment currentPayment()
{
    // The exchange is held by a changeable reference because the caption is written into it; the
    // printed payee goes into the local payment, leaving the exchange's own untouched.
    GatewayExchange& exchange = GatewayExchange::instance();
    CardBillPayment payment;
    payment.payee = exchange.payee;
    payment.traceNo = QString::number(exchange.traceNo);
    const QString code = exchange.productCode;
    qint64 billCount = 0;
    if (code == QLatin1String("TEL") || code == QLatin1String("DEV")) {
        const TelkomBill& bill = TelkomBill::instance();
        payment.telephone = true;
        payment.payee = printedTelephonePayee(exchange.payee);
        exchange.productCaption = QStringLiteral("TELKOM");
        billCount = bill.telkomBillCount;
        payment.approval = bill.telkomPeriods[1];
        payment.customerName = bill.telkomCustomerName;
        payment.npwp = bill.telkomNpwp;
        // The record holds three bills: later rows print their labels only.
        for (qint64 i = 1; i <= billCount; ++i)
            payment.bills.append(i <= 3 ? CardBillPayment::Bill{grouped(bill.telkomAmounts[i]),
                                                                 midText(bill.telkomPeriods[i], 2, 2)}
                                        : CardBillPayment::Bill{});
    } else if (code == QLatin1String("WOM")) {
        const InstalmentBill& bill = InstalmentBill::instance();
        exchange.productCaption = QStringLiteral("Cicilan Kendaraan-WOM FINANCE");
        billCount = bill.instalmentBillCount;
        payment.approval = bill.instalmentApprovalNo;
        payment.customerName = bill.instalmentCustomerName;
        for (qint64 i = 1; i <= billCount; ++i)
            payment.bills.append({grouped(numericValue(exchange.billTotal)), QString()});
    } else {
        // Another product code comes back with just payee and trace number, without bills or
        // totals, and leaves the caption as it was.
        return payment;
    }
    // The fee is charged once per bill: 2 bills at a fee of 2500 with a bill total of 150000 give
    // 5000 and 155000. A fraction in the bill total is cut before adding.
    payment.feeTotal = billCount * exchange.adminFee;
    payment.paymentTotal = payment.feeTotal + qint64(numericValue(exchange.billTotal));
    return payment;
}

} // namespace

void printStrukCicilanKTA(LegacyReceiptRecord& record)
{
    printCardBillPage(ownerOf(record));
}

void printStrukTelkomWOM(LegacyReceiptRecord& record)
{
    // Made before the page and asked after it, so that a printer failure in between is reported.
    ReceiptPrintCheck check;
    const CardBillPayment payment = currentPayment();
    printCardBillPage(ownerOf(record), &payment);
    check.reportIfNotPrinted(QStringLiteral("printStrukTelkomWOM"));
}
