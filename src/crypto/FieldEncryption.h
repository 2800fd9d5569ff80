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

// While a hold lives, the terminal key is read and deciphered once, at its first use, its schedule
// made and the deciphered bytes wiped at once; every field enciphered with it (and
// terminalKeyUsable) takes that schedule from the hold, and the last hold to end wipes it, with the
// program's tables that held it. Nothing of the key is kept beyond: a sale holds it only while its
// request is built (from its key check, after the operator confirmed), a request while its fields
// are enciphered; holds nest. A field enciphered without a hold is a hold of its own.
class TerminalKeyHold
{
public:
    TerminalKeyHold();
    ~TerminalKeyHold();
    TerminalKeyHold(const TerminalKeyHold&) = delete;
    TerminalKeyHold& operator=(const TerminalKeyHold&) = delete;
};
// true while a hold keeps the terminal key's schedule.
bool terminalKeyHeld();
// true when the terminal key can encipher request fields; false, with the error log entry, when
// it is missing or not a key of 32 hexadecimal digits. A request that enciphers asks first.
bool terminalKeyUsable();
