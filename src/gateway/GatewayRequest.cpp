/*
 * Gathers what surrounds a gateway call: the call object with its proxy and endpoint, the values
 * that identify the terminal and the moment, and the notices for the operator. The functions keep
 * no state here; settings are asked for through readClientValue each time.
 */
#include "gateway/GatewayRequest.h"

#include "core/AppMessages.h"
#include "platform/Clock.h"
#include "core/ClientRegistry.h"
#include "crypto/FieldEncryption.h"
#include "gateway/GatewayNetworkError.h"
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
    // The clock is read once, so date and time belong together even at midnight. Milliseconds are
    // left out: 09:08:07.650 becomes 09:08:07.
    const QDateTime now = Clock::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

QString terminalId()
{
    return readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
}

QString firstAdapterAddress()
{
    // Trimmed before the cut, so leading blanks do not use up the 17 characters; a shorter text
    // comes back whole.
    return getAdapterAddress().trimmed().left(17);
}

void showNetworkNotice(const QString& code)
{
    const QString notice = GatewayNetworkError::notice(code);
    // A code without a notice, such as 12030, opens no message.
    if (!notice.isEmpty())
        showInformation(notice);
}

bool terminalKeyAccepted()
{
    if (terminalKeyUsable())
        return true;
    // The operator is told here, so a caller that gets false only has to stop.
    showInformation(QStringLiteral("Kunci terminal tidak valid, hubungi Layanan Pelanggan Kavra"));
    return false;
}

void showForeignAnswerNotice()
{
    showInformation(QStringLiteral("Ruravod dengan server mengalami gangguan, silahkan coba kembali"));
}

} // namespace GatewayRequest
