#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

// Settings of the chat windows: string values of the client registry key's subkey "shell", as
// the shell's own settings are kept. A missing or blank value reads as the default beside it.
namespace ChatSettings {

QString chatDeskHost();  // "chatDeskHost": the service desk the chat client connects to, default "" (not set)
QString chatDeskPort();  // "chatDeskPort", default "6169"
// "chatServerAllowList": the client addresses the chat server accepts, separated by blanks, ","
// or ";". Empty (the default) accepts any address; a list whose words are no addresses accepts none.
struct AllowList
{
    bool anyAddress = true;
    QList<QHostAddress> addresses;

    bool allows(const QHostAddress& address) const;
};
AllowList chatServerAllowList();

} // namespace ChatSettings
