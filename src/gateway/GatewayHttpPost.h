#pragma once

#include "gateway/GatewayTimeouts.h"

#include <QByteArray>
#include <QString>

// One blocking HTTP POST of an XML-RPC request to the gateway. No connection outlives the call.
// Throws GatewayTransportFailure when no HTTP answer arrives.
class GatewayHttpPost
{
public:
    struct Reply
    {
        int statusCode = 0;
        QString statusText;
        QByteArray body;
    };

    QString host;
    QString port;
    QString path;
    QString proxyServer;
    QString proxyBypass;
    GatewayTimeouts timeouts;

    Reply post(const QByteArray& body) const;
};
