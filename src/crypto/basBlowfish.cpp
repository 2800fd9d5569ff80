#include "basBlowfish.h"

#include "BlowfishTables.h"
#include "basBlfArrays.h"

namespace {

constexpr int rounds = 16;

inline BlowfishWord roundFunction(const BlowfishTables& t, BlowfishWord x)
{
    const BlowfishWord sum = addUnsigned32(t.s[0][x >> 24], t.s[1][(x >> 16) & 0xFF]);
    return addUnsigned32(sum ^ t.s[2][(x >> 8) & 0xFF], t.s[3][x & 0xFF]);
}

inline void encipher(const BlowfishTables& t, BlowfishWord& left, BlowfishWord& right)
{
    BlowfishWord l = left;
    BlowfishWord r = right;
    for (int i = 0; i < rounds; i += 2) {
        l ^= t.p[i];
        r ^= roundFunction(t, l);
        r ^= t.p[i + 1];
        l ^= roundFunction(t, r);
    }
    // After the last round the halves are swapped back, which the unrolled pairs above leave
    // implicit.
    left = r ^ t.p[17];
    right = l ^ t.p[16];
}

inline void decipher(const BlowfishTables& t, BlowfishWord& left, BlowfishWord& right)
{
    BlowfishWord l = left;
    BlowfishWord r = right;
    for (int i = rounds + 1; i > 1; i -= 2) {
        l ^= t.p[i];
        r ^= roundFunction(t, l);
        r ^= t.p[i - 1];
        l ^= roundFunction(t, r);
    }
    left = r ^ t.p[0];
    right = l ^ t.p[1];
}

using BlockFunction = void (*)(const BlowfishTables&, BlowfishWord&, BlowfishWord&);

void transformBlock(unsigned char* block, BlockFunction function)
{
    BlowfishWord left = bytesToWord(block);
    BlowfishWord right = bytesToWord(block + 4);
    function(BlowfishTables::instance(), left, right);
    wordToBytes(left, block);
    wordToBytes(right, block + 4);
}

} // namespace

BlowfishWord blowfishF(BlowfishWord x)
{
    return roundFunction(BlowfishTables::instance(), x);
}

void blowfishEncipher(BlowfishWord& left, BlowfishWord& right)
{
    encipher(BlowfishTables::instance(), left, right);
}

void blowfishDecipher(BlowfishWord& left, BlowfishWord& right)
{
    decipher(BlowfishTables::instance(), left, right);
}

void blowfishKeySchedule(const QByteArray& key, int keyLength)
{
    initBlowfishTables();
    BlowfishTables& t = BlowfishTables::instance();
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());

    int next = 0;
    for (BlowfishWord& word : t.p) {
        unsigned char four[4];
        for (unsigned char& byte : four) {
            byte = keyBytes[next];
            next = (next + 1) % keyLength;
        }
        word ^= bytesToWord(four);
    }

    BlowfishWord left = 0;
    BlowfishWord right = 0;
    for (int i = 0; i < BlowfishTables::pWords; i += 2) {
        encipher(t, left, right);
        t.p[i] = left;
        t.p[i + 1] = right;
    }
    for (auto& box : t.s) {
        for (int i = 0; i < BlowfishTables::sBoxWords; i += 2) {
            encipher(t, left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

bool setBlowfishKey(const QByteArray& key)
{
    if (key.isEmpty() || key.size() > blowfishMaxKeyBytes)
        return false;
    blowfishKeySchedule(key, int(key.size()));
    return true;
}

void encryptBlock(unsigned char* block)
{
    transformBlock(block, encipher);
}

void decryptBlock(unsigned char* block)
{
    transformBlock(block, decipher);
}
