// The digest classes against OpenSSL's EVP over the same bytes in the same run.
//
// clsMD5 has its own compression: DigestFileToHexStr of a 256 MiB file (read once before, so it
// is in the page cache) against reading the same file the same way into EVP's MD5. clsSHA and
// clsSHA256 hand the bytes to EVP themselves: SHA1 and SHA256 of a 16 Mi-character text, its
// conversion to bytes included, against Qt's conversion of the same text to the same bytes (the
// text is printable ASCII, whose Windows-1252 and low bytes are its Latin-1 bytes) and EVP over
// them. Times are CPU time.
#include "CpuTiming.h"
#include "dormant/clsMD5.h"
#include "dormant/clsSHA.h"
#include "dormant/clsSHA256.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr qint64 FileBytes = qint64(256) << 20;
constexpr qsizetype TextCharacters = qsizetype(16) << 20;
constexpr qint64 ReadBlock = 1 << 20;

QString filePath()
{
    return QDir::temp().filePath(QStringLiteral("kavra-bench-digest.bin"));
}

void writeFileOnce()
{
    QFile file(filePath());
    if (file.size() == FileBytes)
        return;
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray block(ReadBlock, Qt::Uninitialized);
    QRandomGenerator random(1);
    for (qint64 written = 0; written < FileBytes; written += block.size()) {
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        file.write(block);
    }
}

const QString& text()
{
    static const QString value = [] {
        QString made(TextCharacters, Qt::Uninitialized);
        QRandomGenerator random(2);
        for (QChar& character : made)
            character = QChar(char16_t(0x20 + random.bounded(0x5F))); // printable ASCII
        return made;
    }();
    return value;
}

// No preparation before the clock starts.
std::unique_ptr<int> nothing()
{
    return std::make_unique<int>(0);
}

QByteArray evpOver(const EVP_MD* type, const char* data, qsizetype size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data, std::size_t(size), digest, &length, type, nullptr);
    return QByteArray(reinterpret_cast<const char*>(digest), int(length));
}

void BM_Md5File_Bare(benchmark::State& state)
{
    bench::cpuTimedRuns(state, "md5 file", true, nothing, [](int) {
        QFile file(filePath());
        file.open(QIODevice::ReadOnly);
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestInit_ex(context, EVP_md5(), nullptr);
        QByteArray block(ReadBlock, Qt::Uninitialized);
        for (qint64 read; (read = file.read(block.data(), block.size())) > 0;)
            EVP_DigestUpdate(context, block.constData(), std::size_t(read));
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context, digest, &length);
        EVP_MD_CTX_free(context);
        benchmark::DoNotOptimize(digest);
    });
}

void BM_Md5File_DigestFileToHexStr(benchmark::State& state)
{
    clsMD5 md5;
    bench::cpuTimedRuns(state, "md5 file", false, nothing, [&](int) { benchmark::DoNotOptimize(md5.DigestFileToHexStr(filePath())); });
}

void BM_Sha1Text_Bare(benchmark::State& state)
{
    bench::cpuTimedRuns(state, "sha1 text", true, nothing, [](int) {
        const QByteArray bytes = text().toLatin1();
        benchmark::DoNotOptimize(evpOver(EVP_sha1(), bytes.constData(), bytes.size()));
    });
}

void BM_Sha1Text_SHA1(benchmark::State& state)
{
    const clsSHA sha;
    bench::cpuTimedRuns(state, "sha1 text", false, nothing, [&](int) { benchmark::DoNotOptimize(sha.SHA1(text())); });
}

void BM_Sha256Text_Bare(benchmark::State& state)
{
    bench::cpuTimedRuns(state, "sha256 text", true, nothing, [](int) {
        const QByteArray bytes = text().toLatin1();
        benchmark::DoNotOptimize(evpOver(EVP_sha256(), bytes.constData(), bytes.size()));
    });
}

void BM_Sha256Text_SHA256(benchmark::State& state)
{
    const clsSHA256 sha;
    bench::cpuTimedRuns(state, "sha256 text", false, nothing, [&](int) { benchmark::DoNotOptimize(sha.SHA256(text())); });
}

// The floors digest the bytes the classes digest, or they would not be doing their work.
bool floorsAgree()
{
    const QByteArray bytes = text().toLatin1();
    return QString::fromLatin1(evpOver(EVP_sha1(), bytes.constData(), bytes.size()).toHex().toUpper()) == clsSHA().SHA1(text())
        && QString::fromLatin1(evpOver(EVP_sha256(), bytes.constData(), bytes.size()).toHex()) == clsSHA256().SHA256(text());
}

} // namespace

BENCHMARK(BM_Md5File_Bare)->UseManualTime()->MeasureProcessCPUTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Md5File_DigestFileToHexStr)->UseManualTime()->MeasureProcessCPUTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha1Text_Bare)->UseManualTime()->MeasureProcessCPUTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha1Text_SHA1)->UseManualTime()->MeasureProcessCPUTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha256Text_Bare)->UseManualTime()->MeasureProcessCPUTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha256Text_SHA256)->UseManualTime()->MeasureProcessCPUTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    writeFileOnce();
    if (!floorsAgree())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(filePath());
    return 0;
}
