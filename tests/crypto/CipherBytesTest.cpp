/*
 * Checks the byte-level pieces around the cipher: padding, hex conversion, CBC on whole blocks,
 * and 32-bit word arithmetic. The edge cases are the point here, since the pieces differ in how
 * they answer bad input: unpadBytes returns it unchanged or empty, hexToBytes clears a flag, and
 * the CBC and word functions throw KavraError.
 */
#include "crypto/basBlowfish.h"
#include "crypto/basBlowfishByteFns.h"
#include "crypto/basConvert.h"
#include "crypto/basUnsignedWord.h"
#include "core/KavraError.h"

#include <gtest/gtest.h>


TEST(CipherPadding, PadAlwaysAddsOneToEightBytesOfTheirCount)
{
    // A text of n bytes gets 8 - n % 8 bytes, each holding that count: 9 characters get seven
    // bytes of 07. A text that already fills its blocks gets a whole block more, so there is
    // always a count to read back.
    EXPECT_EQ(padBytes(QByteArray()), QByteArray(8, '\x08'));
    EXPECT_EQ(padBytes("1234567"), QByteArray("1234567\x01"));
    EXPECT_EQ(padBytes("12345678"), QByteArray("12345678") + QByteArray(8, '\x08'));
    EXPECT_EQ(padBytes("123456789"), QByteArray("123456789") + QByteArray(7, '\x07'));
}

TEST(CipherPadding, UnpadDropsOnlyWhatTheLastByteCounts)
{
    struct Case
    {
        QByteArray in;
        QByteArray out;
    };
    // The case ending in a zero byte passes its length, since the constructor would otherwise stop
    // at that byte.
    const Case cases[] = {
        {QByteArray(), QByteArray()},
        {QByteArray(8, '\x08'), QByteArray()},
        {QByteArray("ABCDEFG\x00", 8), QByteArray("ABCDEFG\x00", 8)},   // 0 drops nothing
        {QByteArray("ABCDEFG\x09"), QByteArray("ABCDEFG\x09")},         // above 8: unchanged
        {QByteArray("ABCDEF\x02\x02"), QByteArray("ABCDEF")},
        {QByteArray("ABCDEF\x07\x03"), QByteArray("ABCDE")},            // the pad bytes are not checked
        {QByteArray("\x05"), QByteArray()},                            // more to drop than there is
    };
    for (const Case& c : cases)
        EXPECT_EQ(unpadBytes(c.in), c.out) << c.in.toHex().constData();
}

TEST(CipherHex, ConversionsBothWays)
{
    // An odd number of digits is read with a 0 in front: ABC becomes 0ABC, the bytes 0A and BC.
    EXPECT_EQ(hexToBytes("ABC"), QByteArray("\x0A\xBC"));
    EXPECT_EQ(hexToBytes("abcdef"), hexToBytes("ABCDEF"));
    EXPECT_EQ(hexToBytes(""), QByteArray());
    EXPECT_EQ(bytesToHex("\xab\x01\xff"), "AB01FF");
    EXPECT_EQ(bytesToHex(QByteArray()), "");
    EXPECT_EQ(byteToHex(15), "0F");
    EXPECT_EQ(byteToHex(255), "FF");
    // Only the low eight bits count, so 0x1A0 gives A0.
    EXPECT_EQ(byteToHex(0x1A0), "A0");
}

TEST(CipherHex, TextThatIsNotHexGivesNoBytes)
{
    for (const char* text : {"G0", "12 4", " ", "0x12", "1-2-3"}) {
        // Starts as the opposite of the expected answer, so the check passes only if hexToBytes
        // writes the flag.
        bool ok = true;
        EXPECT_EQ(hexToBytes(text, &ok), QByteArray()) << text;
        EXPECT_FALSE(ok) << text;
    }
    bool ok = false;
    hexToBytes("0a", &ok);
    EXPECT_TRUE(ok);
}

TEST(CipherCbc, NeedsOneWholeBlockAndIgnoresATrailingPart)
{
    ASSERT_TRUE(setBlowfishKey("key"));
    EXPECT_THROW(encryptCbc(QByteArray(), QByteArray()), KavraError);
    EXPECT_THROW(decryptCbc("1234567", QByteArray()), KavraError);

    const QByteArray twoBlocks = "ABCDEFGHIJKLMNOP";
    // One comparison covers two rules: the three bytes after the last whole block are dropped, and
    // an empty vector acts as eight zero bytes.
    EXPECT_EQ(encryptCbc(twoBlocks + "xyz", QByteArray()), encryptCbc(twoBlocks, QByteArray(8, '\0')));
    EXPECT_EQ(decryptCbc(encryptCbc(twoBlocks, "iv"), "iv"), twoBlocks);
}

TEST(CipherWords, UnsignedHelpers)
{
    // Sums wrap at 2^32, and the shift below loses the top byte, 12, in the same way.
    EXPECT_EQ(addUnsigned32(0xFFFFFFFFu, 1), 0u);
    EXPECT_EQ(addUnsigned32(0x80000000u, 0x80000000u), 0u);
    EXPECT_EQ(shiftLeft8(0x12345678u), 0x34567800u);
    EXPECT_EQ(wordToDouble(0xFFFFFFFFu), 4294967295.0);
    EXPECT_EQ(doubleToWord(4294967295.0), 0xFFFFFFFFu);
    // The first value beyond the signed 32-bit range must still convert; the two below lie just
    // outside 0 to 4294967295.
    EXPECT_EQ(doubleToWord(2147483648.0), 0x80000000u);
    EXPECT_THROW(doubleToWord(-1.0), KavraError);
    EXPECT_THROW(doubleToWord(4294967296.0), KavraError);

    const unsigned char bytes[4] = {0x01, 0x02, 0x03, 0xF4};
    // The first byte is the highest one, whatever the byte order of the machine.
    EXPECT_EQ(bytesToWord(bytes), 0x010203F4u);
    unsigned char back[4];
    wordToBytes(0x010203F4u, back);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(back), 4), QByteArray(reinterpret_cast<const char*>(bytes), 4));
}
