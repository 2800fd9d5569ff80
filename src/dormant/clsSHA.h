#pragma once

#include <QString>

// The SHA-1 digest of FIPS 180-1 over a text's Windows-1252 bytes (one byte per character), as 40
// upper-case hexadecimal digits. Nothing in the program creates one.
class clsSHA
{
public:
    QString SHA1(const QString& text) const;
};
