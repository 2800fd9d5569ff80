#include "platform/Windows1252.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bytes 0x80..0x9F; the other bytes map to the Unicode code point of the same value.
// The five bytes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of
// the same value, which is what MultiByteToWideChar does with them.
constexpr std::array<char16_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControlBlock[byte - 0x80];
    return byte;
}

char toByte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < HighControlBlock.size(); ++i) {
        if (HighControlBlock[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// How many of the first units, taken 16 at a time, are plain ASCII (the same byte in
// Windows-1252); those are written at `out`. Long texts are mostly ASCII: this keeps their
// conversion far below the cost of what is done with the bytes.
qsizetype asciiRun(const char16_t* in, qsizetype size, char* out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i nonAscii = _mm_set1_epi16(short(0xFF80));
    for (; i + 16 <= size; i += 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
        const __m128i high = _mm_and_si128(_mm_or_si128(first, second), nonAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
    }
#else
    Q_UNUSED(in);
    Q_UNUSED(size);
    Q_UNUSED(out);
#endif
    return i;
}

} // namespace

namespace Windows1252 {

char* encodeInto(QStringView text, char* out)
{
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const qsizetype run = asciiRun(in + i, size - i, out);
        i += run;
        out += run;
        // The next units (at most 16) one by one.
        for (const qsizetype end = qMin(size, i + 16); i < end; ++i) {
            const char16_t unit = in[i];
            // A surrogate pair is one character that the code page cannot hold: one '?'.
            if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]))
                ++i;
            *out++ = toByte(unit);
        }
    }
    return out;
}

QByteArray encode(const QString& text)
{
    // Written through the buffer's pointer: long texts are converted in one pass.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(encodeInto(text, bytes.data()) - bytes.constData());
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(QChar(toUnicode(static_cast<unsigned char>(byte))));
    return text;
}

} // namespace Windows1252
