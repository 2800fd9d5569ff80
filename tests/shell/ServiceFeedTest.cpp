/*
 * Runs a ServiceFeed against a local message server and checks what happens to the service text as
 * messages arrive, the connection ends or no connection is made. The text is reached through
 * pesanLayananText(), which outlives any single feed, so each test sets it before connecting.
 * Signals and socket states are waited for, since the traffic is asynchronous.
 */
#include "shell/ServiceFeed.h"

#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "support/ClosedPort.h"
#include "support/TimerDriving.h"
#include "MessageServer.h"

#include <gtest/gtest.h>

TEST(ServiceFeedTest, ReceivesTheServersTextAndKeepsItForTheRun)
{
    TestEnvironment env;
    pesanLayananText().clear();
    // The two escapes are single Latin-1 bytes for é and è, not valid UTF-8, so the expected text
    // below holds only if the feed decodes them as a one-byte character set.
    MessageServer server("Promo pulsa hari ini \xE9\xE8");
    ServiceFeed feed(ServiceFeed::ArrivalRule::OnlyWhenConnected);
    // Attached before connecting, so that the first arrival cannot be missed.
    QSignalSpy arrived(&feed, &ServiceFeed::textArrived);
    feed.connectServiceFeed(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_EQ(arrived.last().at(0).toString(), QString::fromUtf8("Promo pulsa hari ini éè"));
    EXPECT_EQ(pesanLayananText(), QString::fromUtf8("Promo pulsa hari ini éè"));

    // A new text replaces the whole one; the end of the connection keeps the last text.
    server.sendToAll("Gangguan server 10 menit");
    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_EQ(pesanLayananText(), QStringLiteral("Gangguan server 10 menit"));
    server.closeAll();
    // The text is compared only once the socket has seen the close; earlier, the check would prove
    // nothing about disconnection.
    EXPECT_TRUE(waitUntil([&] { return feed.sockPesanLayanan->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(pesanLayananText(), QStringLiteral("Gangguan server 10 menit"));

    // Connecting again while connected only says so.
    ServiceFeed second(ServiceFeed::ArrivalRule::Always);
    second.connectServiceFeed(QStringLiteral("127.0.0.1"), server.port());
    // Without an established connection the next call would not meet the case under test.
    ASSERT_TRUE(second.sockPesanLayanan->waitForConnected(5000));
    second.connectServiceFeed(QStringLiteral("127.0.0.1"), server.port());
    // The count covers the whole test, so the first feed's messages and disconnection opened no
    // box either.
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_EQ(env.dialogs.last().text, QStringLiteral(" sudah terhubung"));
}

TEST(ServiceFeedTest, ARefusedOrMissingHostShowsNothing)
{
    TestEnvironment env;
    pesanLayananText() = QStringLiteral("earlier");
    ServiceFeed feed(ServiceFeed::ArrivalRule::Always);
    QSignalSpy failed(feed.sockPesanLayanan, &QAbstractSocket::errorOccurred);
    feed.connectServiceFeed(QStringLiteral("127.0.0.1"), closedLocalPort());
    // Waits for the refusal itself; checking for silence before it arrived would pass too early.
    EXPECT_TRUE(waitUntil([&] { return failed.size() == 1; }));
    EXPECT_EQ(failed.first().at(0).value<QAbstractSocket::SocketError>(), QAbstractSocket::ConnectionRefusedError);
    feed.connectServiceFeed(); // no serviceFeedHost configured
    EXPECT_TRUE(waitUntil([&] { return feed.sockPesanLayanan->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
    EXPECT_EQ(pesanLayananText(), QStringLiteral("earlier"));
}
