#pragma once

#include <QDateTime>
#include <QString>

// The current gateway transaction: what was asked and what came back. One instance for the whole
// run (GatewayExchange::instance()); every writer overwrites its field.
struct GatewayExchange
{
    QString productCode;           // "PLN", "TEL", ... of the product being worked on
    qint16 traceNo = 0;            // trace number of the current request, 1..9999 (0 at start)
    QDateTime transactionDateTime; // moment of the bill inquiry, to the second
    QString payee;                 // customer id of the payment, in clear
    QString inquiryAdditionalData; // answer member AdditionalData of the last bill inquiry
    QString responseData;          // answer member ResponseData of the last bill inquiry
    QString responseAmount;        // answer member Amount of the last bill inquiry or payment
    QString inquiryAmountCopy;     // the inquiry's Amount once more
    QString responseBillAmount;    // answer member BillAmount ("" when the answer has none)
    QString billTotal;             // bill amount as read (a number's text, or the answer's digits)
    qint32 adminFee = 0;           // bank fee per bill, rupiah
    double amountToPay = 0.0;      // total the customer pays, rupiah
    QString customerIdPrefix;      // first two characters of the customer id being reprinted
    QString productCaption;        // display name of a card-bill or instalment product being reprinted
    QString paymentAdditionalData; // prepaid electricity token record of the row being reprinted
    QString inquiryReference;      // a reference cut from the last inquiry answer (nothing reads it)

    static GatewayExchange& instance();
    static void reset();
};
