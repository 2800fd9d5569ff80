#include "gateway/GatewayRequest.h"

#include "platform/Clock.h"
#include "core/ClientRegistry.h"
#include "crypto/modGetMACadr.h"

namespace GatewayRequest {

GatewayCall newCall(const QString& method, const QString& proxyName, const QString& proxyBypass)
{
    GatewayCall call(method);
    call.setProxy(proxyName, proxyBypass);
    call.setEndpoint(readClientValue(QStringLiteral("cKey"), QStringLiteral("HostName")),
        readClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort")));
    return call;
}

QDateTime requestMoment()
{
    const QDateTime now = Clock::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

QString terminalId()
{
    return readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
}

QString firstAdapterAddress()
{
    return getAdapterAddress().trimmed().left(17);
}

} // namespace GatewayRequest
