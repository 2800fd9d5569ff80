// A presentmentInquiry round trip through GatewayCall against a loopback HTTP server that answers a
// fixed body, next to a bare libcurl POST of the same request bytes to the same server. Both open a
// new connection per call, as the client does. Compare the two times (ratio, same run).

#include "GatewayCall.h"
#include "GatewayHttpPost.h"

#include <QDateTime>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

const std::string kAnswerBody =
    "<?xml version='1.0'?>\n<methodResponse><params><param><value><struct>"
    "<member><name>ResponseCode</name><value><int>0</int></value></member>"
    "<member><name>TraceNo</name><value><string>58</string></value></member>"
    "<member><name>ReferenceNo</name><value><string>000000100001</string></value></member>"
    "<member><name>Payee</name><value><string>512345678901</string></value></member>"
    "<member><name>AdditionalData</name><value><string>" + std::string(284, '0') + "</string></value></member>"
    "<member><name>ResponseData</name><value><string>00NAMA : BUDI|TARIF/DAYA : R1/900|BL/TH : 202605|"
    "STAND METER : 00012000-00012150|ADMIN BANK : Rp.  2500|</string></value></member>"
    "<member><name>Collection</name><value><double>2500</double></value></member>"
    "</struct></value></param></params></methodResponse>\n";

// A minimal HTTP/1.1 server on 127.0.0.1: reads one request, answers the fixed body, closes.
class LoopbackServer
{
public:
    LoopbackServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 64);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: "
            + std::to_string(kAnswerBody.size()) + "\r\n\r\n" + kAnswerBody;
        m_thread = std::thread([this] { serve(); });
    }

    ~LoopbackServer()
    {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }

    int port() const { return m_port; }

private:
    void serve()
    {
        while (!m_stop) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            readRequest(client);
            ::send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    static void readRequest(int client)
    {
        std::string request;
        char buffer[8192];
        size_t bodyLength = std::string::npos;
        size_t headerEnd = std::string::npos;
        while (true) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<size_t>(got));
            if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                const size_t at = request.find("Content-Length:");
                bodyLength = at == std::string::npos ? 0 : std::stoul(request.substr(at + 15));
            }
            if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + bodyLength)
                return;
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::string m_reply;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

LoopbackServer& server()
{
    static LoopbackServer instance;
    return instance;
}

GatewayCall inquiryCall()
{
    GatewayCall call(QStringLiteral("presentmentInquiry"));
    call.setEndpoint(QStringLiteral("127.0.0.1"), QString::number(server().port()));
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

size_t discard(char*, size_t size, size_t count, void* target)
{
    *static_cast<size_t*>(target) += size * count;
    return size * count;
}

void BM_GatewayCallInquiryRoundTrip(benchmark::State& state)
{
    for (auto _ : state) {
        // Built per call like the client does: request struct, XML, POST, parse, members.
        const GatewayAnswer answer = inquiryCall().submit();
        if (!answer.hasStruct())
            state.SkipWithError("no struct answer");
        benchmark::DoNotOptimize(answer.members.size());
    }
}

void BM_BareCurlPostOfTheSameBytes(benchmark::State& state)
{
    const QByteArray body = inquiryCall().requestXml();
    const std::string url = "http://127.0.0.1:" + std::to_string(server().port()) + "/connector/pcgateway";
    for (auto _ : state) {
        CURL* curl = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
        headers = curl_slist_append(headers, "Expect:");
        size_t received = 0;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
        if (curl_easy_perform(curl) != CURLE_OK)
            state.SkipWithError("POST failed");
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        benchmark::DoNotOptimize(received);
    }
}

} // namespace

// The parts of the round trip on their own: building the request XML, judging the answer, the POST.
namespace {

void BM_RequestXmlOnly(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(inquiryCall().requestXml().size());
}

void BM_JudgeOnly(benchmark::State& state)
{
    const QByteArray body = QByteArray::fromStdString(kAnswerBody);
    for (auto _ : state)
        benchmark::DoNotOptimize(GatewayCall::judge(200, QString(), body).members.size());
}

void BM_HttpPostOnly(benchmark::State& state)
{
    const QByteArray body = inquiryCall().requestXml();
    GatewayHttpPost post;
    post.host = QStringLiteral("127.0.0.1");
    post.port = QString::number(server().port());
    post.path = GatewayCall::path;
    for (auto _ : state)
        benchmark::DoNotOptimize(post.post(body).body.size());
}
} // namespace

BENCHMARK(BM_BareCurlPostOfTheSameBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GatewayCallInquiryRoundTrip)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_RequestXmlOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JudgeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HttpPostOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
