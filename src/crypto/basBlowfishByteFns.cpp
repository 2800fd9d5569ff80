/*
 * Pads byte arrays and chains the block cipher over them in CBC mode. The CBC functions do no
 * padding themselves: padBytes belongs before encryptCbc and unpadBytes after decryptCbc. In both
 * directions the first block is combined with the initialisation vector and each later one with
 * the cipher text of the block before it.
 */
#include "crypto/basBlowfishByteFns.h"

#include "core/KavraError.h"
#include "crypto/basBlowfish.h"

#include <cstring>

namespace {

constexpr int subscriptOutOfRange = 9;

QByteArray eightByteVector(const QByteArray& initialisationVector)
{
    QByteArray vector = initialisationVector.left(blowfishBlockSize);
    // left() gives at most 8 bytes, so the count is never negative; a 3-byte vector gets 5 zero
    // bytes.
    vector.append(blowfishBlockSize - vector.size(), '\0');
    return vector;
}

qsizetype wholeBlockBytes(const QByteArray& bytes)
{
    if (bytes.size() < blowfishBlockSize)
        throw KavraError(subscriptOutOfRange, QStringLiteral("Subscript out of range"), QStringLiteral("basBlowfishByteFns"));
    // 20 bytes give 16: the last 4 are left out of the output too.
    return bytes.size() - bytes.size() % blowfishBlockSize;
}

unsigned char* writable(QByteArray& bytes)
{
    // data() detaches a shared array, so writing to the result of left() cannot change the
    // caller's input.
    return reinterpret_cast<unsigned char*>(bytes.data());
}

} // namespace

QByteArray padBytes(const QByteArray& bytes)
{
    // 5 bytes get three bytes of value 3. 8 bytes get eight of value 8, so that unpadBytes finds a
    // count at the end even of whole blocks.
    const int n = blowfishBlockSize - int(bytes.size() % blowfishBlockSize);
    QByteArray padded = bytes;
    padded.append(n, char(n));
    return padded;
}

QByteArray unpadBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return bytes;
    const int last = static_cast<unsigned char>(bytes.back());
    if (last > blowfishBlockSize)
        return bytes;
    // The floor of 0 covers a count larger than the array: 3 bytes ending in 5 give an empty
    // result.
    return bytes.left(qMax<qsizetype>(0, bytes.size() - last));
}

void xorBlock(unsigned char* target, const unsigned char* source, int count)
{
    for (int i = 0; i < count; ++i)
        target[i] ^= source[i];
}

QByteArray encryptCbc(const QByteArray& bytes, const QByteArray& initialisationVector)
{
    const qsizetype length = wholeBlockBytes(bytes);
    QByteArray output = bytes.left(length);
    QByteArray previous = eightByteVector(initialisationVector);
    const unsigned char* chain = writable(previous);
    unsigned char* blocks = writable(output);
    for (qsizetype at = 0; at < length; at += blowfishBlockSize) {
        unsigned char* block = blocks + at;
        xorBlock(block, chain, blowfishBlockSize);
        encryptBlock(block);
        // Points into output itself, which is not resized during the loop, so the next block finds
        // this cipher text in place.
        chain = block;
    }
    return output;
}

QByteArray decryptCbc(const QByteArray& bytes, const QByteArray& initialisationVector)
{
    const qsizetype length = wholeBlockBytes(bytes);
    QByteArray output = bytes.left(length);
    unsigned char previous[blowfishBlockSize];
    std::memcpy(previous, eightByteVector(initialisationVector).constData(), blowfishBlockSize);
    unsigned char* blocks = writable(output);
    for (qsizetype at = 0; at < length; at += blowfishBlockSize) {
        unsigned char* block = blocks + at;
        unsigned char kept[blowfishBlockSize];
        // decryptBlock overwrites the block, so its cipher text is saved first for the XOR of the
        // next one.
        std::memcpy(kept, block, blowfishBlockSize);
        decryptBlock(block);
        xorBlock(block, previous, blowfishBlockSize);
        std::memcpy(previous, kept, blowfishBlockSize);
    }
    return output;
}
