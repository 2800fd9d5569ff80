#pragma once

// Looks for a run of bytes in this process's readable and writable memory: the heap, the other
// anonymous mappings, the stacks and the writable data of the program and its libraries. Freed
// heap memory stays mapped, so a buffer freed without being overwritten is found as well as a live
// one. The run is given masked (each byte XOR `mask`), so that the pattern a test looks for is never
// itself in memory; memory is read through /proc/self/mem, which reads what is mapped without
// touching it.
//
// Under AddressSanitizer the scan cannot be trusted (its shadow and quarantine regions are huge,
// and its allocator keeps freed memory in ways of its own): memoryScanAvailable() says false there,
// and tests check only what does not scan.

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KAVRA_SCAN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAVRA_SCAN_ADDRESS_SANITIZER 1
#endif
#endif

namespace ProcessMemory {

constexpr unsigned char mask = 0xA5;

inline constexpr bool memoryScanAvailable()
{
#ifdef KAVRA_SCAN_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}

// bytes, each XOR mask.
inline QByteArray masked(const unsigned char* bytes, qsizetype size)
{
    QByteArray result(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        result[i] = char(bytes[i] ^ mask);
    return result;
}

struct Region
{
    quint64 start = 0;
    quint64 end = 0;
};

// The readable and writable mappings but the kernel's own pages.
inline QList<Region> writableRegions()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QList<Region> regions;
    if (!maps.open(QIODevice::ReadOnly))
        return regions;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5 || !fields.at(1).startsWith("rw"))
            continue;
        if (fields.size() >= 6 && (fields.at(5) == "[vvar]" || fields.at(5) == "[vsyscall]"))
            continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        bool startOk = false;
        bool endOk = false;
        Region region{range.value(0).toULongLong(&startOk, 16), range.value(1).toULongLong(&endOk, 16)};
        if (startOk && endOk && region.end > region.start)
            regions.append(region);
    }
    return regions;
}

inline bool matchesAt(const unsigned char* at, const QByteArray& maskedRun)
{
    for (qsizetype i = 1; i < maskedRun.size(); ++i)
        if ((at[i] ^ mask) != static_cast<unsigned char>(maskedRun.at(i)))
            return false;
    return true;
}

inline bool chunkHolds(const unsigned char* chunk, size_t size, const QByteArray& maskedRun)
{
    const auto run = size_t(maskedRun.size());
    const int first = static_cast<unsigned char>(maskedRun.at(0)) ^ mask;
    const unsigned char* from = chunk;
    const unsigned char* const last = chunk + size - run;
    while (from <= last) {
        const auto* found = static_cast<const unsigned char*>(std::memchr(from, first, size_t(last - from) + 1));
        if (!found)
            return false;
        if (matchesAt(found, maskedRun))
            return true;
        from = found + 1;
    }
    return false;
}

// Counts the regions read, so that a test can see the scan looked at memory at all.
struct Scan
{
    bool found = false;
    qint64 bytesRead = 0;
};

// Chunks overlap by the run's length less one, so that a run across two chunks is found.
inline Scan scanFor(const QByteArray& maskedRun)
{
    Scan scan;
    const int memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (memory < 0 || maskedRun.isEmpty())
        return scan;
    constexpr size_t chunkBytes = 1 << 20;
    std::vector<unsigned char> chunk(chunkBytes);
    const auto overlap = quint64(maskedRun.size() - 1);
    for (const Region& region : writableRegions()) {
        for (quint64 at = region.start; at < region.end && !scan.found; at += chunkBytes - overlap) {
            const size_t want = size_t(std::min<quint64>(chunkBytes, region.end - at));
            const ssize_t got = ::pread(memory, chunk.data(), want, off_t(at));
            if (got <= 0)
                continue; // a page that cannot be read: the rest of the region may be
            scan.bytesRead += got;
            scan.found = size_t(got) >= size_t(maskedRun.size()) && chunkHolds(chunk.data(), size_t(got), maskedRun);
        }
        if (scan.found)
            break;
    }
    std::fill(chunk.begin(), chunk.end(), 0);
    ::close(memory);
    return scan;
}

} // namespace ProcessMemory
