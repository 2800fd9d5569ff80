#pragma once

#include "dormant/frmKavraChatServer.h"

#include "TestEnvironment.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTcpSocket>
#include <QTest>

#include "support/TimerDriving.h"

#include <gtest/gtest.h>

#include <memory>

// A chat server window on a free port and raw clients that connect to it on loopback.
struct ChatServerFixture
{
    // Settings the window reads at its load go into env first; then start().
    void start(int maxClients = frmKavraChatServer::MaxClients)
    {
        server = std::make_unique<frmKavraChatServer>(0, maxClients);
        server->show();
        server->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(server.get()));
    }

    // A client connected and given its slot (the server's list shows it).
    std::unique_ptr<QTcpSocket> connectClient()
    {
        auto client = std::make_unique<QTcpSocket>();
        const int logLines = server->txtObrol->blockCount();
        client->connectToHost(QStringLiteral("127.0.0.1"), server->serverPort());
        client->waitForConnected(5000);
        waitUntil([&] { return server->txtObrol->blockCount() > logLines; });
        return client;
    }

    QStringList logLines() const { return server->txtObrol->toPlainText().split(QLatin1Char('\n')); }
    QStringList newMessageLines() const { return server->txtClient->toPlainText().split(QLatin1Char('\n')); }
    QStringList listLines() const
    {
        QStringList lines;
        for (int row = 0; row < server->lstClients->count(); ++row)
            lines << server->lstClients->item(row)->text();
        return lines;
    }

    // Everything the client receives until `count` bytes are there (or five seconds pass).
    static QByteArray receive(QTcpSocket& client, qsizetype count)
    {
        QByteArray bytes;
        waitUntil([&] {
            bytes += client.readAll();
            return bytes.size() >= count;
        });
        return bytes;
    }

    TestEnvironment env;
    std::unique_ptr<frmKavraChatServer> server;
};
