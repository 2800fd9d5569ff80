// A presentmentInquiry round trip through GatewayCall against a loopback HTTP server that answers a
// fixed body, next to a bare libcurl POST of the same request bytes to the same server. Both open a
// new connection per call, as the client does. Compare the two times (ratio, same run).

#include "gateway/GatewayCall.h"
#include "gateway/GatewayHttpPost.h"

#include <QDateTime>

#include "support/BenchInquiry.h"
#include "support/LoopbackGateway.h"

#include <benchmark/benchmark.h>

#include <string>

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

LoopbackServer& server()
{
    static LoopbackServer instance(kAnswerBody);
    return instance;
}

GatewayCall inquiryCall()
{
    return benchInquiryCall(server().port());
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
    runBarePosts(state, server().port(), body.constData(), static_cast<long>(body.size()));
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
