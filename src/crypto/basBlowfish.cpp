#include "crypto/basBlowfish.h"

#include "crypto/BlowfishTables.h"
#include "crypto/basBlfArrays.h"

#include <algorithm>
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

using BlockFunction = void (*)(const BlowfishTables&, BlowfishWord&, BlowfishWord&);

void transformBlock(unsigned char* block, BlockFunction function)
{
    BlowfishWord left = bytesToWord(block);
    BlowfishWord right = bytesToWord(block + 4);
    function(BlowfishTables::instance(), left, right);
    wordToBytes(left, block);
    wordToBytes(right, block + 4);
}

// The tables of the last few keys set, so that setting a key again (the installation key and the
// terminal key alternate for every enciphered field of a request) copies its tables instead of
// running its key schedule. Keyed by the key bytes themselves, so a changed key is a new entry; an
// entry pushed out has its key and tables wiped. The keys live in memory only, as the tables made
// from them do.
class KeySchedules
{
public:
    static KeySchedules& instance()
    {
        static KeySchedules schedules;
        return schedules;
    }

    // The kept tables of key, now the most recent entry; nullptr when none are kept.
    const BlowfishTables* find(const QByteArray& key)
    {
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [&key](const Entry& entry) { return entry.key == key; });
        if (found == m_entries.end())
            return nullptr;
        m_entries.splice(m_entries.begin(), m_entries, found);
        return &m_entries.front().tables;
    }

    void keep(const QByteArray& key, const BlowfishTables& tables)
    {
        if (m_entries.size() >= kKept) {
            wipe(m_entries.back());
            m_entries.pop_back();
        }
        m_entries.push_front(Entry{QByteArray(key.constData(), key.size()), tables}); // a copy of its own to wipe
    }

    ~KeySchedules()
    {
        for (Entry& entry : m_entries)
            wipe(entry);
    }

private:
    static constexpr size_t kKept = 4;

    struct Entry
    {
        QByteArray key;
        BlowfishTables tables;
    };

    static void wipe(Entry& entry)
    {
        entry.key.fill('\0');
        entry.tables = BlowfishTables{};
    }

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
    if (key.isEmpty() || key.size() > blowfishMaxKeyBytes)
        return false;
    KeySchedules& schedules = KeySchedules::instance();
    if (const BlowfishTables* kept = schedules.find(key)) {
        BlowfishTables::instance() = *kept;
        return true;
    }
    blowfishKeySchedule(key, int(key.size()));
    schedules.keep(key, BlowfishTables::instance());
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
