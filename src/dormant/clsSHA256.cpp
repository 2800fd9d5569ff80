/*
 * Hashes a text through digestTextBytes, with lowBytesInto cutting each UTF-16 unit to a byte.
 */
#include "dormant/clsSHA256.h"

#include "dormant/TextDigest.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

char* lowBytesInto(QStringView text, char* out)
{
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    qsizetype k = 0;
#if defined(__SSE2__)
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    for (; k + 16 <= size; k += 16) {
        // Masked before packing because _mm_packus_epi16 saturates: an unmasked 0x0141 would
        // become 0xFF, not 0x41.
        const __m128i first = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k)), lowByte);
        const __m128i second = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k + 8)), lowByte);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(first, second));
    }
#endif
    // Finishes the last 0 to 15 units, or the whole text without SSE2.
    for (; k < size; ++k)
        out[k] = static_cast<char>(in[k] & 0xFF);
    return out + size;
}

} // namespace

QString clsSHA256::SHA256(const QString& text) const
{
    return digestTextBytes(text, EVP_sha256(), &lowBytesInto, HexCase::Lower);
}
