/*
 * Checks the block cipher, the CBC mode and the key setup against published values. Keys and
 * blocks are held as hex text, turned into bytes by hexToBytes, enciphered or deciphered in place
 * and turned back by bytesToHex for the comparison. The key schedule lives in the shared
 * BlowfishTables, so setBlowfishKey must come before any cipher call, and the last accepted key
 * applies until another one is accepted.
 */
#include "crypto/BlowfishTables.h"
#include "crypto/basBlowfish.h"
#include "crypto/basBlowfishByteFns.h"
#include "crypto/basConvert.h"

#include <gtest/gtest.h>

namespace {

// Each member is hex text of 16 digits, eight bytes. Plain and cipher must be in capitals, because
// they are compared as text with the output of bytesToHex.
struct EcbVector
{
    const char* key;
    const char* plain;
    const char* cipher;
};

// The published Blowfish test vectors (eight-byte keys, one block).
const EcbVector ecbVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

// The published variable-key-length set: the first n bytes of one long key, one plain block.
const char* const longKey = "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677";
// Entry n - 1 belongs to the first n bytes of longKey, always with the plain block
// FEDCBA9876543210. The 24 entries match the 24 bytes of that key, so neither can be changed
// alone.
const char* const variableKeyCiphers[] = {
    "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05",
    "B39E44481BDB1E6E", "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82",
    "15750E7A4F4EC577", "122BA70B3AB64AE0", "3A833C9AFFC537F6", "9409DA87A90F6BF2",
    "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F", "93142887EE3BE15C",
    "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
    "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
};

// Sets the key on each call, because encryptBlock takes none and works from the shared tables. The
// block is overwritten where it stands, so the same array then holds the cipher.
QString encipherOneBlock(const QByteArray& key, const QString& plainHex)
{
    // EXPECT is needed here: the ASSERT macros return without a value, which does not compile in a
    // function returning QString.
    EXPECT_TRUE(setBlowfishKey(key));
    QByteArray block = hexToBytes(plainHex);
    encryptBlock(reinterpret_cast<unsigned char*>(block.data()));
    return bytesToHex(block);
}

// The reverse of encipherOneBlock. It sets the key again, so its result does not depend on which
// helper ran before.
QString decipherOneBlock(const QByteArray& key, const QString& cipherHex)
{
    EXPECT_TRUE(setBlowfishKey(key));
    QByteArray block = hexToBytes(cipherHex);
    decryptBlock(reinterpret_cast<unsigned char*>(block.data()));
    return bytesToHex(block);
}

} // namespace

TEST(BlowfishPublishedVectors, EightByteKeysEncipherAndDecipherOneBlock)
{
    for (const EcbVector& v : ecbVectors) {
        SCOPED_TRACE(v.key);
        EXPECT_EQ(encipherOneBlock(hexToBytes(v.key), v.plain), QString(v.cipher));
        // Runs the same row backwards, so an error confined to decryptBlock shows up even when
        // enciphering is right.
        EXPECT_EQ(decipherOneBlock(hexToBytes(v.key), v.cipher), QString(v.plain));
    }
}

TEST(BlowfishPublishedVectors, KeysOfOneToTwentyFourBytes)
{
    const QByteArray key = hexToBytes(longKey);
    // Cuts the key in bytes, not hex digits: length 1 is F0 alone, length 2 is F0 E1, and length
    // 24 is the whole key.
    for (int length = 1; length <= 24; ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(encipherOneBlock(key.left(length), "FEDCBA9876543210"), QString(variableKeyCiphers[length - 1]));
    }
}

TEST(BlowfishPublishedVectors, CbcWithInitialisationVector)
{
    ASSERT_TRUE(setBlowfishKey(hexToBytes("0123456789ABCDEFF0E1D2C3B4A59687")));
    // The text has 28 characters, and four zero bytes bring it to 32, four whole blocks. They are
    // part of the plain text: encryptCbc adds no padding, so the expected cipher is also 32 bytes,
    // and decryptCbc returns the zeros too.
    const QByteArray plain = QByteArray("7654321 Now is the time for ") + QByteArray(4, '\0');
    const QByteArray vector = hexToBytes("FEDCBA9876543210");
    const QString expected = "6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC";
    EXPECT_EQ(bytesToHex(encryptCbc(plain, vector)), expected);
    EXPECT_EQ(decryptCbc(hexToBytes(expected), vector), plain);
}

TEST(BlowfishKey, RefusedKeysLeaveTheLastAcceptedKeyInForce)
{
    ASSERT_TRUE(setBlowfishKey(hexToBytes("0123456789ABCDEF")));
    // This is a copy, not a reference; a reference would follow the shared tables and the
    // comparisons below would always hold.
    const BlowfishTables before = BlowfishTables::instance();

    // 57 bytes is one more than the longest key accepted, as the 56-byte key at the end shows. An
    // empty key is refused too.
    EXPECT_FALSE(setBlowfishKey(QByteArray(57, '\x11')));
    EXPECT_FALSE(setBlowfishKey(QByteArray()));
    EXPECT_EQ(BlowfishTables::instance().p, before.p);
    EXPECT_EQ(BlowfishTables::instance().s, before.s);
    // This helper sets its key anew, so it shows that a good key still works after refusals; the
    // two table comparisons above are what prove that nothing changed. The expected block is the
    // one listed in ecbVectors.
    EXPECT_EQ(encipherOneBlock(hexToBytes("0123456789ABCDEF"), "1111111111111111"), "61F9C3802281B096");

    EXPECT_TRUE(setBlowfishKey(QByteArray(56, '\x11')));
}
