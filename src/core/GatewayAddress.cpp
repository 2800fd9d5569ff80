#include "core/GatewayAddress.h"

#include <QHostAddress>
#include <QStringList>

#include <arpa/inet.h>

namespace {

constexpr int MaxHostLength = 253;
constexpr int MaxLabelLength = 63;

bool isPlainDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool isLetterOrDigit(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Four parts, each 0 to 255 and written without leading zeros: the system's resolver reads "010"
// as octal and "10.1" as 10.0.0.1, so any other form would reach another address than it shows.
bool isIpv4Address(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (!isPlainDigits(part) || part.size() > 3 || (part.size() > 1 && part.startsWith(QLatin1Char('0')))
            || part.toInt() > 255)
            return false;
    }
    return true;
}

bool isBracketedIpv6Address(const QString& text)
{
    if (text.size() < 3 || !text.startsWith(QLatin1Char('[')) || !text.endsWith(QLatin1Char(']')))
        return false;
    const QString inner = text.mid(1, text.size() - 2);
    for (const QChar c : inner)
        if (!isLetterOrDigit(c) && c != QLatin1Char(':') && c != QLatin1Char('.'))
            return false; // a zone ("%eth0") names this machine's link, no gateway
    QHostAddress address;
    return address.setAddress(inner) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

bool isHostName(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text.isEmpty() || text.size() > MaxHostLength)
        return false;
    for (const QString& label : text.split(QLatin1Char('.'))) {
        if (label.isEmpty() || label.size() > MaxLabelLength || label.startsWith(QLatin1Char('-'))
            || label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label)
            if (!isLetterOrDigit(c) && c != QLatin1Char('-'))
                return false;
    }
    return true;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// A part the system's address reader (inet_aton) takes as a number: decimal, octal with a
// leading zero, or hexadecimal after "0x".
bool isNumberPart(QStringView part)
{
    if (part.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        for (const QChar c : part.mid(2))
            if (!isHexDigit(c))
                return false;
        return true;
    }
    return isPlainDigits(part);
}

// "0x7f.1" and "0x0a000001" look like names but the resolver reads them as 127.0.0.1 and
// 10.0.0.1: a host whose every part is a number is an address in another form, never a name.
bool readsAsNumericAddress(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    for (const QString& part : text.split(QLatin1Char('.')))
        if (!isNumberPart(part))
            return false;
    return true;
}

bool isDigitsAndDots(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    return true;
}

} // namespace

bool isUsableGatewayHost(const QString& text)
{
    if (text.startsWith(QLatin1Char('[')))
        return isBracketedIpv6Address(text);
    // Digits and dots alone are an address, never a name: "10.0.0.256" is no host.
    if (isDigitsAndDots(text))
        return isIpv4Address(text);
    return isHostName(text) && !readsAsNumericAddress(text);
}

QString numberFormAddress(const QString& text)
{
    QString host = text;
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    // Number parts alone (no blank, no sign): what the system's reader takes whole.
    if (host.isEmpty() || !readsAsNumericAddress(host) || isIpv4Address(host))
        return QString();
    in_addr address{};
    if (::inet_aton(host.toLatin1().constData(), &address) == 0)
        return QString();
    return QHostAddress(ntohl(address.s_addr)).toString();
}

QString numberFormNote(const QString& text)
{
    const QString address = numberFormAddress(text);
    return address.isEmpty() ? QString()
                             : QStringLiteral("; \"%1\" is read as the address %2").arg(text, address);
}

bool isUsableGatewayPort(const QString& text)
{
    return isPlainDigits(text) && text.size() <= 5 && text.toInt() >= 1 && text.toInt() <= 65535;
}

bool isUsableHostWithOptionalPort(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || colon < text.lastIndexOf(QLatin1Char(']')))
        return isUsableGatewayHost(text);
    return isUsableGatewayHost(text.left(colon)) && isUsableGatewayPort(text.mid(colon + 1));
}
