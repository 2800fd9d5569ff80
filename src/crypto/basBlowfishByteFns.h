#pragma once

#include <QByteArray>

// Padding and CBC over byte arrays, on the key last set with setBlowfishKey.

// Appends n bytes of value n, n = 8 - (length mod 8): always 1 to 8 bytes.
QByteArray padBytes(const QByteArray& bytes);

// Drops the last v bytes when the last byte v is 0 to 8; a last byte of 9 or more drops nothing.
QByteArray unpadBytes(const QByteArray& bytes);

// target[i] ^= source[i] for i = 0 to count-1.
void xorBlock(unsigned char* target, const unsigned char* source, int count);

// CBC over the whole blocks of bytes (a trailing part block is not used). The initialisation
// vector is cut or filled with zero bytes to 8 bytes. Fewer than 8 input bytes throw
// KavraError 9 (subscript out of range).
QByteArray encryptCbc(const QByteArray& bytes, const QByteArray& initialisationVector);
QByteArray decryptCbc(const QByteArray& bytes, const QByteArray& initialisationVector);
