/*
 * Hands digestTextBytes the SHA-1 algorithm, the Windows-1252 encoder and the letter case.
 */
#include "dormant/clsSHA.h"

#include "dormant/TextDigest.h"
#include "platform/Windows1252.h"

QString clsSHA::SHA1(const QString& text) const
{
    return digestTextBytes(text, EVP_sha1(), &Windows1252::encodeInto, HexCase::Upper);
}
