#pragma once

#include <QDateTime>
#include <QString>

// The main window's record of the current exchange of the top-up family (top-up, e-voucher token,
// status checks). The sales write it; the receipts read it and never change it.
struct TopupExchange
{
    QDateTime transactionTime; // request time of a sale, or the logged time of a checked row
    QString terminalId;
    QString destination;
    QString referenceNo; // the answer's ReferenceNo, or RefReferenceNo after a status check
    QString voucherSn;   // the answer's VoucherSN, or RefVoucherSN after a status check
    QString refStatus;
    QString refDestination; // the status check answer's RefDestination, when it names one
    QString tokenCode;
    QString tokenPass;
    QString tokenSn;
    QString cardNumber;
    QString cardName;

    static TopupExchange& instance();
    static void reset();
};
