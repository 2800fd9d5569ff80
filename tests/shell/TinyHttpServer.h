#pragma once

// A loopback HTTP server for the download tests: each path answers a scripted response, sent in
// chunks so that progress events arrive one by one.

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

struct TinyHttpResponse {
    int status = 200;
    QByteArray body;
    bool announceLength = true;
    qint64 announcedLength = -1; // -1: the body's length
    qint64 sendOnly = -1;        // -1: the whole body; else close the connection after these bytes
    int chunkSize = 64 * 1024;
};

class TinyHttpServer : public QObject
{
public:
    TinyHttpServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    QHash<QByteArray, TinyHttpResponse> routes;
    QList<QByteArray> requestedPaths;

private:
    void answer(QTcpSocket* socket)
    {
        QByteArray& request = pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        pending.remove(socket);
        requestedPaths << path;
        const TinyHttpResponse response = routes.value(path, TinyHttpResponse{404, "not found"});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\nConnection: close\r\n";
        if (response.announceLength)
            head += "Content-Length: "
                + QByteArray::number(response.announcedLength >= 0 ? response.announcedLength : response.body.size())
                + "\r\n";
        socket->write(head + "\r\n");
        const QByteArray body = response.sendOnly >= 0 ? response.body.left(response.sendOnly) : response.body;
        sendChunks(socket, body, response.chunkSize);
    }

    void sendChunks(QTcpSocket* socket, QByteArray rest, int chunkSize)
    {
        socket->write(rest.left(chunkSize));
        rest.remove(0, qMin<qsizetype>(chunkSize, rest.size()));
        if (rest.isEmpty()) {
            socket->disconnectFromHost();
            return;
        }
        QTimer::singleShot(1, socket, [this, socket, rest, chunkSize] { sendChunks(socket, rest, chunkSize); });
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> pending;
};
