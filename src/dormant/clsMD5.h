#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The MD5 digest of RFC 1321 as 32 upper-case hexadecimal digits, of a text (its Windows-1252
// bytes) or a file, and the digest's own steps: MD5Init, MD5Update per piece, MD5Final, then
// GetValues or the registers. Counts are 64-bit: every length digests correctly. Nothing in the
// program creates one.
class clsMD5
{
public:
    // Register A (B, C, D) as the decimal text of its bits read as a signed 32-bit number.
    QString RegisterA() const;
    QString RegisterB() const;
    QString RegisterC() const;
    QString RegisterD() const;

    QString DigestStrToHexStr(const QString& text);
    // The digest of the file's bytes; the empty text when the file cannot be read whole.
    QString DigestFileToHexStr(const QString& path);
    // Registers A, B, C, D, each least significant byte first, as upper-case hexadecimal digits.
    QString GetValues() const;

    void MD5Init();
    // Takes in the standard's fill and length; the registers then hold the digest. Further
    // updates without MD5Init go on from the finished registers.
    void MD5Final();
    // Takes in bytes[0 .. count - 1]. KavraError 9 (subscript out of range) when the array is
    // shorter than count, 5 (invalid procedure call) for a negative count; nothing is taken in then.
    void MD5Update(const qint32& count, const QByteArray& bytes);

    // Rotates value left by count mod 32 places (the remainder keeps count's sign; 0 or less
    // leaves value unchanged); writes the remainder back into count and the result into value.
    static qint32 LongLeftRotate(qint32& value, qint32& count);

private:
    void takeIn(const uchar* bytes, qint64 count);
    void compressBlock(const uchar* block);
    static QString registerAsHex(std::uint32_t value);

    std::array<std::uint32_t, 4> m_registers{}; // A, B, C, D
    qint64 m_byteCount = 0;
    std::array<uchar, 64> m_blockBuffer{};
};
