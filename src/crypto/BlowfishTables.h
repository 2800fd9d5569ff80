#pragma once

#include <array>
#include <cstdint>

// The cipher state of the whole program: the P-array and the four S-boxes of the last key that
// was accepted. All zero until the first key is set. Words are held unsigned so that the
// arithmetic modulo 2^32 is the language's own; the bit patterns are those of signed words.
struct BlowfishTables
{
    static constexpr int pWords = 18;
    static constexpr int sBoxWords = 256;

    std::array<std::uint32_t, pWords> p{};
    std::array<std::array<std::uint32_t, sBoxWords>, 4> s{};

    static BlowfishTables& instance();
};
