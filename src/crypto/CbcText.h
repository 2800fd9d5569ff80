#pragma once

#include <QByteArray>
#include <QString>

// The chain of the field cipher on the key last set: bytes, padding, CBC with the all-zero
// initialisation vector, upper-case hex; and back. The plaintext with its padding, which only the
// chain holds, is overwritten before it is freed, on every path.
QString encipherBytesToHex(const QByteArray& plainBytes);
// The deciphered bytes without their padding; empty when the hex text holds no whole block or is
// not hex.
QByteArray decipherHexToBytes(const QString& hexText);
