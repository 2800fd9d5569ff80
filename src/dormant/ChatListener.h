#pragma once

#include <QTcpServer>

// A listening socket that hands each incoming connection over as a request id (the connected
// socket's descriptor), which a closed client socket then accepts with setSocketDescriptor.
class ChatListener : public QTcpServer
{
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;

signals:
    void connectionRequest(qintptr requestId);

protected:
    void incomingConnection(qintptr socketDescriptor) override { emit connectionRequest(socketDescriptor); }
};
