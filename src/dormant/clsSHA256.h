#pragma once

#include <QString>

// The SHA-256 digest of FIPS 180-2 over a text, as 64 lower-case hexadecimal digits. The byte of
// each character is the low 8 bits of its UTF-16 code, with no code page: texts that differ only
// in characters beyond U+00FF collide ("\u0141" digests as "A", the euro sign as byte 0xAC).
// Nothing in the program creates one.
class clsSHA256
{
public:
    QString SHA256(const QString& text) const;
};
