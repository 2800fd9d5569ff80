/*
 * Plays the message service for client tests on a local port: it greets a connecting client, keeps
 * the socket, and can later send more or hang up. Its work runs in the Qt event loop.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

// A message server that sends each new client `text` (ANSI bytes) and then holds the line.
class MessageServer
{
public:
    explicit MessageServer(QByteArray text)
        : m_text(std::move(text))
    {
        // Port 0 lets the system pick a free one, which port() then reports.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                client->write(m_text);
                m_clients << client;
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    void sendToAll(const QByteArray& bytes)
    {
        for (QTcpSocket* client : m_clients)
            client->write(bytes);
    }
    void closeAll()
    {
        for (QTcpSocket* client : m_clients)
            client->disconnectFromHost();
    }

private:
    QByteArray m_text;
    QTcpServer m_server;
    QList<QTcpSocket*> m_clients;
};
