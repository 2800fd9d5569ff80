/*
 * Builds one request object with fixed member values, so that calls differ only in the port passed
 * in. The endpoint and proxy are set first, then the members are added one at a time, and the
 * finished call is returned by value for the caller to use.
 */
#pragma once

// The benchmarks' presentmentInquiry request.

#include "gateway/GatewayCall.h"

#include <QByteArray>
#include <QDateTime>

// A collective inquiry's eleven members, already enciphered, to the loopback server on `port`.
inline GatewayCall benchInquiryCall(int port)
{
    GatewayCall call(QStringLiteral("presentmentInquiry"));
    call.setEndpoint(QStringLiteral("127.0.0.1"), QString::number(port));
    call.setProxy(QString(), QString());
    call.addText(QStringLiteral("ProcessingCode"), QStringLiteral("730000"));
    call.addText(QStringLiteral("TraceNo"), QStringLiteral("58"));
    call.addText(QStringLiteral("Version"), QStringLiteral("1.2.9"));
    // A set time instead of the current one keeps this member the same from run to run.
    call.addDateTime(QStringLiteral("TransactionDateTime"), QDateTime(QDate(2026, 5, 4), QTime(9, 8, 7)));
    call.addText(QStringLiteral("ProductCode"), QStringLiteral("PLN"));
    call.addText(QStringLiteral("Payee"), QStringLiteral("5DB9E40CC0C36643372F855B63B5396C"));
    call.addText(QStringLiteral("PIN"), QStringLiteral("FD4590C8E4BB88CC"));
    call.addText(QStringLiteral("MerchantType"), QStringLiteral("6012"));
    call.addText(QStringLiteral("TerminalID"), QStringLiteral("12345678"));
    call.addText(QStringLiteral("MerchantID"), QStringLiteral("6012"));
    call.addText(QStringLiteral("MACAddress"), QStringLiteral("00-1A-2B-3C-4D-5E"));
    return call;
}
