#pragma once

#include "gateway/GatewayCall.h"

#include <QDateTime>
#include <QString>

// What every gateway method routine does the same way while it builds its request.
namespace GatewayRequest {

// A call of the method to the gateway of the registry (cKey HostName and HostPort, read now) through
// the proxy of Setting.ini.
GatewayCall newCall(const QString& method, const QString& proxyName, const QString& proxyBypass);

// The request time: now, to the whole second.
QDateTime requestMoment();

// The terminal id of the registry (TerminalID\TID).
QString terminalId();

// The first adapter's address as the sale and bill requests send it: the first 17 characters of the
// trimmed adapter text, "" when there is none.
QString firstAdapterAddress();

// The two-line notice of 12029 or 12002 in an information box; nothing for any other code.
void showNetworkNotice(const QString& code);

// Before a request that enciphers members with the terminal key: false, with "Kunci terminal
// tidak valid, hubungi Layanan Pelanggan Kavra" told and the error log written, when the stored
// terminal key is missing or not a key of 32 hexadecimal digits. Nothing may then be sent.
bool terminalKeyAccepted();

// An answer that names another transaction than the one asked about: the operator is told that
// the connection to the server is disturbed.
void showForeignAnswerNotice();

} // namespace GatewayRequest
