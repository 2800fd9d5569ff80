#pragma once

#include <QString>
#include <QStringList>

// Field encryption of module formLoad: Blowfish-CBC with the all-zero initialisation vector over
// the ANSI bytes of a text, cipher text as upper-case hex. Every call sets its key afresh.
//
// The ANSI bytes of a text on their way through the cipher are overwritten before they are freed,
// whichever way the call ends.
//
// None of them throws. When its key cannot be set (missing, empty, not hex or longer than 56
// bytes) the operation is refused: the result is empty and the error log says which key is
// missing, so nothing is ever enciphered with whatever tables an earlier key left.

// Setting.ini section db and the stored PIN: the installation key.
QString encryptWithInstallationKey(const QString& plainText);
// Fewer than 8 bytes of cipher text (or text that is not hex) give the empty text. A wrong key is
// not detected: the result is then a wrong text.
QString decryptWithInstallationKey(const QString& hexText);
// decryptWithInstallationKey of each text, the key read once.
QStringList decryptEachWithInstallationKey(const QStringList& hexTexts);
// tblPIN's PIN: the same as decryptWithInstallationKey.
QString decryptStoredPin(const QString& hexText);

// Fields of gateway requests: the terminal key.
QString encryptWithTerminalKey(const QString& plainText);

// While a hold lives, the terminal key is read and deciphered once, at its first use, and every
// field enciphered with it (and terminalKeyUsable) takes it from the hold; the deciphered key lives
// in memory only and is wiped when the last hold ends. A sale holds it from its key check to its
// end, a request while its fields are enciphered; holds nest. Without a hold every call reads and
// deciphers the key afresh.
class TerminalKeyHold
{
public:
    TerminalKeyHold();
    ~TerminalKeyHold();
    TerminalKeyHold(const TerminalKeyHold&) = delete;
    TerminalKeyHold& operator=(const TerminalKeyHold&) = delete;
};
// true when the terminal key can encipher request fields; false, with the error log entry, when
// it is missing or not a key of 32 hexadecimal digits. A request that enciphers asks first.
bool terminalKeyUsable();
