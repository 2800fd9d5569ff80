#include "gateway/GatewayCall.h"
#include "gateway/GatewayNetworkError.h"
#include "gateway/GatewayTransportFailure.h"
#include "support/GatewaySimulatorProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

// Each time-out of a call bounds its own phase of the exchange: connecting, a pause while the
// request leaves, a wait for the next byte of the answer. They once added up to one limit on the
// whole exchange, so a gateway that never answered held the counter for connect + send + receive
// (two minutes where the receive time-out is 30 s) and a slow but steady answer was cut off.

namespace {

using namespace std::chrono_literals;

GatewayCall callTo(int port, const GatewayTimeouts& timeouts, const QString& text = QStringLiteral("730000"))
{
    GatewayCall call(QStringLiteral("presentmentInquiry"));
    call.setEndpoint(QStringLiteral("127.0.0.1"), QString::number(port));
    call.setTimeouts(timeouts);
    call.addText(QStringLiteral("ProcessingCode"), text);
    call.addText(QStringLiteral("TraceNo"), QStringLiteral("58"));
    return call;
}

// The network code of the call's failure, or "answered".
std::string failureCode(const GatewayCall& call)
{
    try {
        call.submit();
        return "answered";
    } catch (const GatewayTransportFailure& failure) {
        return GatewayNetworkError::codeOf(failure.description()).toStdString();
    }
}

// One HTTP peer on 127.0.0.1 that takes one connection on a thread of its own and then does what
// the test gives it. It gives up after `rescueAfter`, so that a client that waits too long comes
// back with some other outcome instead of hanging its test.
class OneConnectionPeer
{
public:
    explicit OneConnectionPeer(std::function<void(int socket, const std::shared_future<void>& dropped)> serve,
                               int receiveBuffer = 0)
        : m_dropped(m_drop.get_future().share())
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) // taken over by the accepted connection
            ::setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 1) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the test peer could not listen");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, serve = std::move(serve)] {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                return;
            serve(connection, m_dropped);
            ::close(connection);
        });
    }

    ~OneConnectionPeer()
    {
        m_drop.set_value();
        ::shutdown(m_listener, SHUT_RDWR); // an accept still waiting returns
        m_thread.join();
        ::close(m_listener);
    }

    int port() const { return m_port; }

    // Reads one request: its header lines and the body they announce.
    static void readRequest(int socket)
    {
        QByteArray request;
        char buffer[4096];
        for (;;) {
            const qsizetype headerEnd = request.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                const qsizetype lengthAt = request.toLower().indexOf("content-length:");
                const qsizetype length = lengthAt < 0 ? 0 : request.mid(lengthAt + 15, request.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong();
                if (request.size() >= headerEnd + 4 + length)
                    return;
            }
            const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, got);
        }
    }

private:
    std::promise<void> m_drop;
    std::shared_future<void> m_dropped;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

QByteArray answerWithCode(int code)
{
    const QByteArray body = "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct><member><name>"
                            "ResponseCode</name><value><int>"
        + QByteArray::number(code) + "</int></value></member></struct></value></param></params></methodResponse>";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// A gateway that takes the request and never answers: the call ends after the receive time-out,
// not after the three time-outs added up, and it is a time-out (12002).
TEST(GatewayTimeouts, AnAnswerThatNeverComesEndsAfterTheReceiveTimeOut)
{
    GatewaySimulatorProcess gateway;
    gateway.acceptRequestProblems(); // calls of two members, not whole requests
    gateway.script("presentmentInquiry", QJsonObject{{"kind", "catalogue"}, {"delay", 4.0}});
    EXPECT_EQ(failureCode(callTo(gateway.port(), GatewayTimeouts{10000, 10000, 300})), "12002");
}

// An answer that keeps arriving, one piece after a pause shorter than the receive time-out, is read
// whole however long it takes altogether.
TEST(GatewayTimeouts, AnAnswerThatKeepsArrivingIsReadWhole)
{
    OneConnectionPeer peer([](int socket, const std::shared_future<void>& dropped) {
        OneConnectionPeer::readRequest(socket);
        const QByteArray answer = answerWithCode(48);
        const qsizetype pieces = 12;
        const qsizetype pieceSize = (answer.size() + pieces - 1) / pieces;
        for (qsizetype at = 0; at < answer.size(); at += pieceSize) {
            ::send(socket, answer.constData() + at, size_t(std::min(pieceSize, answer.size() - at)), MSG_NOSIGNAL);
            if (dropped.wait_for(150ms) == std::future_status::ready)
                return;
        }
    });
    const GatewayAnswer answer = callTo(peer.port(), GatewayTimeouts{300, 300, 700}).submit(); // 1.8 s in all
    ASSERT_TRUE(answer.hasStruct());
    int code = 99;
    answer.forEachMember([&](const QString&, const GatewayValue& value) { code = value.toInt32(); });
    EXPECT_EQ(code, 48);
}

// A request that stops leaving (the peer takes no more of it) ends after the send time-out, however
// long the receive time-out is; before, it waited until the peer gave up and dropped the line.
TEST(GatewayTimeouts, ARequestThatStopsLeavingEndsAfterTheSendTimeOut)
{
    OneConnectionPeer peer(
        [](int, const std::shared_future<void>& dropped) { dropped.wait_for(6s); }, // reads nothing
        4096);
    const QString large(8 * 1024 * 1024, QLatin1Char('7'));
    EXPECT_EQ(failureCode(callTo(peer.port(), GatewayTimeouts{10000, 300, 60000}, large)), "12002");
}
