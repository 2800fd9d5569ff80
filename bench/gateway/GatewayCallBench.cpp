// A presentmentInquiry round trip through GatewayCall against a loopback HTTP server that answers a
// fixed body, next to a bare libcurl POST of the same request bytes to the same server. Both open a
// new connection per call, as the client does. The round trip as the client makes it (its exchange
// on a worker thread while the calling thread waits in an event loop) gives its ratios to a bare
// POST made the same way: a kept std::thread runs it and quits a QEventLoop the calling thread
// waits in. The round trip made in place gives its ratios to the bare POST on the calling thread.
// "ratio" is of the wall times, "ratio_cpu" of the whole process's CPU times (the loopback
// server's thread is in all of them).

#include "support/QtBenchMain.h"
#include "gateway/GatewayCall.h"
#include "gateway/GatewayHttpPost.h"
#include "platform/BackgroundWait.h"

#include <QApplication>
#include <QDateTime>

#include "BenchTiming.h"
#include "support/BenchInquiry.h"
#include "support/BareWorker.h"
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

void BM_BareCurlPostOnAWorkerThread(benchmark::State& state)
{
    const QByteArray body = inquiryCall().requestXml();
    const std::string url = "http://127.0.0.1:" + std::to_string(server().port()) + "/connector/pcgateway";
    bench::BareWorker worker;
    bench::timed(state, "round trip", true, [&] {
        size_t received = 0;
        bool sent = false;
        worker.runWaitingInEventLoop([&] { sent = bareCurlPost(url, body.constData(), static_cast<long>(body.size()), received); });
        if (!sent)
            state.SkipWithError("POST failed");
        benchmark::DoNotOptimize(received);
    });
}

void BM_GatewayCallInquiryRoundTrip(benchmark::State& state)
{
    bench::timed(state, "round trip", false, [&] {
        // Built per call like the client does: request struct, XML, POST, parse, members.
        const GatewayAnswer answer = inquiryCall().submit();
        if (!answer.hasStruct())
            state.SkipWithError("no struct answer");
        benchmark::DoNotOptimize(answer.members.size());
    });
}

// The same round trip with the exchange run in place, on the timing thread, as the floor's POST:
// the call's own work without the hand-over to the worker thread and back.
void BM_GatewayCallRoundTripInPlace(benchmark::State& state)
{
    bench::timed(state, "round trip in place", false, [&] {
        const GatewayCall call = inquiryCall();
        GatewayHttpPost post;
        post.host = QStringLiteral("127.0.0.1");
        post.port = QString::number(server().port());
        post.path = GatewayCall::path;
        post.timeouts = GatewayTimeouts::defaults();
        const GatewayHttpPost::Reply reply = post.post(call.requestXml());
        const GatewayAnswer answer = GatewayCall::judge(reply.statusCode, reply.statusText, reply.body);
        if (!answer.hasStruct())
            state.SkipWithError("no struct answer");
        benchmark::DoNotOptimize(answer.members.size());
    });
}

void BM_BareCurlPostOfTheSameBytes(benchmark::State& state)
{
    const QByteArray body = inquiryCall().requestXml();
    const std::string url = "http://127.0.0.1:" + std::to_string(server().port()) + "/connector/pcgateway";
    bench::timed(state, "round trip in place", true, [&] {
        size_t received = 0;
        if (!bareCurlPost(url, body.constData(), static_cast<long>(body.size()), received))
            state.SkipWithError("POST failed");
        benchmark::DoNotOptimize(received);
    });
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

// The hand-over alone: an empty job run on the worker thread while the window thread waits.
void BM_WorkerHandOverOnly(benchmark::State& state)
{
    int runs = 0;
    for (auto _ : state)
        BackgroundWait::run([&runs] { ++runs; });
    benchmark::DoNotOptimize(runs);
}
} // namespace

BENCHMARK(BM_BareCurlPostOnAWorkerThread)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_GatewayCallInquiryRoundTrip)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_BareCurlPostOfTheSameBytes)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_GatewayCallRoundTripInPlace)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK(BM_RequestXmlOnly)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_JudgeOnly)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_HttpPostOnly)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_WorkerHandOverOnly)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The program's application object: a call waits on the window thread while its exchange runs on
// the kept worker thread, as in the client.
int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
