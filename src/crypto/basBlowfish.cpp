#include "crypto/basBlowfish.h"

#include "crypto/BlowfishTables.h"
#include "crypto/basBlfArrays.h"

#include "crypto/SecretWipe.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <list>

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

using KeyDigest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

bool usableKeyLength(const QByteArray& key)
{
    return !key.isEmpty() && key.size() <= blowfishMaxKeyBytes;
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

// The tables of the last few keys set, so that setting a key again (the installation key for every
// stored value it deciphers) copies its tables instead of running its key schedule. An entry is
// found by a digest of its key with a salt drawn at random for this process, so that no entry keeps
// the key itself; a changed key is a new entry, and an entry pushed out has its tables wiped.
class KeySchedules
{
public:
    static KeySchedules& instance()
    {
        static KeySchedules schedules;
        return schedules;
    }

    // The kept tables of the key of that digest, now the most recent entry; nullptr when none are
    // kept.
    const BlowfishTables* find(const KeyDigest& digest)
    {
        if (!m_salted)
            return nullptr;
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [&digest](const Entry& entry) { return entry.digest == digest; });
        if (found == m_entries.end())
            return nullptr;
        m_entries.splice(m_entries.begin(), m_entries, found);
        return &m_entries.front().tables;
    }

    void keep(const KeyDigest& digest, const BlowfishTables& tables)
    {
        if (!m_salted)
            return;
        if (m_entries.size() >= kKept) {
            wipeBlowfishTables(m_entries.back().tables);
            m_entries.pop_back();
        }
        m_entries.push_front(Entry{digest, tables});
    }

    KeyDigest digestOf(const QByteArray& key) const
    {
        std::array<unsigned char, kSaltBytes + blowfishMaxKeyBytes> salted{};
        std::copy(m_salt.begin(), m_salt.end(), salted.begin());
        std::copy(key.begin(), key.end(), salted.begin() + kSaltBytes);
        KeyDigest digest{};
        SHA256(salted.data(), kSaltBytes + size_t(key.size()), digest.data());
        OPENSSL_cleanse(salted.data(), salted.size());
        return digest;
    }

    ~KeySchedules()
    {
        for (Entry& entry : m_entries)
            wipeBlowfishTables(entry.tables);
        OPENSSL_cleanse(m_salt.data(), m_salt.size());
    }

private:
    static constexpr size_t kKept = 4;
    static constexpr size_t kSaltBytes = 32;

    // Without a salt nothing is kept: every key runs its schedule.
    KeySchedules()
        : m_salted(RAND_bytes(m_salt.data(), int(m_salt.size())) == 1)
    {
    }

    struct Entry
    {
        KeyDigest digest;
        BlowfishTables tables;
    };

    std::array<unsigned char, kSaltBytes> m_salt{};
    bool m_salted = false;
    std::list<Entry> m_entries;
};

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
    if (!usableKeyLength(key))
        return false;
    KeySchedules& schedules = KeySchedules::instance();
    const KeyDigest digest = schedules.digestOf(key);
    if (const BlowfishTables* kept = schedules.find(digest)) {
        BlowfishTables::instance() = *kept;
        return true;
    }
    blowfishKeySchedule(key, int(key.size()));
    schedules.keep(digest, BlowfishTables::instance());
    return true;
}

bool setBlowfishKeyUnkept(const QByteArray& key)
{
    if (!usableKeyLength(key))
        return false;
    blowfishKeySchedule(key, int(key.size()));
    return true;
}

void wipeBlowfishTables(BlowfishTables& tables)
{
    wipeMemory(&tables, sizeof tables);
}

void encryptBlock(unsigned char* block)
{
    transformBlock(block, encipher);
}

void decryptBlock(unsigned char* block)
{
    transformBlock(block, decipher);
}
