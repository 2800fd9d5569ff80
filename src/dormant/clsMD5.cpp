/*
 * Computes MD5 digests of texts, files or bytes supplied in parts. The state is four registers, a
 * byte count and a 64-byte buffer for input that does not yet fill a block. MD5Init() resets it,
 * takeIn() feeds whole blocks to compressBlock(), and MD5Final() adds the padding and the length,
 * after which GetValues() gives the digest. The two Digest methods run this whole sequence
 * themselves, so they discard a digest in progress on the same object.
 */
#include "dormant/clsMD5.h"

#include "core/KavraError.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <bit>
#include <cstring>

namespace {

constexpr std::array<std::uint32_t, 4> InitialRegisters = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

// Files are read in blocks of this size; the compression takes whole 64-byte blocks from it.
constexpr qint64 FileReadBlock = 1 << 20;

// Assembling the word from single bytes, lowest first, gives the same result on any host byte
// order and needs no alignment of p.
inline std::uint32_t loadLittleEndian(const uchar* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Chooses bit by bit: y where x has a 1, z where it has a 0.
inline std::uint32_t f(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return z ^ (x & (y ^ z)); }
// The same choice made by z: x where z has a 1, y where it has a 0.
inline std::uint32_t g(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (z & (x ^ y)); }
inline std::uint32_t h(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t i(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

// The function is a template argument, so each round's calls can be inlined. The sums are unsigned
// and wrap at 32 bits, as MD5 requires.
template<std::uint32_t (*Function)(std::uint32_t, std::uint32_t, std::uint32_t)>
inline void step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t word,
                 std::uint32_t constant, int shift)
{
    a = b + std::rotl(a + Function(b, c, d) + word + constant, shift);
}

} // namespace

// The register is shown as a signed decimal number: 0xEFCDAB89 reads "-271733879".
QString clsMD5::RegisterA() const { return QString::number(qint32(m_registers[0])); }
QString clsMD5::RegisterB() const { return QString::number(qint32(m_registers[1])); }
QString clsMD5::RegisterC() const { return QString::number(qint32(m_registers[2])); }
QString clsMD5::RegisterD() const { return QString::number(qint32(m_registers[3])); }

// The block buffer needs no clearing, because only its first m_byteCount % 64 bytes are ever taken
// as input.
void clsMD5::MD5Init()
{
    m_byteCount = 0;
    m_registers = InitialRegisters;
}

// Takes the first count bytes and ignores the rest. The checks come before any change, so a
// refused call leaves the digest in progress as it was.
void clsMD5::MD5Update(const qint32& count, const QByteArray& bytes)
{
    if (count < 0)
        throw KavraError(KavraError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"),
                         QStringLiteral("clsMD5.MD5Update"));
    if (count > bytes.size())
        throw KavraError(KavraError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"),
                         QStringLiteral("clsMD5.MD5Update"));
    takeIn(reinterpret_cast<const uchar*>(bytes.constData()), count);
}

// With 10 bytes buffered and 150 arriving, 54 fill the buffer and it is compressed, the next 64
// are compressed straight from the input, and the last 32 wait in the buffer.
void clsMD5::takeIn(const uchar* bytes, qint64 count)
{
    const qint64 buffered = m_byteCount % 64;
    const qint64 room = 64 - buffered;
    m_byteCount += count;
    // Input that exactly fills the buffer does not stop here: the block is compressed at once, so
    // fewer than 64 bytes are left waiting.
    if (count < room) {
        std::memcpy(m_blockBuffer.data() + buffered, bytes, std::size_t(count));
        return;
    }
    std::memcpy(m_blockBuffer.data() + buffered, bytes, std::size_t(room));
    compressBlock(m_blockBuffer.data());
    qint64 at = room;
    for (; count - at >= 64; at += 64)
        compressBlock(bytes + at);
    std::memcpy(m_blockBuffer.data(), bytes + at, std::size_t(count - at));
}

void clsMD5::MD5Final()
{
    // Taken before the padding, because takeIn() adds the padding bytes to m_byteCount too.
    const std::uint64_t bits = std::uint64_t(m_byteCount) * 8;
    const qint64 buffered = m_byteCount % 64;
    uchar fill[64] = {0x80};
    // Pads with 0x80 and zeros until 8 bytes are left in a block: 3 buffered bytes need 53, while
    // 60 need 60 more and run into a further block. The longest padding is 64 bytes, at 56
    // buffered, which just fits fill.
    takeIn(fill, buffered < 56 ? 56 - buffered : 120 - buffered);
    uchar length[8];
    for (int k = 0; k < 8; ++k)
        length[k] = uchar(bits >> (8 * k));
    // These 8 bytes, lowest first, complete the last block, so it is compressed here and the
    // registers hold the digest. Further input needs MD5Init() first.
    takeIn(length, 8);
}

// Writes the lowest byte first, with the high digit of each byte in front: 0x67452301 becomes
// "01234567".
QString clsMD5::registerAsHex(std::uint32_t value)
{
    static const char Digits[] = "0123456789ABCDEF";
    QString text(8, Qt::Uninitialized);
    for (int k = 0; k < 4; ++k) {
        const uint byte = (value >> (8 * k)) & 0xFF;
        text[2 * k] = QLatin1Char(Digits[byte >> 4]);
        text[2 * k + 1] = QLatin1Char(Digits[byte & 0xF]);
    }
    return text;
}

QString clsMD5::GetValues() const
{
    return registerAsHex(m_registers[0]) + registerAsHex(m_registers[1]) + registerAsHex(m_registers[2])
        + registerAsHex(m_registers[3]);
}

// The digest is of the Windows-1252 bytes, not of the UTF-16 text.
QString clsMD5::DigestStrToHexStr(const QString& text)
{
    const QByteArray bytes = Windows1252::encode(text);
    MD5Init();
    takeIn(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    MD5Final();
    return GetValues();
}

// Gives an empty text when the path is no file, cannot be opened or fails while being read; a
// digest has 32 characters, so callers can tell the two apart.
QString clsMD5::DigestFileToHexStr(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    MD5Init();
    QByteArray block(FileReadBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(block.data(), block.size());
        if (read < 0)
            return QString();
        if (read == 0)
            break;
        takeIn(reinterpret_cast<const uchar*>(block.constData()), read);
    }
    MD5Final();
    return GetValues();
}

// Changes both arguments in place: count becomes its remainder by 32 and value the rotated number.
// A count of 33 turns -2147483647 (0x80000001) into 3; a count of 0, 32 or below zero leaves value
// alone.
qint32 clsMD5::LongLeftRotate(qint32& value, qint32& count)
{
    count %= 32;
    if (count <= 0)
        return value;
    value = qint32(std::rotl(std::uint32_t(value), count));
    return value;
}

void clsMD5::compressBlock(const uchar* block)
{
    std::uint32_t x[16];
    for (int k = 0; k < 16; ++k)
        x[k] = loadLittleEndian(block + 4 * k);
    // The rounds work on copies, since the old register values are needed again for the sums at
    // the end.
    std::uint32_t a = m_registers[0], b = m_registers[1], c = m_registers[2], d = m_registers[3];

    // Instead of moving values between registers, the calls shift the argument order: a, d, c and
    // b are updated in turn. Each step uses the results before it, so the order must not change.
    // This round takes the words 0 to 15 in sequence.
    step<f>(a, b, c, d, x[0], 0xd76aa478, 7);   step<f>(d, a, b, c, x[1], 0xe8c7b756, 12);
    step<f>(c, d, a, b, x[2], 0x242070db, 17);  step<f>(b, c, d, a, x[3], 0xc1bdceee, 22);
    step<f>(a, b, c, d, x[4], 0xf57c0faf, 7);   step<f>(d, a, b, c, x[5], 0x4787c62a, 12);
    step<f>(c, d, a, b, x[6], 0xa8304613, 17);  step<f>(b, c, d, a, x[7], 0xfd469501, 22);
    step<f>(a, b, c, d, x[8], 0x698098d8, 7);   step<f>(d, a, b, c, x[9], 0x8b44f7af, 12);
    step<f>(c, d, a, b, x[10], 0xffff5bb1, 17); step<f>(b, c, d, a, x[11], 0x895cd7be, 22);
    step<f>(a, b, c, d, x[12], 0x6b901122, 7);  step<f>(d, a, b, c, x[13], 0xfd987193, 12);
    step<f>(c, d, a, b, x[14], 0xa679438e, 17); step<f>(b, c, d, a, x[15], 0x49b40821, 22);

    // The word index goes up by 5 modulo 16 from 1: 1, 6, 11, 0 and so on.
    step<g>(a, b, c, d, x[1], 0xf61e2562, 5);   step<g>(d, a, b, c, x[6], 0xc040b340, 9);
    step<g>(c, d, a, b, x[11], 0x265e5a51, 14); step<g>(b, c, d, a, x[0], 0xe9b6c7aa, 20);
    step<g>(a, b, c, d, x[5], 0xd62f105d, 5);   step<g>(d, a, b, c, x[10], 0x02441453, 9);
    step<g>(c, d, a, b, x[15], 0xd8a1e681, 14); step<g>(b, c, d, a, x[4], 0xe7d3fbc8, 20);
    step<g>(a, b, c, d, x[9], 0x21e1cde6, 5);   step<g>(d, a, b, c, x[14], 0xc33707d6, 9);
    step<g>(c, d, a, b, x[3], 0xf4d50d87, 14);  step<g>(b, c, d, a, x[8], 0x455a14ed, 20);
    step<g>(a, b, c, d, x[13], 0xa9e3e905, 5);  step<g>(d, a, b, c, x[2], 0xfcefa3f8, 9);
    step<g>(c, d, a, b, x[7], 0x676f02d9, 14);  step<g>(b, c, d, a, x[12], 0x8d2a4c8a, 20);

    // Here the index starts at 5 and goes up by 3 modulo 16: 5, 8, 11, 14, 1.
    step<h>(a, b, c, d, x[5], 0xfffa3942, 4);   step<h>(d, a, b, c, x[8], 0x8771f681, 11);
    step<h>(c, d, a, b, x[11], 0x6d9d6122, 16); step<h>(b, c, d, a, x[14], 0xfde5380c, 23);
    step<h>(a, b, c, d, x[1], 0xa4beea44, 4);   step<h>(d, a, b, c, x[4], 0x4bdecfa9, 11);
    step<h>(c, d, a, b, x[7], 0xf6bb4b60, 16);  step<h>(b, c, d, a, x[10], 0xbebfbc70, 23);
    step<h>(a, b, c, d, x[13], 0x289b7ec6, 4);  step<h>(d, a, b, c, x[0], 0xeaa127fa, 11);
    step<h>(c, d, a, b, x[3], 0xd4ef3085, 16);  step<h>(b, c, d, a, x[6], 0x04881d05, 23);
    step<h>(a, b, c, d, x[9], 0xd9d4d039, 4);   step<h>(d, a, b, c, x[12], 0xe6db99e5, 11);
    step<h>(c, d, a, b, x[15], 0x1fa27cf8, 16); step<h>(b, c, d, a, x[2], 0xc4ac5665, 23);

    // The last round starts at 0 and goes up by 7 modulo 16: 0, 7, 14, 5.
    step<i>(a, b, c, d, x[0], 0xf4292244, 6);   step<i>(d, a, b, c, x[7], 0x432aff97, 10);
    step<i>(c, d, a, b, x[14], 0xab9423a7, 15); step<i>(b, c, d, a, x[5], 0xfc93a039, 21);
    step<i>(a, b, c, d, x[12], 0x655b59c3, 6);  step<i>(d, a, b, c, x[3], 0x8f0ccc92, 10);
    step<i>(c, d, a, b, x[10], 0xffeff47d, 15); step<i>(b, c, d, a, x[1], 0x85845dd1, 21);
    step<i>(a, b, c, d, x[8], 0x6fa87e4f, 6);   step<i>(d, a, b, c, x[15], 0xfe2ce6e0, 10);
    step<i>(c, d, a, b, x[6], 0xa3014314, 15);  step<i>(b, c, d, a, x[13], 0x4e0811a1, 21);
    step<i>(a, b, c, d, x[4], 0xf7537e82, 6);   step<i>(d, a, b, c, x[11], 0xbd3af235, 10);
    step<i>(c, d, a, b, x[2], 0x2ad7d2bb, 15);  step<i>(b, c, d, a, x[9], 0xeb86d391, 21);

    // Adding to the earlier values, rather than replacing them, chains this block to all the
    // blocks before it.
    m_registers[0] += a;
    m_registers[1] += b;
    m_registers[2] += c;
    m_registers[3] += d;
}
