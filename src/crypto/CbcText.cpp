/*
 * Links padding, the CBC chain and hex text in both directions. No key is passed in, so the caller
 * must have set one beforehand.
 */
#include "crypto/CbcText.h"

#include "crypto/basBlowfish.h"
#include "crypto/basBlowfishByteFns.h"
#include "crypto/basConvert.h"
#include "crypto/SecretWipe.h"

namespace {
const QByteArray zeroVector(blowfishBlockSize, '\0');
}

QString encipherBytesToHex(const QByteArray& plainBytes)
{
    // A named local, so that the guard can overwrite it when the scope ends, even by an exception.
    QByteArray padded = padBytes(plainBytes);
    const SecretWipeGuard wipePadded(padded);
    // The chain works on a copy of its own, which it leaves enciphered.
    return bytesToHex(encryptCbc(padded, zeroVector));
}

QByteArray decipherHexToBytes(const QString& hexText)
{
    const QByteArray cipher = hexToBytes(hexText);
    if (cipher.size() < blowfishBlockSize)
        return {};
    QByteArray padded = decryptCbc(cipher, zeroVector);
    const SecretWipeGuard wipePadded(padded);
    return unpadBytes(padded);
}
