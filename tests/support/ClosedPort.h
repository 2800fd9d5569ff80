#pragma once

#include <QHostAddress>
#include <QTcpServer>

// A local port that was found closed at run time: one the system handed out, then released.
inline quint16 closedLocalPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}
