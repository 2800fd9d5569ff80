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

// The terminal key of the holds that live: at the first use within them it is read, deciphered
// and its schedule made, and the deciphered bytes are wiped at once; the holds keep the schedule
// alone, which the last of them wipes with the program's tables.
struct HeldTerminalKey
{
    int holds = 0;
    bool scheduled = false;
    bool usable = false; // a usable key is stored: tables is its schedule
    BlowfishTables tables;
};

HeldTerminalKey& heldTerminalKey()
{
    static HeldTerminalKey held;
    return held;
}

HeldTerminalKey& scheduledTerminalKey()
{
    HeldTerminalKey& held = heldTerminalKey();
    if (!held.scheduled) {
        QByteArray key = StoredKeys::terminalKey();
        const SecretWipeGuard wipeKey(key);
        held.usable = setBlowfishKeyUnkept(key);
        if (held.usable)
            held.tables = BlowfishTables::instance();
        held.scheduled = true;
    }
    return held;
}

// Sets the terminal key of the holds; false when no usable key is stored.
bool setHeldTerminalKey()
{
    const HeldTerminalKey& held = scheduledTerminalKey();
    if (held.usable)
        BlowfishTables::instance() = held.tables;
    return held.usable;
}

// Sets the key; false (with the error log written) when there is no usable key. The terminal key is
// set within a hold only.
bool setKeyOf(KeyKind kind, const QString& operation)
{
    bool set = false;
    if (kind == KeyKind::Terminal) {
        set = setHeldTerminalKey();
    } else {
        QByteArray key = StoredKeys::installationKey();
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
    const TerminalKeyHold field; // the field's own when no request holds the key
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
    if (held.usable) {
        wipeBlowfishTables(held.tables);
        wipeBlowfishTables(BlowfishTables::instance());
    }
    held.usable = false;
    held.scheduled = false;
}

bool terminalKeyHeld()
{
    return heldTerminalKey().usable;
}

bool terminalKeyUsable()
{
    const bool usable = heldTerminalKey().holds > 0 ? scheduledTerminalKey().usable : StoredKeys::hasUsableTerminalKey();
    if (usable)
        return true;
    logRefusedKey(KeyKind::Terminal, QStringLiteral("terminalKeyUsable"));
    return false;
}
