#include "gateway/GatewayHttpPost.h"

#include "gateway/GatewayNetworkError.h"
#include "gateway/GatewayTransportFailure.h"

#include <QByteArrayView>
#include <QList>

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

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

std::string parsedUrl(const QString& host, int port, const QString& path)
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

std::string buildUrl(const QString& host, int port, const QString& path)
{
    // The endpoint's URL, kept: building it through the URL parser costs as much as a tenth of the
    // exchange on a loopback connection, and the endpoint seldom changes. A failed build is never
    // kept, so a bad host is refused at every call.
    struct KeptUrl
    {
        QString host;
        int port = 0;
        QString path;
        std::string url;
    };
    static std::mutex mutex;
    static KeptUrl& kept = *new KeptUrl; // never destroyed: a call may still run while the program ends
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!kept.url.empty() && kept.port == port && kept.host == host && kept.path == path)
            return kept.url;
    }
    std::string url = parsedUrl(host, port, path);
    const std::lock_guard<std::mutex> lock(mutex);
    kept = KeptUrl{host, port, path, url};
    return url;
}

// The limits of an exchange once its connection is made (the HTTP client bounds the connecting
// itself): the request may take as long as it keeps leaving, no pause longer than the send
// time-out; the answer as long as it keeps arriving, no wait for its next byte (its first one
// included) longer than the receive time-out.
class ExchangeWatch
{
public:
    ExchangeWatch(CURL* handle, const GatewayTimeouts& timeouts, curl_off_t requestSize)
        : m_handle(handle)
        , m_sendLimit(timeouts.sendMs)
        , m_receiveLimit(timeouts.receiveMs)
        , m_requestSize(requestSize)
    {
    }

    void connected()
    {
        m_connected = true;
        m_lastProgress = Clock::now();
    }

    // true ends the exchange as timed out.
    bool overdue(curl_off_t sent, curl_off_t bodyReceived)
    {
        if (!m_connected)
            return false;
        curl_off_t headerBytes = 0;
        curl_easy_getinfo(m_handle, CURLINFO_HEADER_SIZE, &headerBytes);
        const curl_off_t received = bodyReceived + headerBytes;
        if (sent != m_sent || received != m_received) {
            m_sent = sent;
            m_received = received;
            m_lastProgress = Clock::now();
            return false;
        }
        const std::chrono::milliseconds limit(wasSending() ? m_sendLimit : m_receiveLimit);
        m_timedOut = Clock::now() - m_lastProgress > limit;
        return m_timedOut;
    }

    bool timedOut() const { return m_timedOut; }
    // Still sending the request: not all of it left and no byte of the answer came.
    bool wasSending() const { return m_sent < m_requestSize && m_received == 0; }

    static int onConnected(void* watch, char*, char*, int, int)
    {
        static_cast<ExchangeWatch*>(watch)->connected();
        return CURL_PREREQFUNC_OK;
    }
    static int onProgress(void* watch, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent)
    {
        return static_cast<ExchangeWatch*>(watch)->overdue(sent, received) ? 1 : 0;
    }

private:
    using Clock = std::chrono::steady_clock;

    CURL* m_handle;
    int m_sendLimit;
    int m_receiveLimit;
    curl_off_t m_requestSize;
    bool m_connected = false;
    bool m_timedOut = false;
    curl_off_t m_sent = 0;
    curl_off_t m_received = 0;
    Clock::time_point m_lastProgress;
};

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
    // Each time-out bounds its own phase; none is a limit on the whole exchange.
    ExchangeWatch watch(handle, timeouts, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connectMs));
    curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &ExchangeWatch::onConnected);
    curl_easy_setopt(handle, CURLOPT_PREREQDATA, &watch);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &ExchangeWatch::onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &watch);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, readStatusLine);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &reply.statusText);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_ABORTED_BY_CALLBACK && watch.timedOut())
        throw GatewayTransportFailure(GatewayNetworkError::timedOut,
            watch.wasSending() ? QStringLiteral("the request stopped leaving for longer than the send time-out")
                               : QStringLiteral("no byte of the answer arrived within the receive time-out"));
    if (result != CURLE_OK) {
        const QString detail = errorText[0] ? QString::fromLocal8Bit(errorText) : QString::fromLatin1(curl_easy_strerror(result));
        throw GatewayTransportFailure(networkCodeOf(result), detail);
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    reply.statusCode = static_cast<int>(status);
    return reply;
}
