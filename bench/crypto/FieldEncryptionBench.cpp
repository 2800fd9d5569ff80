// Field encryption against OpenSSL doing the same work in the same run.
//
// encryptWithTerminalKey reads the installation key and the stored terminal key from the registry,
// deciphers the terminal key (5 CBC blocks) with the installation key, makes the terminal key's
// schedule and enciphers the field (2 CBC blocks) with it. The program keeps the schedules of the
// last keys set (the installation key's among them), found again by a digest of the key, but
// nothing of the terminal key outlives the hold it is deciphered in: outside a request's hold a
// field is a hold of its own, so each call makes the terminal key's schedule afresh. The OpenSSL
// floor does the same: the same registry reads, the installation key's schedule made once in a
// cipher context kept by the key's bytes, the terminal key's made at every call. decryptWithInstallationKey of 64 hex digits is one registry read and a 4-block CBC
// decipher with the installation key. The registry is kept in memory so that file reads do not
// hide the cipher.
#include "core/ClientRegistry.h"
#include "crypto/FieldEncryption.h"
#include "OpenSslBlowfish.h"
#include "platform/RegistryStore.h"
#include "crypto/StoredKeys.h"
#include "platform/Windows1252.h"
#include "MemoryRegistryStore.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

namespace {

const QString installationKeyHex = QStringLiteral("4B61767261446566656E6365496E7374616C6C");
const QString terminalKeyHex = QStringLiteral("4B61767261546573745465726D696E6C");
const QString field = QStringLiteral("081234567890"); // 12 characters

MemoryRegistryStore& registry()
{
    static MemoryRegistryStore store;
    return store;
}

const OpenSslBlowfish& openSsl()
{
    static const OpenSslBlowfish cipher(OpenSslBlowfish::Schedules::Kept);
    return cipher;
}

const OpenSslBlowfish& openSslFreshSchedules()
{
    static const OpenSslBlowfish cipher(OpenSslBlowfish::Schedules::PerCall);
    return cipher;
}

QString sixtyFourDigitCipher()
{
    return encryptWithInstallationKey(QString(31, QLatin1Char('x'))); // 31 bytes + 1 of padding: 4 blocks
}

// The floor of encryptWithTerminalKey: the same registry reads, the terminal key deciphered with
// the installation key, the terminal key's schedule made and the field enciphered with it.
QString openSslEncryptWithTerminalKey(const QString& plainText)
{
    const QByteArray installation = QByteArray::fromHex(readClientValue("id", "gen_id").toLatin1());
    const QByteArray storedKey = QByteArray::fromHex(readClientValue("cKey", "Key").toLatin1());
    const QByteArray terminal = QByteArray::fromHex(openSsl().decrypt(installation, storedKey));
    return QString::fromLatin1(
        openSslFreshSchedules().encrypt(terminal, Windows1252::encode(plainText)).toHex().toUpper());
}

QString openSslDecryptWithInstallationKey(const QString& hexText)
{
    const QByteArray installation = QByteArray::fromHex(readClientValue("id", "gen_id").toLatin1());
    return Windows1252::decode(openSsl().decrypt(installation, QByteArray::fromHex(hexText.toLatin1())));
}

void BM_EncryptWithTerminalKey(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(encryptWithTerminalKey(field));
}

void BM_OpenSslSameWorkAsEncryptWithTerminalKey(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(openSslEncryptWithTerminalKey(field));
}

void BM_DecryptWithInstallationKey64Digits(benchmark::State& state)
{
    const QString cipher = sixtyFourDigitCipher();
    for (auto _ : state)
        benchmark::DoNotOptimize(decryptWithInstallationKey(cipher));
}

void BM_OpenSslSameWorkAsDecryptWithInstallationKey(benchmark::State& state)
{
    const QString cipher = sixtyFourDigitCipher();
    for (auto _ : state)
        benchmark::DoNotOptimize(openSslDecryptWithInstallationKey(cipher));
}

// The floors give the program's own texts, or they would not be doing its work.
bool floorsAgree()
{
    const QString cipher = sixtyFourDigitCipher();
    return openSslEncryptWithTerminalKey(field) == encryptWithTerminalKey(field)
        && openSslDecryptWithInstallationKey(cipher) == decryptWithInstallationKey(cipher);
}

} // namespace

BENCHMARK(BM_OpenSslSameWorkAsEncryptWithTerminalKey)->MeasureProcessCPUTime();
BENCHMARK(BM_EncryptWithTerminalKey)->MeasureProcessCPUTime();
BENCHMARK(BM_OpenSslSameWorkAsDecryptWithInstallationKey)->MeasureProcessCPUTime();
BENCHMARK(BM_DecryptWithInstallationKey64Digits)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    RegistryStore::setInstance(&registry());
    if (!openSsl().isAvailable() || !openSslFreshSchedules().isAvailable()
        || !StoredKeys::storeInstallationKey(installationKeyHex)
        || !StoredKeys::storeTerminalKey(terminalKeyHex) || !floorsAgree())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RegistryStore::setInstance(nullptr);
    return 0;
}
