#pragma once

#include <QList>
#include <QString>

class PageSetup;

// The copy of a logged card-bill, vehicle-instalment or unsecured-loan payment: one page, two
// copies side by side ("(Copy Struk)"), read from the tblTransactionLog row that the driver left
// current on the shared result set and the caption in GatewayExchange::productCaption. The row's
// fields are emptied before they are read, so a row that cannot be read prints its values empty.
void printCardBillReceiptCopyPage();

// Who owns the page's set-up and the fields the log row is read into.
struct CardBillPageOwner
{
    PageSetup& pageSetup;
    QString& footerDate;
    QString& footerTime;
    QString& terminalId;
    QString& logId;
    QString& storedDateTime;
    QString& referenceNo;
    QString& customerId;
    QString& voucherSn;
    QString& billAmount;
};

// The rows a page of the current payment adds: its customer, APPROVAL NO, NAMA, one TAGIHAN row
// per bill and its totals in place of the log row's (NPWP, BLN and ADMIN BANK only where
// `telephone`; the left copy's instalment amounts follow their separator).
struct CardBillPayment
{
    QString payee;
    QString receiptNumber;
    QString traceNo;
    bool telephone = false;
    QString npwp;
    QString approval;
    QString customerName;
    struct Bill
    {
        QString amount; // as printed
        QString month;  // telephone bills only
    };
    QList<Bill> bills;
    qint64 feeTotal = 0;
    qint64 paymentTotal = 0;
};

// The page with its owner; with `payment`, the page of that payment.
void printCardBillPage(const CardBillPageOwner& owner, const CardBillPayment* payment = nullptr);
