#pragma once

// The benchmarks' presentmentInquiry request and the bare libcurl POST it is measured against.

#include "GatewayCall.h"

#include <QByteArray>
#include <QDateTime>

#include <curl/curl.h>

#include <string>

// A collective inquiry's eleven members, already enciphered, to the loopback server on `port`.
inline GatewayCall benchInquiryCall(int port)
{
    GatewayCall call(QStringLiteral("presentmentInquiry"));
    call.setEndpoint(QStringLiteral("127.0.0.1"), QString::number(port));
    call.setProxy(QString(), QString());
    call.addText(QStringLiteral("ProcessingCode"), QStringLiteral("730000"));
    call.addText(QStringLiteral("TraceNo"), QStringLiteral("58"));
    call.addText(QStringLiteral("Version"), QStringLiteral("1.2.9"));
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

// One POST of the bytes on a new connection, the answer read and dropped; false when it failed.
inline bool bareCurlPost(const std::string& url, const QByteArray& body, size_t& received)
{
    const auto discard = [](char*, size_t size, size_t count, void* target) -> size_t {
        *static_cast<size_t*>(target) += size * count;
        return size * count;
    };
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, static_cast<size_t (*)(char*, size_t, size_t, void*)>(discard));
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    const bool ok = curl_easy_perform(curl) == CURLE_OK;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return ok;
}
