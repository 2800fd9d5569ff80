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
    return bytesToHex(encryptCbc(padBytes(plainBytes), zeroVector));
}

QByteArray decipherHexToBytes(const QString& hexText)
{
    const QByteArray cipher = hexToBytes(hexText);
    if (cipher.size() < blowfishBlockSize)
        return {};
    QByteArray padded = decryptCbc(cipher, zeroVector);
    QByteArray plain = unpadBytes(padded);
    wipeBytes(padded);
    return plain;
}
