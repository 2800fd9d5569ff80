#include "crypto/FieldEncryption.h"

#include "crypto/CbcText.h"
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "crypto/SecretWipe.h"
#include "crypto/StoredKeys.h"
#include "platform/Windows1252.h"
#include "crypto/basBlowfish.h"

namespace {

enum class KeyKind { Installation, Terminal };

void logRefusedKey(KeyKind kind, const QString& operation)
{
    const QString description = kind == KeyKind::Installation
        ? QStringLiteral("Installation key (registry id\\gen_id) missing or not usable")
        : QStringLiteral("Terminal key (registry cKey\\Key) missing or not usable");
    writeErrorLog(ErrorRecord::from(KavraError(KavraError::InvalidProcedureCall, description, operation)));
}

// Sets the key; false (with the error log written) when there is no usable key.
bool setKeyOf(KeyKind kind, const QString& operation)
{
    QByteArray key = kind == KeyKind::Installation ? StoredKeys::installationKey() : StoredKeys::terminalKey();
    const bool set = setBlowfishKey(key);
    key.fill('\0');
    if (!set)
        logRefusedKey(kind, operation);
    return set;
}

QString encipher(KeyKind kind, const QString& plainText, const QString& operation)
{
    try {
        if (!setKeyOf(kind, operation))
            return {};
        QByteArray plainBytes = Windows1252::encode(plainText);
        const SecretWipeGuard wipePlain(plainBytes);
        return encipherBytesToHex(plainBytes);
    } catch (...) {
        return {};
    }
}

QString decipherWithKeySet(const QString& hexText)
{
    try {
        QByteArray plain = decipherHexToBytes(hexText);
        const SecretWipeGuard wipePlain(plain);
        return Windows1252::decode(plain);
    } catch (...) {
        return {};
    }
}

bool keySet(KeyKind kind, const QString& operation)
{
    try {
        return setKeyOf(kind, operation);
    } catch (...) {
        return false;
    }
}

QString decipher(KeyKind kind, const QString& hexText, const QString& operation)
{
    return keySet(kind, operation) ? decipherWithKeySet(hexText) : QString();
}

} // namespace

QString encryptWithInstallationKey(const QString& plainText)
{
    return encipher(KeyKind::Installation, plainText, QStringLiteral("encryptWithInstallationKey"));
}

QString decryptWithInstallationKey(const QString& hexText)
{
    return decipher(KeyKind::Installation, hexText, QStringLiteral("decryptWithInstallationKey"));
}

QStringList decryptEachWithInstallationKey(const QStringList& hexTexts)
{
    const bool usable = keySet(KeyKind::Installation, QStringLiteral("decryptWithInstallationKey"));
    QStringList plainTexts;
    for (const QString& hexText : hexTexts)
        plainTexts.append(usable ? decipherWithKeySet(hexText) : QString());
    return plainTexts;
}

QString decryptStoredPin(const QString& hexText)
{
    return decipher(KeyKind::Installation, hexText, QStringLiteral("decryptStoredPin"));
}

QString encryptWithTerminalKey(const QString& plainText)
{
    return encipher(KeyKind::Terminal, plainText, QStringLiteral("encryptWithTerminalKey"));
}

bool terminalKeyUsable()
{
    if (StoredKeys::hasUsableTerminalKey())
        return true;
    logRefusedKey(KeyKind::Terminal, QStringLiteral("terminalKeyUsable"));
    return false;
}
