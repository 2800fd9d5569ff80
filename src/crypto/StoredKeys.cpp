/*
 * Reads and writes two cipher keys as hexadecimal text in the client registry. The terminal key's
 * text is itself enciphered, so reading or storing it first sets the installation key in the
 * program's one set of Blowfish tables, and that key is still set afterwards. Each store reads its
 * value back and compares, which is how a failed write shows.
 */
#include "crypto/StoredKeys.h"

#include "crypto/CbcText.h"
#include "core/ClientRegistry.h"
#include "crypto/basBlowfish.h"
#include "crypto/basConvert.h"

namespace {

const QString installationKeySubkey = QStringLiteral("id");
const QString installationKeyValue = QStringLiteral("gen_id");
const QString terminalKeySubkey = QStringLiteral("cKey");
const QString terminalKeyValue = QStringLiteral("Key");

// hexToBytes puts a "0" before an odd number of digits, so "ABC" is usable here and gives the two
// bytes 0A BC.
QByteArray usableKeyBytes(const QString& hexText)
{
    bool ok = false;
    QByteArray key = hexToBytes(hexText.trimmed(), &ok);
    if (!ok || key.isEmpty() || key.size() > blowfishMaxKeyBytes)
        return {};
    return key;
}

constexpr int terminalKeyDigits = 32;

bool isHexDigits(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

} // namespace

bool StoredKeys::isTerminalKeyText(const QString& hexText)
{
    const QString text = hexText.trimmed();
    return text.size() == terminalKeyDigits && isHexDigits(text);
}

bool StoredKeys::isUsableKeyText(const QString& hexText)
{
    return !usableKeyBytes(hexText).isEmpty();
}

QByteArray StoredKeys::installationKey()
{
    return usableKeyBytes(readClientValue(installationKeySubkey, installationKeyValue));
}

QByteArray StoredKeys::terminalKey()
{
    QByteArray installation = installationKey();
    const bool set = setBlowfishKey(installation);
    installation.fill('\0');
    if (!set)
        return {};
    QByteArray keyText = decipherHexToBytes(readClientValue(terminalKeySubkey, terminalKeyValue));
    QString keyHex = QString::fromLatin1(keyText);
    // Deciphering with a wrong installation key yields bytes that are very unlikely to be 32
    // hexadecimal digits, so this test turns them into an empty key.
    const QByteArray key = isTerminalKeyText(keyHex) ? usableKeyBytes(keyHex) : QByteArray();
    keyText.fill('\0');
    keyHex.fill(QLatin1Char('0'));
    return key;
}

bool StoredKeys::hasUsableTerminalKey()
{
    QByteArray key = terminalKey();
    const bool usable = !key.isEmpty();
    key.fill('\0');
    return usable;
}

bool StoredKeys::storeInstallationKey(const QString& hexText)
{
    if (!isUsableKeyText(hexText))
        return false;
    writeClientValue(installationKeySubkey, installationKeyValue, hexText.trimmed().toUpper());
    // Compared in the trimmed, upper-case form that was written; the caller's own text could
    // differ in case or blanks.
    return readClientValue(installationKeySubkey, installationKeyValue) == hexText.trimmed().toUpper();
}

bool StoredKeys::storeTerminalKey(const QString& hexText)
{
    QByteArray installation = installationKey();
    // The text is tested first, so a refused one leaves the cipher's current key as it was. With
    // no installation key stored, setBlowfishKey gets an empty array and answers false.
    const bool set = isTerminalKeyText(hexText) && setBlowfishKey(installation);
    installation.fill('\0');
    if (!set)
        return false;
    // The 32 digits are enciphered as text, not the 16 bytes they stand for, because terminalKey()
    // expects to decipher digits.
    const QString stored = encipherBytesToHex(hexText.trimmed().toUpper().toLatin1());
    writeClientValue(terminalKeySubkey, terminalKeyValue, stored);
    return readClientValue(terminalKeySubkey, terminalKeyValue) == stored;
}
