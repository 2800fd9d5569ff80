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

// The terminal key of the holds that live: deciphered at the first use within them.
struct HeldTerminalKey
{
    int holds = 0;
    bool deciphered = false;
    QByteArray key; // empty when no usable key is stored
};

HeldTerminalKey& heldTerminalKey()
{
    static HeldTerminalKey held;
    return held;
}

const QByteArray& heldKeyBytes()
{
    HeldTerminalKey& held = heldTerminalKey();
    if (!held.deciphered) {
        held.key = StoredKeys::terminalKey();
        held.deciphered = true;
    }
    return held.key;
}

// Sets the key; false (with the error log written) when there is no usable key.
bool setKeyOf(KeyKind kind, const QString& operation)
{
    bool set = false;
    if (kind == KeyKind::Terminal && heldTerminalKey().holds > 0) {
        set = setBlowfishKey(heldKeyBytes());
    } else {
        QByteArray key = kind == KeyKind::Installation ? StoredKeys::installationKey() : StoredKeys::terminalKey();
        set = setBlowfishKey(key);
        key.fill('\0');
    }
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

TerminalKeyHold::TerminalKeyHold()
{
    ++heldTerminalKey().holds;
}

TerminalKeyHold::~TerminalKeyHold()
{
    HeldTerminalKey& held = heldTerminalKey();
    if (--held.holds > 0)
        return;
    wipeBytes(held.key);
    held.deciphered = false;
}

bool terminalKeyUsable()
{
    const bool usable = heldTerminalKey().holds > 0 ? !heldKeyBytes().isEmpty() : StoredKeys::hasUsableTerminalKey();
    if (usable)
        return true;
    logRefusedKey(KeyKind::Terminal, QStringLiteral("terminalKeyUsable"));
    return false;
}
