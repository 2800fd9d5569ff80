// Field encryption against OpenSSL doing the same work in the same run.
//
// Every enciphered field runs a full key schedule. encryptWithTerminalKey first deciphers the
// stored terminal key with the installation key, so its work is two key sets, a 5-block CBC
// decipher and a 2-block CBC encipher; the OpenSSL baseline does exactly that, reading the same
// registry values. decryptWithInstallationKey of 64 hex digits is one key set and a 4-block CBC
// decipher. The registry is kept in memory so that file reads do not hide the cipher.
#include "ClientRegistry.h"
#include "FieldEncryption.h"
#include "OpenSslBlowfish.h"
#include "RegistryStore.h"
#include "StoredKeys.h"
#include "Windows1252.h"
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
    static const OpenSslBlowfish cipher;
    return cipher;
}

QString sixtyFourDigitCipher()
{
    return encryptWithInstallationKey(QString(31, QLatin1Char('x'))); // 31 bytes + 1 of padding: 4 blocks
}

void BM_EncryptWithTerminalKey(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(encryptWithTerminalKey(field));
}

void BM_OpenSslSameWorkAsEncryptWithTerminalKey(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray installation = QByteArray::fromHex(readClientValue("id", "gen_id").toLatin1());
        const QByteArray storedKey = QByteArray::fromHex(readClientValue("cKey", "Key").toLatin1());
        const QByteArray terminal = QByteArray::fromHex(openSsl().decrypt(installation, storedKey));
        benchmark::DoNotOptimize(openSsl().encrypt(terminal, Windows1252::encode(field)).toHex().toUpper());
    }
}

void BM_OpenSslOneKeySetAndCbcOfTheField(benchmark::State& state)
{
    const QByteArray terminal = QByteArray::fromHex(terminalKeyHex.toLatin1());
    for (auto _ : state)
        benchmark::DoNotOptimize(openSsl().encrypt(terminal, Windows1252::encode(field)).toHex().toUpper());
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
    for (auto _ : state) {
        const QByteArray installation = QByteArray::fromHex(readClientValue("id", "gen_id").toLatin1());
        benchmark::DoNotOptimize(Windows1252::decode(openSsl().decrypt(installation, QByteArray::fromHex(cipher.toLatin1()))));
    }
}

} // namespace

BENCHMARK(BM_OpenSslSameWorkAsEncryptWithTerminalKey);
BENCHMARK(BM_EncryptWithTerminalKey);
BENCHMARK(BM_OpenSslOneKeySetAndCbcOfTheField);
BENCHMARK(BM_OpenSslSameWorkAsDecryptWithInstallationKey);
BENCHMARK(BM_DecryptWithInstallationKey64Digits);

int main(int argc, char** argv)
{
    RegistryStore::setInstance(&registry());
    if (!openSsl().isAvailable() || !StoredKeys::storeInstallationKey(installationKeyHex)
        || !StoredKeys::storeTerminalKey(terminalKeyHex))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RegistryStore::setInstance(nullptr);
    return 0;
}
