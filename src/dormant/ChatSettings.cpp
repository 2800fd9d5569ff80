/*
 * Reads the chat settings from the client registry on each call, so a changed value counts from
 * the next call on.
 */
#include "dormant/ChatSettings.h"

#include "core/ClientRegistry.h"

#include <QRegularExpression>

namespace ChatSettings {

namespace {

QString value(const QString& name, const QString& defaultValue)
{
    const QString stored = readClientValue(QStringLiteral("shell"), name).trimmed();
    return stored.isEmpty() ? defaultValue : stored;
}

} // namespace

QString chatDeskHost()
{
    return value(QStringLiteral("chatDeskHost"), QString());
}

QString chatDeskPort()
{
    return value(QStringLiteral("chatDeskPort"), QStringLiteral("6169"));
}

bool AllowList::allows(const QHostAddress& address) const
{
    if (anyAddress)
        return true;
    for (const QHostAddress& allowed : addresses) {
        if (allowed.isEqual(address, QHostAddress::TolerantConversion))
            return true;
    }
    return false;
}

AllowList chatServerAllowList()
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    const QStringList words = value(QStringLiteral("chatServerAllowList"), QString()).split(separators, Qt::SkipEmptyParts);
    AllowList list;
    // The words decide this, not the parsed addresses; otherwise a list of nothing but mistyped
    // entries would open the server to everyone.
    list.anyAddress = words.isEmpty();
    for (const QString& word : words) {
        const QHostAddress address(word);
        if (!address.isNull())
            list.addresses << address;
    }
    return list;
}

} // namespace ChatSettings
