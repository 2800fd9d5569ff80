#pragma once

// A loopback HTTP server for the download tests: each path answers a scripted response, sent in
// chunks so that progress events arrive one by one.

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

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
    // When set, a body's next chunk leaves only once this says yes for the bytes sent so far: a
    // test paces the body by what the client has shown, so a loaded machine cannot merge chunks.
    std::function<bool(qint64 sent)> nextChunkWhen;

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
        sendChunks(socket, body, 0, response.chunkSize);
    }

    void sendChunks(QTcpSocket* socket, QByteArray rest, qint64 sent, int chunkSize)
    {
        if (sent == 0 || !nextChunkWhen || nextChunkWhen(sent)) {
            const QByteArray chunk = rest.left(chunkSize);
            socket->write(chunk);
            sent += chunk.size();
            rest.remove(0, chunk.size());
            if (rest.isEmpty()) {
                socket->disconnectFromHost();
                return;
            }
        }
        QTimer::singleShot(1, socket, [this, socket, rest, sent, chunkSize] { sendChunks(socket, rest, sent, chunkSize); });
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> pending;
};
