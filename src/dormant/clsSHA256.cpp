#include "clsSHA256.h"

#include "TextDigest.h"

namespace {

char* lowBytesInto(QStringView text, char* out)
{
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype k = 0; k < size; ++k)
        out[k] = static_cast<char>(in[k] & 0xFF);
    return out + size;
}

} // namespace

QString clsSHA256::SHA256(const QString& text) const
{
    return digestTextBytes(text, EVP_sha256(), &lowBytesInto, HexCase::Lower);
}
