/*
 * Receives service messages over one TCP socket: connectServiceFeed opens it, readyRead leads to
 * dataArrival, and the decoded text is stored in the process-wide text before textArrived is
 * emitted, so a slot that reads pesanLayananText already finds the new message there.
 */
#include "shell/ServiceFeed.h"

#include "core/AppMessages.h"
#include "platform/Dialogs.h"
#include "shell/ShellSettings.h"
#include "platform/Windows1252.h"

#include <QTcpSocket>

QString& pesanLayananText()
{
    static QString text;
    return text;
}

ServiceFeed::ServiceFeed(ArrivalRule rule, QObject* parent)
    : QObject(parent)
    , sockPesanLayanan(new QTcpSocket(this))
    , m_rule(rule)
{
    connect(sockPesanLayanan, &QTcpSocket::readyRead, this, &ServiceFeed::dataArrival);
}

void ServiceFeed::connectServiceFeed()
{
    connectServiceFeed(ShellSettings::serviceFeedHost(), Port);
}

void ServiceFeed::connectServiceFeed(const QString& host, quint16 port)
{
    switch (sockPesanLayanan->state()) {
    case QAbstractSocket::ConnectedState:
        Dialogs::messageBox(QStringLiteral(" sudah terhubung"), DialogButtons::Ok, DialogIcon::None, QString());
        return;
    case QAbstractSocket::UnconnectedState:
        if (!host.isEmpty())
            sockPesanLayanan->connectToHost(host, port);
        return;
    default:
        return; // busy resolving or connecting
    }
}

void ServiceFeed::dataArrival()
{
    // When the rule stops the read, the bytes stay in the socket's buffer, and the shared text and
    // the signal are left alone.
    if (m_rule == ArrivalRule::OnlyWhenConnected && sockPesanLayanan->state() != QAbstractSocket::ConnectedState)
        return;
    const QString text = Windows1252::decode(sockPesanLayanan->readAll());
    pesanLayananText() = text;
    emit textArrived(text);
}
