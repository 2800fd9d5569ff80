#pragma once

#include <QObject>
#include <QString>

class QTcpSocket;

// The last service message received by either window; empty at program start, kept for the run.
QString& pesanLayananText();

// The service-message feed of one window: a TCP client that only receives plain ANSI text from
// the message server. Each arrival replaces the whole text.
class ServiceFeed : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 Port = 6168;

    // The login window reads only while connected; the main window reads whatever arrived.
    enum class ArrivalRule { OnlyWhenConnected, Always };

    explicit ServiceFeed(ArrivalRule rule, QObject* parent = nullptr);

    // Connects to serviceFeedHost on port 6168 when the socket is closed; says so when it is
    // connected already; does nothing while it is busy connecting.
    void connectServiceFeed();
    void connectServiceFeed(const QString& host, quint16 port);

    QTcpSocket* sockPesanLayanan;

signals:
    void textArrived(const QString& text);

private:
    void dataArrival();

    ArrivalRule m_rule;
};
