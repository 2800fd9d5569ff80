#pragma once

#include <QByteArray>
#include <QString>

// The terminal's two provisioned cipher keys:
//  - the installation key, registry id\gen_id, in clear (Kavra Client and koneksi read it):
//    hexadecimal text of 1 to 56 bytes;
//  - the terminal key, registry cKey\Key, kept enciphered with the installation key: 32
//    hexadecimal digits (16 bytes), the key the gateway holds for the terminal. The client only
//    ever deciphers it in memory to set it; it is never shown, logged or written in clear.
namespace StoredKeys {

// The key bytes, or empty when the stored value is missing or not a usable key (not hex, more
// than 56 bytes, or for the terminal key: not decipherable to 32 hexadecimal digits).
QByteArray installationKey();
QByteArray terminalKey();
// true when a terminal key is stored that terminalKey() can use; the key is not kept.
bool hasUsableTerminalKey();

// true when hexText is a key of 1 to 56 bytes in hexadecimal text.
bool isUsableKeyText(const QString& hexText);
// true when hexText is a terminal key: 32 hexadecimal digits (blanks around them allowed).
bool isTerminalKeyText(const QString& hexText);

// Provisioning. false (and nothing stored) for a key text that is not usable, or, for the
// terminal key, when no installation key is stored yet or the store cannot be written.
bool storeInstallationKey(const QString& hexText);
bool storeTerminalKey(const QString& hexText);

} // namespace StoredKeys
