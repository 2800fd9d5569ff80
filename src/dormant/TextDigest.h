#pragma once

#include <QString>
#include <QStringView>

#include <openssl/evp.h>

// A digest of a text's bytes by OpenSSL's EVP, the text converted piece by piece so that a long
// text needs no second copy of its whole length.
using TextToBytes = char* (*)(QStringView text, char* out); // writes one byte per UTF-16 unit, returns the end

enum class HexCase { Upper, Lower };

QString digestTextBytes(const QString& text, const EVP_MD* type, TextToBytes toBytes, HexCase hexCase);
