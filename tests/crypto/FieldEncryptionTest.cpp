/*
 * Checks field encryption under two stored keys by comparing its results with an independent
 * OpenSSL run and by deciphering them again. The keys reach the code through registry values:
 * id/gen_id holds the installation key, and cKey/Key holds the terminal key enciphered under it.
 * The installation key must therefore be stored first, and changing it makes the stored terminal
 * key unusable. Tests store keys through StoredKeys, or write the raw value with writeClientValue
 * where StoredKeys would refuse it. Failures show up as empty strings, with errorLog.txt read to
 * see whether an entry was made.
 */
#include "core/ClientRegistry.h"
#include "crypto/BlowfishTables.h"
#include "crypto/FieldEncryption.h"
#include "OpenSslBlowfish.h"
#include "crypto/StoredKeys.h"
#include "TestEnvironment.h"
#include "support/CountingRegistryStore.h"
#include "platform/Windows1252.h"
#include "crypto/basConvert.h"
#include "crypto/SecretWipe.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

const QString installationKeyHex = QStringLiteral("0123456789ABCDEFF0E1D2C3B4A59687");
// The digits are upper case because a test compares the deciphered registry value with this
// constant exactly. It must keep 32 digits, as a terminal key of any other length is refused.
const QString terminalKeyHex = QStringLiteral("3A6F1C9E22D4B7058E1A7C0D55F2B913");

void provisionKeys()
{
    // This order is required: the terminal key is enciphered under the installation key, so
    // storing it first would fail. The ASSERT macros also need the helper to return void.
    ASSERT_TRUE(StoredKeys::storeInstallationKey(installationKeyHex));
    ASSERT_TRUE(StoredKeys::storeTerminalKey(terminalKeyHex));
}

// The expected cipher text, worked out without the code under test. The text goes in as
// Windows-1252 bytes, so an accented letter such as é counts as one byte, and the result is
// upper-case hex because the tests compare it digit by digit.
QString openSslHex(const QString& keyHex, const QString& text)
{
    const OpenSslBlowfish openSsl;
    return QString::fromLatin1(openSsl.encrypt(hexToBytes(keyHex), Windows1252::encode(text)).toHex().toUpper());
}

} // namespace

TEST(FieldEncryption, InstallationKeyRoundTripsAndAgreesWithOpenSsl)
{
    TestEnvironment env;
    provisionKeys();
    // The lengths sit around the 8-byte block: 0, 4, 8 and 2 bytes, then 19 with a non-ASCII
    // letter, then 71, which leaves room for just one byte of padding.
    for (const QString& text : {QString(), QString("1234"), QString("12345678"), QString("sa"),
                                QString("Caf\u00e9 Jl. Merdeka 17"), QString(71, QLatin1Char('x'))}) {
        const QString cipher = encryptWithInstallationKey(text);
        EXPECT_EQ(cipher, openSslHex(installationKeyHex, text)) << text.toStdString();
        // Padding adds 1 to 8 bytes, so n bytes fill 1 + n/8 blocks of 16 hex digits each: 0 bytes
        // give 16 digits, 8 give 32, 19 give 48 and 71 give 144.
        EXPECT_EQ(cipher.size(), 16 * (1 + Windows1252::encode(text).size() / 8));
        EXPECT_EQ(cipher, cipher.toUpper());
        EXPECT_EQ(decryptWithInstallationKey(cipher), text);
        EXPECT_EQ(decryptStoredPin(cipher), text);
        EXPECT_EQ(encryptWithInstallationKey(text), cipher) << "the initialisation vector is fixed";
    }
    EXPECT_EQ(encryptWithInstallationKey("").size(), 16);
    EXPECT_EQ(encryptWithInstallationKey("ABCDEFGH").size(), 32);
}

TEST(FieldEncryption, TerminalKeyIsStoredEncipheredAndUsedInMemoryOnly)
{
    TestEnvironment env;
    provisionKeys();
    // Reads the raw registry value, not the key. What is enciphered is the key's hex text, so
    // deciphering it gives back the 32 digits themselves.
    const QString stored = readClientValue("cKey", "Key");
    EXPECT_FALSE(stored.contains(terminalKeyHex, Qt::CaseInsensitive));
    EXPECT_EQ(decryptWithInstallationKey(stored), terminalKeyHex);

    const QString cipher = encryptWithTerminalKey("081234567890");
    EXPECT_EQ(cipher, openSslHex(terminalKeyHex, "081234567890"));
    // Deciphered with the other key: a wrong text, and no error.
    EXPECT_NE(decryptWithInstallationKey(cipher), "081234567890");
    EXPECT_FALSE(env.readFile("errorLog.txt").size() > 0);
}

TEST(FieldEncryption, DamagedOrOddCipherTextGivesAnEmptyOrTheReadableText)
{
    TestEnvironment env;
    provisionKeys();
    // Known answers (OpenSSL's Blowfish-CBC, zero vector, under installationKeyHex):
    // "PIN1" -> 9478170BB34D60B9, "PIN2" -> 0535CAFCD979129A.
    const QString pin1 = QStringLiteral("9478170BB34D60B9");
    // These are assertions because the table below is built on both cipher texts; with another
    // answer its rows would mean nothing.
    ASSERT_EQ(encryptWithInstallationKey("PIN1"), pin1);
    ASSERT_EQ(encryptWithInstallationKey("PIN2"), QStringLiteral("0535CAFCD979129A"));
    struct Case
    {
        QString input;
        QString expected;
    };
    // "ABCDEF" is only 3 bytes, less than one block. With "00" added, pin1 is 9 bytes, of which
    // the first 8 are deciphered and the ninth is dropped.
    const Case cases[] = {
        {"", ""},
        {" ", ""},
        {"ABCDEF", ""},                     // fewer than 8 bytes
        {"9478170bb34d60b9", "PIN1"},       // lower-case digits
        {"ZZ78170BB34D60B9", ""},           // not hex
        {pin1 + "00", "PIN1"},              // bytes after the last whole block are not used
        {"535CAFCD979129A", "PIN2"},        // 15 digits read as 16 with "0" in front
    };
    QStringList inputs;
    QStringList expected;
    for (const Case& c : cases) {
        EXPECT_EQ(decryptWithInstallationKey(c.input), c.expected) << c.input.toStdString();
        inputs.append(c.input);
        expected.append(c.expected);
    }
    // The list form must agree with the single calls position by position: an unreadable entry
    // stays in the list as an empty string, so seven inputs give seven results.
    EXPECT_EQ(decryptEachWithInstallationKey(inputs), expected);

    // A cipher text made with another key deciphers to a wrong text, never an error.
    EXPECT_NE(decryptWithInstallationKey("00112233445566778899AABBCCDDEEFF"), QString("PIN1"));
    // Damaged cipher text leaves no log entry, unlike an unusable key, which the next test expects
    // to be logged.
    EXPECT_FALSE(env.readFile("errorLog.txt").size() > 0);
}

TEST(FieldEncryption, MissingOrUnusableKeyRefusesWithAnErrorLogEntry)
{
    TestEnvironment env;
    provisionKeys();
    // Made while the key is still good, so that the empty results below come from the key and not
    // from the cipher text.
    const QString good = encryptWithInstallationKey("secret");
    ASSERT_FALSE(good.isEmpty());

    // No key, a key that is not hex, and 114 digits, which is 57 bytes and one more than the 56
    // that Blowfish takes.
    for (const QString& badKey : {QString(), QString("XYZ"), QString(114, QLatin1Char('1'))}) {
        // Written straight to the registry, since StoredKeys would refuse these values and leave
        // the good key in place.
        writeClientValue("id", "gen_id", badKey);
        EXPECT_EQ(encryptWithInstallationKey("secret"), "") << badKey.toStdString();
        EXPECT_EQ(decryptWithInstallationKey(good), "");
        EXPECT_EQ(decryptEachWithInstallationKey({good, good}), QStringList({"", ""}));
        EXPECT_EQ(encryptWithTerminalKey("secret"), "") << "the terminal key needs the installation key";
        const QString log = Windows1252::decode(env.readFile("errorLog.txt"));
        EXPECT_TRUE(log.contains("Terminal key")) << log.toStdString();
        // The entry may name the terminal key but must not carry its digits in either case.
        EXPECT_FALSE(log.contains(terminalKeyHex, Qt::CaseInsensitive));
    }

    // With the right key back, the earlier cipher text reads again, so the refusals left nothing
    // behind. Emptying only the terminal key then stops only the terminal key's fields.
    writeClientValue("id", "gen_id", installationKeyHex);
    writeClientValue("cKey", "Key", "");
    EXPECT_EQ(encryptWithTerminalKey("secret"), "");
    EXPECT_EQ(decryptWithInstallationKey(good), "secret");
}

TEST(FieldEncryption, KeyStoringRefusesUnusableKeys)
{
    TestEnvironment env;
    EXPECT_FALSE(StoredKeys::storeTerminalKey(terminalKeyHex)) << "no installation key yet";
    EXPECT_FALSE(StoredKeys::storeInstallationKey(""));
    EXPECT_FALSE(StoredKeys::storeInstallationKey("0G"));
    EXPECT_FALSE(StoredKeys::storeInstallationKey(QString(114, QLatin1Char('A'))));
    // 112 digits are 56 bytes, the longest Blowfish key, while the 114 above are one byte too
    // many. The lower-case input comes back in upper case, so the stored form does not depend on
    // how the key was typed.
    EXPECT_TRUE(StoredKeys::storeInstallationKey(QString(112, QLatin1Char('a'))));
    EXPECT_EQ(readClientValue("id", "gen_id"), QString(112, QLatin1Char('A')));
    EXPECT_FALSE(StoredKeys::storeTerminalKey("not hex"));
    // Still empty after both refused calls, the one without an installation key and the one with
    // bad digits: a refusal writes nothing.
    EXPECT_TRUE(readClientValue("cKey", "Key").isEmpty());
}

// The terminal key is the 16-byte key the gateway holds for the terminal: 32 hexadecimal digits.
// Any other stored key is refused before a request enciphers with it.
TEST(FieldEncryption, TheTerminalKeyIsThirtyTwoHexadecimalDigits)
{
    TestEnvironment env;
    ASSERT_TRUE(StoredKeys::storeInstallationKey(installationKeyHex));
    // In turn: 20 digits, 34 digits, 32 characters ending in G, and 31 digits followed by an
    // Arabic-Indic three. The last is a digit to Unicode but not a hexadecimal one, so a check
    // based on QChar::isDigit would let it through.
    for (const QString& refused : {QString("3A6F1C9E22D4B7058E1A"), QString(34, QLatin1Char('A')),
                                   QString("3A6F1C9E22D4B7058E1A7C0D55F2B91G"), QString::fromUtf8("3A6F1C9E22D4B7058E1A7C0D55F2B91\u0663")}) {
        EXPECT_FALSE(StoredKeys::storeTerminalKey(refused)) << refused.toStdString();
        // The same key stored by other means (an older provisioning, a hand edit) is not used.
        writeClientValue("cKey", "Key", encryptWithInstallationKey(refused));
        // The value was enciphered under the right installation key, so it deciphers without
        // trouble; it is the form of the key found inside that must be refused, at use as well as
        // at storing.
        EXPECT_FALSE(StoredKeys::hasUsableTerminalKey()) << refused.toStdString();
        EXPECT_FALSE(terminalKeyUsable());
        EXPECT_EQ(encryptWithTerminalKey("secret"), "");
    }
    // The value looks like a key, but it is read as cipher text, so a plain key placed here is not
    // taken as one.
    writeClientValue("cKey", "Key", "00112233445566778899AABBCCDDEEFF"); // deciphers to no key text
    EXPECT_FALSE(terminalKeyUsable());
    const QString log = Windows1252::decode(env.readFile("errorLog.txt"));
    EXPECT_TRUE(log.contains("Terminal key")) << log.toStdString();
    // These 20 digits begin three of the four refused keys, so one search covers them all,
    // including a key logged only in part.
    EXPECT_FALSE(log.contains("3A6F1C9E22D4B7058E1A", Qt::CaseInsensitive));

    // Surrounding spaces and lower case are accepted when storing; the cipher text must equal the
    // one made with the plain upper-case key.
    ASSERT_TRUE(StoredKeys::storeTerminalKey(" " + terminalKeyHex.toLower() + " "));
    EXPECT_TRUE(terminalKeyUsable());
    EXPECT_EQ(encryptWithTerminalKey("081234567890"), openSslHex(terminalKeyHex, "081234567890"));
}

// The tables of recent keys are kept: whatever key is stored now is the one a field is enciphered
// with, also when it comes back after several others have pushed its tables out.
TEST(FieldEncryption, AChangedKeyIsUsedForTheNextField)
{
    TestEnvironment env;
    provisionKeys();
    const QString payee = QStringLiteral("081234567890");
    EXPECT_EQ(encryptWithTerminalKey(payee), openSslHex(terminalKeyHex, payee));

    // Five other keys come before the first one returns at the end of the list, so its tables must
    // be made again or found again correctly.
    const QStringList terminalKeys = {
        QStringLiteral("00112233445566778899AABBCCDDEEFF"), QStringLiteral("FFEEDDCCBBAA99887766554433221100"),
        QStringLiteral("0F1E2D3C4B5A69788796A5B4C3D2E1F0"), QStringLiteral("13579BDF02468ACE13579BDF02468ACE"),
        QStringLiteral("2468ACE013579BDF2468ACE013579BDF"), terminalKeyHex};
    for (const QString& key : terminalKeys) {
        ASSERT_TRUE(StoredKeys::storeTerminalKey(key));
        EXPECT_EQ(encryptWithTerminalKey(payee), openSslHex(key, payee)) << key.toStdString();
        // Uses the installation key between two terminal keys, so tables left from one key would
        // show up as a wrong cipher text for the other.
        EXPECT_EQ(encryptWithInstallationKey(payee), openSslHex(installationKeyHex, payee));
    }

    // 16 digits, or 8 bytes: the fixed length of 32 digits holds for the terminal key only.
    const QString otherInstallationKey = QStringLiteral("A1B2C3D4E5F60718");
    ASSERT_TRUE(StoredKeys::storeInstallationKey(otherInstallationKey));
    EXPECT_EQ(encryptWithInstallationKey(payee), openSslHex(otherInstallationKey, payee));
    EXPECT_EQ(encryptWithTerminalKey(payee), QString()) << "the terminal key was stored under the old installation key";
    // Storing the terminal key again enciphers it under the new installation key, which makes it
    // usable once more.
    ASSERT_TRUE(StoredKeys::storeTerminalKey(terminalKeys.first()));
    EXPECT_EQ(encryptWithTerminalKey(payee), openSslHex(terminalKeys.first(), payee));
}

TEST(FieldEncryption, AHoldDeciphersTheTerminalKeyOnceAndWipesItAtItsEnd)
{
    TestEnvironment env;
    provisionKeys();
    RegistryKeyHandle keyPath;
    openRegistryKey(RegistryRoot::LocalMachine, clientRegistryPath(QStringLiteral("cKey")), keyPath);
    // Counts reads of the one value cKey/Key, so reads of the installation key do not disturb the
    // numbers below.
    const CountingRegistryStore registry(env.registry, keyPath.path, QStringLiteral("Key"));
    const auto keyReads = [&] { return registry.reads(); };
    const QString payee = QStringLiteral("081234567890");
    QList<qsizetype> wiped;
    setSecretWipeObserver([&wiped](const char*, qsizetype bytes) { wiped.append(bytes); });
    // The observer writes into a local list, so it must be removed before that list goes. Locals
    // are destroyed in reverse order, which puts this guard ahead of the list, and the last hold
    // in the test ahead of the guard.
    const auto stopWatching = qScopeGuard([] { setSecretWipeObserver({}); });

    int before = keyReads();
    {
        const TerminalKeyHold sale;
        EXPECT_EQ(keyReads(), before) << "a hold deciphers nothing until a field needs the key";
        wiped.clear();
        EXPECT_TRUE(terminalKeyUsable());
        // 32 hex digits make 16 key bytes. QList::value gives 0 for an index out of range, so a
        // run without any wipe fails here instead of stopping the program.
        EXPECT_EQ(wiped.value(wiped.size() - 1), 16) << "the deciphered key is wiped as soon as its schedule is made";
        {
            // A hold inside a hold: when it ends the key stays held, and the field enciphered
            // after it must not read the registry again.
            const TerminalKeyHold request;
            EXPECT_EQ(encryptWithTerminalKey(payee), openSslHex(terminalKeyHex, payee));
            EXPECT_EQ(encryptWithTerminalKey(QStringLiteral("10000")), openSslHex(terminalKeyHex, QStringLiteral("10000")));
        }
        EXPECT_EQ(encryptWithTerminalKey(QStringLiteral("123456")), openSslHex(terminalKeyHex, QStringLiteral("123456")));
        // The installation key's fields are enciphered as before, beside the held key.
        EXPECT_EQ(encryptWithInstallationKey(payee), openSslHex(installationKeyHex, payee));
        EXPECT_EQ(keyReads(), before + 1) << "read and deciphered once, its schedule kept until the last hold ends";
        EXPECT_TRUE(terminalKeyHeld());
        // Drops the sizes seen so far, so that the exact comparison after the block sees only what
        // the end of the outer hold wipes.
        wiped.clear();
    }
    EXPECT_EQ(wiped, (QList<qsizetype>{sizeof(BlowfishTables), sizeof(BlowfishTables)}))
        << "the hold's schedule and the program's tables, which held it, are wiped when the hold ends";
    EXPECT_FALSE(terminalKeyHeld());

    // Without a hold, each field deciphers the key afresh: a key stored since is used at once.
    before = keyReads();
    const QString otherKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    ASSERT_TRUE(StoredKeys::storeTerminalKey(otherKey));
    EXPECT_EQ(encryptWithTerminalKey(payee), openSslHex(otherKey, payee));
    EXPECT_EQ(encryptWithTerminalKey(payee), openSslHex(otherKey, payee));
    // Two fields mean at least two reads. The bound is not exact because storing the key may read
    // the value as well.
    EXPECT_GE(keyReads(), before + 2);

    // A hold over a key that cannot be used refuses each field, as without one.
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("Key"), QStringLiteral("not a key"));
    // Taking a hold does not report an unusable key; the refusal shows only when a field asks for
    // it.
    const TerminalKeyHold refused;
    EXPECT_FALSE(terminalKeyUsable());
    EXPECT_EQ(encryptWithTerminalKey(payee), QString());
}
