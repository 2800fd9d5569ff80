#pragma once

#include <cstdint>

// 32-bit word helpers of the cipher. A word is 32 bits taken modulo 2^32.
using BlowfishWord = std::uint32_t;

// Four bytes to a word, the first byte most significant.
inline BlowfishWord bytesToWord(const unsigned char* bytes)
{
    return (BlowfishWord(bytes[0]) << 24) | (BlowfishWord(bytes[1]) << 16) | (BlowfishWord(bytes[2]) << 8)
           | BlowfishWord(bytes[3]);
}

// A word to four bytes, most significant first.
inline void wordToBytes(BlowfishWord word, unsigned char* bytes)
{
    bytes[0] = static_cast<unsigned char>(word >> 24);
    bytes[1] = static_cast<unsigned char>(word >> 16);
    bytes[2] = static_cast<unsigned char>(word >> 8);
    bytes[3] = static_cast<unsigned char>(word);
}

// The word shifted left by 8 bits; the top byte falls away.
inline BlowfishWord shiftLeft8(BlowfishWord word)
{
    return word << 8;
}

// The sum of two words modulo 2^32.
inline BlowfishWord addUnsigned32(BlowfishWord a, BlowfishWord b)
{
    return a + b;
}

// The word read as an unsigned number 0 to 2^32-1.
double wordToDouble(BlowfishWord word);

// A number 0 to 2^32-1 back to a word; anything outside that range (or not a whole number)
// throws KavraError 6 (overflow).
BlowfishWord doubleToWord(double value);
