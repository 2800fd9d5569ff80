#include "GatewayHttpPost.h"

#include "GatewayNetworkError.h"
#include "GatewayTransportFailure.h"

#include <QByteArrayView>
#include <QList>

#include <curl/curl.h>

#include <memory>

namespace {

struct CurlEasyDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlUrlDeleter
{
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

void ensureCurlInitialised()
{
    static const bool initialised = (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK);
    if (!initialised)
        throw GatewayTransportFailure(QStringLiteral("12004"), QStringLiteral("the HTTP client could not start"));
}

size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 500 Internal Server Error").
size_t readStatusLine(char* data, size_t size, size_t count, void* target)
{
    // Only the status line is looked at; the other header lines pass untouched.
    const QByteArrayView raw(data, static_cast<qsizetype>(size * count));
    if (!raw.trimmed().startsWith("HTTP/"))
        return size * count;
    const QByteArray line = raw.trimmed().toByteArray();
    const QList<QByteArray> parts = line.split(' ');
    *static_cast<QString*>(target) = parts.size() > 2 ? QString::fromLatin1(line.mid(parts[0].size() + parts[1].size() + 2)) : QString();
    return size * count;
}

// The network error numbers the operator's notices know: 12029 no connection (nothing left),
// 12002 time-out, 12030 the answer lost after the request left (the connection dropped or reset,
// the body cut short, an answer that is no HTTP).
QString networkCodeOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return GatewayNetworkError::connectionFailed;
    case CURLE_OPERATION_TIMEDOUT:
        return GatewayNetworkError::timedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("12007");
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("12005");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
        return GatewayNetworkError::answerLost;
    default:
        return QStringLiteral("12000");
    }
}

// The bypass list may be written with ";" between the hosts; the HTTP client wants ",".
QString curlBypassList(const QString& bypass)
{
    QString list = bypass;
    list.replace(QLatin1Char(';'), QLatin1Char(','));
    return list.simplified().remove(QLatin1Char(' '));
}

int checkedPort(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw GatewayTransportFailure(QStringLiteral("12006"), QStringLiteral("the gateway port \"%1\" is not a port number").arg(text));
    return port;
}

std::string buildUrl(const QString& host, int port, const QString& path)
{
    std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
    const std::string hostText = host.toStdString();
    const std::string portText = std::to_string(port);
    const std::string pathText = path.toStdString();
    if (!url || curl_url_set(url.get(), CURLUPART_SCHEME, "http", 0) != CURLUE_OK
        || curl_url_set(url.get(), CURLUPART_HOST, hostText.c_str(), 0) != CURLUE_OK
        || curl_url_set(url.get(), CURLUPART_PORT, portText.c_str(), 0) != CURLUE_OK
        || curl_url_set(url.get(), CURLUPART_PATH, pathText.c_str(), 0) != CURLUE_OK)
        throw GatewayTransportFailure(QStringLiteral("12005"), QStringLiteral("the gateway host \"%1\" is not a host name").arg(host));
    char* full = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &full, 0) != CURLUE_OK)
        throw GatewayTransportFailure(QStringLiteral("12005"), QStringLiteral("the gateway host \"%1\" is not a host name").arg(host));
    const std::string result(full);
    curl_free(full);
    return result;
}

} // namespace

GatewayHttpPost::Reply GatewayHttpPost::post(const QByteArray& body) const
{
    ensureCurlInitialised();
    const std::string url = buildUrl(host, checkedPort(port), path);
    std::unique_ptr<CURL, CurlEasyDeleter> curl(curl_easy_init());
    if (!curl)
        throw GatewayTransportFailure(QStringLiteral("12004"), QStringLiteral("the HTTP client could not start"));

    Reply reply;
    std::unique_ptr<curl_slist, CurlListDeleter> headers(curl_slist_append(nullptr, "Content-Type: text/xml"));
    headers.reset(curl_slist_append(headers.release(), "Expect:"));
    const std::string proxy = proxyServer.trimmed().toStdString();
    const std::string bypass = curlBypassList(proxyBypass).toStdString();
    char errorText[CURL_ERROR_SIZE] = {0};

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    // An empty proxy text means no proxy, whatever the environment says.
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, bypass.c_str());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connectMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
        static_cast<long>(timeouts.connectMs) + timeouts.sendMs + timeouts.receiveMs);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, readStatusLine);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &reply.statusText);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        const QString detail = errorText[0] ? QString::fromLocal8Bit(errorText) : QString::fromLatin1(curl_easy_strerror(result));
        throw GatewayTransportFailure(networkCodeOf(result), detail);
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    reply.statusCode = static_cast<int>(status);
    return reply;
}
