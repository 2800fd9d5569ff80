#include "platform/BackgroundWait.h"
#include "platform/BusyPointer.h"
#include "gateway/GatewayCall.h"
#include "gateway/GatewayTimeouts.h"
#include "gateway/GatewayTransportFailure.h"
#include "core/KavraError.h"
#include "support/GatewaySimulatorProcess.h"
#include "support/ProbeWindow.h"

#include <QTimer>

#include <QTcpServer>

#include <thread>

#include <gtest/gtest.h>

// A gateway call once blocked the window thread until the answer or the time-out: a gateway that
// did not answer froze every window, unpainted, for up to two minutes. The exchange now runs off
// the window thread; the caller still sees one call that returns its outcome.

namespace {

GatewayCall slowCall(GatewaySimulatorProcess& gateway)
{
    gateway.acceptRequestProblems(); // calls of two members, not whole requests
    gateway.script("presentmentInquiry", QJsonObject{{"kind", "catalogue"}, {"delay", 1.0}});
    GatewayCall call(QStringLiteral("presentmentInquiry"));
    call.setEndpoint(QStringLiteral("127.0.0.1"), gateway.portText());
    call.addText(QStringLiteral("ProcessingCode"), QStringLiteral("730000"));
    call.addText(QStringLiteral("TraceNo"), QStringLiteral("58"));
    return call;
}

} // namespace

TEST(GatewayCallWait, TheWindowsKeepPaintingUnderTheHourglassWhileTheGatewayIsSlow)
{
    GatewaySimulatorProcess gateway;
    const GatewayCall call = slowCall(gateway);
    ProbeWindow window;
    const int paintsBefore = window.paints;
    bool returned = false;
    int ticksDuringCall = 0;
    int paintsDuringCall = 0;
    bool busyDuringCall = false;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (returned)
            return;
        ++ticksDuringCall;
        busyDuringCall = BusyPointer::isBusy();
        paintsDuringCall = window.paints - paintsBefore;
        window.update();
    });
    tick.start();

    const GatewayAnswer answer = call.submit();
    returned = true;

    EXPECT_TRUE(answer.hasStruct()) << "the caller gets the answer of its one call";
    EXPECT_GT(ticksDuringCall, 3);
    EXPECT_GT(paintsDuringCall, 0);
    EXPECT_TRUE(busyDuringCall);
    EXPECT_FALSE(BusyPointer::isBusy());
}

// What a timer of the program or the operator does while the call waits: another call is refused
// and never sent; keys, clicks and the close box reach no window.
TEST(GatewayCallWait, NothingStartsAnotherCallOrReachesTheWindowsWhileTheCallWaits)
{
    GatewaySimulatorProcess gateway;
    const GatewayCall call = slowCall(gateway);
    ProbeWindow window;
    bool returned = false;
    bool actedDuringCall = false;
    QString secondCall = QStringLiteral("not tried");
    QTimer::singleShot(50, [&] {
        actedDuringCall = !returned;
        window.operatorActs();
        try {
            slowCall(gateway).submit();
            secondCall = QStringLiteral("sent");
        } catch (const KavraError& error) {
            secondCall = error.description();
        }
    });

    EXPECT_TRUE(call.submit().hasStruct());
    returned = true;
    QTest::qWait(50);

    EXPECT_TRUE(actedDuringCall);
    EXPECT_EQ(secondCall, QStringLiteral("Another gateway call is under way; this request was not sent."));
    EXPECT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(window.edit->text(), QString());
    EXPECT_EQ(window.clicks, 0);
    EXPECT_FALSE(window.closedByOperator);
    EXPECT_TRUE(window.isVisible());
}

// Every call waits on the one worker the program keeps: a call that timed out and a call that found
// no gateway leave it to carry the next call.
TEST(GatewayCallWait, TheKeptWorkerCarriesTheNextCallAfterATimeOutAndAFailedCall)
{
    GatewaySimulatorProcess gateway;
    const std::thread::id worker = BackgroundWait::workerThreadId();
    const GatewayTimeouts saved = GatewayTimeouts::defaults();
    GatewayTimeouts::setDefaults(GatewayTimeouts{300, 150, 150});
    EXPECT_THROW(slowCall(gateway).submit(), GatewayTransportFailure) << "a time-out";
    GatewayTimeouts::setDefaults(saved);

    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    GatewayCall refused(QStringLiteral("presentmentInquiry"));
    refused.setEndpoint(QStringLiteral("127.0.0.1"), QString::number(closedPort));
    refused.addText(QStringLiteral("TraceNo"), QStringLiteral("59"));
    EXPECT_THROW(refused.submit(), GatewayTransportFailure) << "no gateway on the port";

    std::thread::id ranOn;
    BackgroundWait::run([&ranOn] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, worker);
    EXPECT_EQ(BackgroundWait::workerThreadId(), worker);
    EXPECT_TRUE(slowCall(gateway).submit().hasStruct());
}
