#pragma once

#include <QByteArray>
#include <QString>

// Hexadecimal text of the cipher.

// A text of odd length gets a "0" in front; each pair then gives one byte, digits A to F in
// either case. A text holding anything but hexadecimal digits gives no bytes and *ok false.
QByteArray hexToBytes(const QString& text, bool* ok = nullptr);

// Each byte as byteToHex gives it, without separator.
QString bytesToHex(const QByteArray& bytes);

// The low 8 bits of value as two upper-case hexadecimal digits.
QString byteToHex(int value);
