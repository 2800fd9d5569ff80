/*
 * Compares the project's Blowfish with OpenSSL's on random keys and texts, in CBC mode with a zero
 * vector, then compares the two schedule modes of OpenSslBlowfish with each other. The generators
 * have fixed seeds, so a failing case comes up again on the next run.
 */
#include "OpenSslBlowfish.h"
#include "crypto/basBlowfish.h"
#include "crypto/basBlowfishByteFns.h"

#include <QList>
#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray randomBytes(std::mt19937& random, int count)
{
    // Draws int values because the standard does not allow character types for this distribution;
    // the cast below keeps the eight bits.
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(count, '\0');
    for (char& b : bytes)
        b = char(byte(random));
    return bytes;
}

const QByteArray zeroVector(8, '\0');

} // namespace

TEST(BlowfishOpenSslAgreement, EveryKeyLengthAndManyTextLengths)
{
    const OpenSslBlowfish openSsl;
    ASSERT_TRUE(openSsl.isAvailable()) << "OpenSSL's legacy provider with BF-CBC is needed";

    std::mt19937 random(20261216);
    for (int keyLength = 1; keyLength <= blowfishMaxKeyBytes; ++keyLength) {
        // The lengths lie around block edges: 7 pads to 8 bytes, while 8 and 9 both pad to 16.
        for (int textLength : {0, 1, 7, 8, 9, 15, 16, 17, 31, 64, 71, 72, 200}) {
            const QByteArray key = randomBytes(random, keyLength);
            const QByteArray plain = randomBytes(random, textLength);
            SCOPED_TRACE(testing::Message() << "key " << keyLength << " bytes, text " << textLength << " bytes");

            ASSERT_TRUE(setBlowfishKey(key));
            // Our side needs padBytes first, while OpenSslBlowfish takes the bare text, so equal
            // results cover the padding as well as the cipher.
            const QByteArray ours = encryptCbc(padBytes(plain), zeroVector);
            ASSERT_EQ(ours, openSsl.encrypt(key, plain));
            ASSERT_EQ(unpadBytes(decryptCbc(ours, zeroVector)), plain);
            ASSERT_EQ(openSsl.decrypt(key, ours), plain);
        }
    }
}

// The benchmarks' floor keeps each key's schedule; taking a kept key again, in either direction and
// after other keys, must give what a fresh schedule gives.
TEST(BlowfishOpenSslAgreement, KeptSchedulesGiveWhatFreshOnesGive)
{
    const OpenSslBlowfish fresh;
    const OpenSslBlowfish kept(OpenSslBlowfish::Schedules::Kept);
    ASSERT_TRUE(kept.isAvailable());

    std::mt19937 random(20261218);
    const QList<QByteArray> keys{randomBytes(random, 16), randomBytes(random, 19), randomBytes(random, 56)};
    for (int round = 0; round < 30; ++round) {
        // With three keys, round 3 is the first to take a key again after others were used. The
        // text grows from 0 to 87 bytes.
        const QByteArray& key = keys.at(round % keys.size());
        const QByteArray plain = randomBytes(random, round * 3);
        SCOPED_TRACE(testing::Message() << "round " << round);
        const QByteArray cipher = kept.encrypt(key, plain);
        ASSERT_EQ(cipher, fresh.encrypt(key, plain));
        ASSERT_EQ(kept.decrypt(key, cipher), plain);
    }
}
