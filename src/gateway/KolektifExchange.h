#pragma once

#include <QString>

// The members of one window's bill exchange (inquiry and payment of one customer) that its
// requests, answer reader and payment log fill and read. Each window that pays bills owns its own
// instance and passes it down. The customer is not kept here: each request, payment and receipt
// routine takes it as a parameter from the run that walks the customers.
struct KolektifExchange
{
    QString pin;               // the PIN typed for the "Bayar" run; "" before the first
    QString terminalId;        // registry TID, read at each call
    QString proxyName;
    QString proxyBypass;
    QString transportErrorCode; // characters 63 to 67 of the last failure description

    // Inquiry.
    qint32 responseCode = 99;
    QString responseMessage; // the code table's text for the accepted code
    QString referenceNo;     // answer ReferenceNo (the payment's replaces the inquiry's)
    QString responsePayee;
    QString responseTraceNo;
    double collectionFee = 0;
    QString answerText;   // answer Message; ResponseData once a failure is split for display
    QString responseText; // the lines joined with CR LF for the response window

    // Payment.
    QString paymentProductCode; // the product the payment was sent for
    qint16 paymentResponseCode = 99;
    QString paymentResultText;
    QString paymentPayee;
    QString paymentTraceNo;
    QString serialNo;
    QString receiptText; // answer Message: the receipt text of telephone and instalment bills
    QString bankName;
    // The identities (rowid) of the payment's own log and detail rows, kept from their inserts;
    // 0 when the row was not written. The payment's updates change these rows only.
    qint64 paymentLogRowId = 0;
    qint64 paymentDetailRowId = 0;

    // The last answer echoed neither the request's TraceNo nor its Payee: it is not this
    // customer's, nothing of it was taken, and the run ends.
    bool answerNotEchoed = false;
    // The gateway accepted the last payment but its "Sukses" could not be written: the run ends.
    bool paymentNotRecorded = false;
    // The terminal key is not usable: nothing was sent, and the run ends.
    bool keyRefused = false;
    // The last payment's call failed or left its outcome unknown: the run ends at it; the window
    // that runs it stays open.
    bool paymentEndsRun = false;
    // The last payment may have reached the gateway and no answer of its own told its outcome: its
    // row keeps its unknown outcome.
    bool paymentOutcomeUnknown = false;
};
