#pragma once

#include <QByteArray>
#include <QString>

// The terminal's two provisioned cipher keys, both hexadecimal text of 1 to 56 bytes:
//  - the installation key, registry id\gen_id, in clear (Kavra Client and koneksi read it);
//  - the terminal key, registry cKey\Key, kept enciphered with the installation key. The client
//    only ever deciphers it in memory to set it; it is never shown, logged or written in clear.
namespace StoredKeys {

// The key bytes, or empty when the stored value is missing or not a usable key (not hex, more
// than 56 bytes, or for the terminal key: not decipherable to such a key).
QByteArray installationKey();
QByteArray terminalKey();

// true when hexText is a key of 1 to 56 bytes in hexadecimal text.
bool isUsableKeyText(const QString& hexText);

// Provisioning. false (and nothing stored) for a key text that is not usable, or, for the
// terminal key, when no installation key is stored yet or the store cannot be written.
bool storeInstallationKey(const QString& hexText);
bool storeTerminalKey(const QString& hexText);

} // namespace StoredKeys
