/*
 * Checks three digest classes against published vectors and against Qt and OpenSSL used as
 * independent oracles. Texts go in as QString, so the tests also pin which byte each character
 * becomes: the Windows-1252 byte for MD5 and SHA-1, the low 8 bits of the code for SHA-256. MD5 is
 * tested in its separate steps too, where MD5Init, MD5Update, MD5Final and GetValues run in that
 * order on one instance that keeps registers and a partial block between calls. The last tests
 * digest files from a temporary folder, up to a size whose bit count no longer fits a signed
 * 32-bit number.
 */
#include "dormant/clsMD5.h"
#include "dormant/clsSHA.h"
#include "dormant/clsSHA256.h"

#include "core/KavraError.h"
#include "TestEnvironment.h"
#include "platform/Windows1252.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace {

QString md5Of(const QByteArray& bytes)
{
    // Capitals, because clsMD5 prints its digests so and the comparisons are by exact text.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

// A second MD5 oracle that shares no code path with the clsMD5 result it checks. EVP_Digest
// reports how many bytes it wrote, 16 for MD5, and just those become the 32 hex digits.
QString opensslMd5Of(const QByteArray& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.constData(), std::size_t(bytes.size()), digest, &length, EVP_md5(), nullptr);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex().toUpper());
}

QString sha1Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toUpper());
}

QString sha256Of(const QByteArray& bytes)
{
    // Stays in lower case, unlike the MD5 and SHA-1 helpers, because clsSHA256 prints small
    // letters.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A text of single-byte characters of Windows-1252 (every byte but the five it leaves undefined).
QString randomAnsiText(QRandomGenerator& random, int length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (char& byte : bytes) {
        // An undefined byte is drawn again instead of being replaced, so the 251 others stay
        // equally likely. Zero is among them, so a text may hold a NUL and its length must come
        // from size().
        do
            byte = char(random.bounded(256));
        while (QByteArray("\x81\x8D\x8F\x90\x9D").contains(byte));
    }
    return Windows1252::decode(bytes);
}

// Runs the call and turns a KavraError into its number. Zero means that nothing was thrown; an
// exception of another type passes through and fails the test.
template<typename Call>
int errorNumberOf(Call call)
{
    try {
        call();
    } catch (const KavraError& error) {
        return error.number();
    }
    return 0;
}

} // namespace

TEST(Digests, PublishedVectors)
{
    const QString million(1000000, QLatin1Char('a'));
    // 56 characters: with the padding byte and the 8-byte length that makes 65, one more than a
    // block holds, so the padding spills into a second block.
    const QString alphabet = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    clsMD5 md5;
    struct Md5Vector { QString text; const char* digest; };
    const Md5Vector md5Vectors[] = { // RFC 1321, appendix A.5
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    // One instance takes all the vectors in turn, so a register or byte left from the previous
    // text would show up as a wrong digest.
    for (const Md5Vector& v : md5Vectors)
        EXPECT_EQ(md5.DigestStrToHexStr(v.text), v.digest) << v.text.toStdString();

    clsSHA sha1; // FIPS 180 examples
    EXPECT_EQ(sha1.SHA1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(sha1.SHA1(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(sha1.SHA1(alphabet), "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
    EXPECT_EQ(sha1.SHA1(million), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");

    clsSHA256 sha256;
    EXPECT_EQ(sha256.SHA256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256.SHA256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256.SHA256(alphabet), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha256.SHA256(million), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Digests, LengthsAroundTheBlockEdgesAndLongTexts)
{
    // 32768 characters and more overflowed the old 16-bit counts; every length digests correctly now.
    clsMD5 md5;
    clsSHA sha1;
    clsSHA256 sha256;
    // The padding needs 9 bytes. 55 + 9 = 64 just fills one block while 56 needs a second, and 119
    // + 9 = 128 fills two while 120 needs a third. 32767 and 32768 sit on either side of the
    // signed 16-bit limit, and 70001 is beyond the unsigned one as well.
    for (int length : {0, 55, 56, 63, 64, 119, 120, 32767, 32768, 70001}) {
        SCOPED_TRACE(length);
        QString text;
        for (int k = 0; k < length; ++k)
            text += QChar(u'a' + k % 26);
        // The text is only the letters a to z, which have the same single byte in Latin-1, in
        // Windows-1252 and in the low 8 bits, so one byte array serves all three oracles.
        const QByteArray bytes = text.toLatin1();
        EXPECT_EQ(md5.DigestStrToHexStr(text), md5Of(bytes));
        EXPECT_EQ(sha1.SHA1(text), sha1Of(bytes));
        EXPECT_EQ(sha256.SHA256(text), sha256Of(bytes));
    }
}

TEST(Digests, RandomTextsAgreeWithTheOracles)
{
    // A fixed seed gives the same texts on each run, so a failing round can be repeated.
    QRandomGenerator random(20261217);
    clsMD5 md5;
    clsSHA sha1;
    clsSHA256 sha256;
    for (int round = 0; round < 300; ++round) {
        // The bound is exclusive: lengths run from 0 to 2000, the empty text included.
        const QString text = randomAnsiText(random, int(random.bounded(2001)));
        const QByteArray ansi = Windows1252::encode(text);
        // One byte for each character must hold before the digests are worth comparing.
        ASSERT_EQ(ansi.size(), text.size());
        ASSERT_EQ(md5.DigestStrToHexStr(text), md5Of(ansi)) << round;
        // GetValues reads the registers that the DigestStrToHexStr call just above left behind, so
        // no other call on md5 may come between the two.
        ASSERT_EQ(md5.GetValues(), opensslMd5Of(ansi)) << round;
        ASSERT_EQ(sha1.SHA1(text), sha1Of(ansi)) << round;
        // SHA-256 needs its own expected bytes, since the low 8 bits differ from the code page for
        // some characters. Byte 0x93 decodes to U+201C, which MD5 and SHA-1 take as 0x93 again but
        // SHA-256 takes as 0x1C.
        QByteArray low(text.size(), Qt::Uninitialized);
        for (qsizetype k = 0; k < text.size(); ++k)
            low[k] = char(text.at(k).unicode() & 0xFF);
        ASSERT_EQ(sha256.SHA256(text), sha256Of(low)) << round;
    }
}

TEST(Digests, CharactersBeyondOneByte)
{
    const QString euro = QString::fromUtf8("€");
    const QString lWithStroke(QChar(0x0141));
    // SHA-1 and MD5 take the Windows-1252 byte (the euro sign is 0x80; what the code page lacks is '?').
    EXPECT_EQ(clsSHA().SHA1(euro), sha1Of("\x80"));
    EXPECT_EQ(clsMD5().DigestStrToHexStr(euro), md5Of("\x80"));
    EXPECT_EQ(clsSHA().SHA1(lWithStroke), sha1Of("?"));
    // The emoji is two UTF-16 units in the QString but must become a single question mark, not one
    // for each unit.
    EXPECT_EQ(clsSHA().SHA1(QString::fromUtf8("a😀b")), sha1Of("a?b"));
    // SHA-256 takes the low 8 bits of each code: U+0141 collides with "A", the euro sign is 0xAC.
    clsSHA256 sha256;
    EXPECT_EQ(sha256.SHA256(lWithStroke), sha256.SHA256("A"));
    EXPECT_EQ(sha256.SHA256(euro), sha256Of("\xAC"));
    // The first word of abc's digest has bit 31 set and prints as 8 digits.
    EXPECT_TRUE(sha256.SHA256("abc").startsWith("ba7816bf"));
    // The same text twice on one instance gives the same digest.
    EXPECT_EQ(sha256.SHA256("ulang"), sha256.SHA256("ulang"));
    clsSHA sha1;
    EXPECT_EQ(sha1.SHA1(QString(3000, 'x')), sha1.SHA1(QString(3000, 'x')));
}

TEST(Md5Steps, RegistersAfterInitAndInANewInstance)
{
    clsMD5 md5;
    // Before MD5Init the four registers are zero, not the MD5 starting values.
    EXPECT_EQ(md5.GetValues(), QString(32, '0'));
    EXPECT_EQ(md5.RegisterA(), "0");
    md5.MD5Init();
    // The registers print as signed 32-bit decimals: A is 0x67452301, while B, 0xEFCDAB89, has its
    // top bit set and so reads as 4023233417 - 4294967296 = -271733879.
    EXPECT_EQ(md5.RegisterA(), "1732584193");
    EXPECT_EQ(md5.RegisterB(), "-271733879");
    EXPECT_EQ(md5.RegisterC(), "-1732584194");
    EXPECT_EQ(md5.RegisterD(), "271733878");
    // A whole block moves the registers at once; a part of one leaves them.
    md5.MD5Update(10, QByteArray(10, 'x'));
    EXPECT_EQ(md5.RegisterA(), "1732584193");
    // 10 bytes were waiting and 60 more make 70, so one block of 64 is worked in and 6 bytes wait.
    md5.MD5Update(60, QByteArray(60, 'x'));
    EXPECT_NE(md5.RegisterA(), "1732584193");
}

TEST(Md5Steps, UpdatesSplitAnywhereEqualTheOneShot)
{
    QRandomGenerator random(7);
    QByteArray message(700, Qt::Uninitialized);
    for (char& byte : message)
        byte = char(random.bounded(256));
    const QString expected = md5Of(message);
    clsMD5 md5;
    // Cuts the 700 bytes into three pieces at many places, so that the partial block is empty,
    // nearly full or just filled when the next piece arrives. Pieces of zero bytes occur as well
    // and must change nothing.
    for (int first = 0; first <= message.size(); first += 7) {
        for (int second : {0, 1, 63, 64, 65, 200}) {
            // Held to the message's end: first = 693 with second = 200 gives 700, which leaves a
            // middle piece of 7 bytes and an empty last one.
            const int split2 = qMin<int>(int(message.size()), first + second);
            // Needed on each pass, because MD5Final leaves the registers at the finished digest
            // and the next update would go on from there.
            md5.MD5Init();
            md5.MD5Update(first, message.left(first));
            md5.MD5Update(split2 - first, message.mid(first, split2 - first));
            md5.MD5Update(int(message.size()) - split2, message.mid(split2));
            md5.MD5Final();
            ASSERT_EQ(md5.GetValues(), expected) << first << " " << second;
        }
    }
    // "a" then "bc" is "abc"; 10 bytes then 130 are the 140.
    md5.MD5Init();
    md5.MD5Update(1, "a");
    md5.MD5Update(2, "bc");
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), "900150983CD24FB0D6963F7D28E17F72");
    md5.MD5Init();
    md5.MD5Update(10, message.left(10));
    md5.MD5Update(130, message.mid(10, 130));
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), md5Of(message.left(140)));

    // An update of more than 32767 bytes is one update like any other.
    const QByteArray big(100000, 'z');
    md5.MD5Init();
    md5.MD5Update(int(big.size()), big);
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), md5Of(big));
}

TEST(Md5Steps, ACountBeyondTheArrayIsASubscriptErrorAndTakesNothingIn)
{
    clsMD5 md5;
    md5.MD5Init();
    md5.MD5Update(1, "a");
    // The count may not exceed the bytes handed over: 4 is asked for and "bc" has 2.
    EXPECT_EQ(errorNumberOf([&] { md5.MD5Update(4, "bc"); }), KavraError::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { md5.MD5Update(-1, "bc"); }), KavraError::InvalidProcedureCall);
    // The "a" from before the two refused calls is still waiting, so "bc" completes "abc". Had
    // either call taken in a byte or reset the state, the digest would differ.
    md5.MD5Update(2, "bc");
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(Md5Steps, UpdatingAfterFinalGoesOnFromTheFinishedRegisters)
{
    clsMD5 md5;
    md5.DigestStrToHexStr("abc");
    // No MD5Init comes first, so the registers start at the digest of "abc". The result is
    // therefore neither that of "abc" nor that of "abcabc".
    md5.MD5Update(3, "abc");
    md5.MD5Final();
    EXPECT_NE(md5.GetValues(), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_NE(md5.GetValues(), md5Of("abcabc"));
}

// Both arguments are passed by reference and changed. The count becomes its remainder by 32 with
// the sign kept, so 33 gives 1, 64 gives 0 and -33 gives -1; a negative remainder leaves the value
// as it was. Rotating 0xC0000001 by 4 brings the top digit C round to the bottom: 0x0000001C.
TEST(Md5Steps, LongLeftRotateWritesBackValueAndCount)
{
    struct Case { qint32 value, count, result, countAfter; };
    const Case cases[] = {
        {qint32(0x80000000), 33, 1, 1},
        {qint32(0x80000000), -1, qint32(0x80000000), -1},
        {12345, 0, 12345, 0},
        {1, 31, qint32(0x80000000), 31},
        {qint32(0x40000000), 1, qint32(0x80000000), 1},
        {qint32(0xC0000001), 4, qint32(0x0000001C), 4},
        {7, 64, 7, 0},
        {7, -33, 7, -1},
    };
    for (const Case& c : cases) {
        qint32 value = c.value;
        qint32 count = c.count;
        EXPECT_EQ(clsMD5::LongLeftRotate(value, count), c.result) << c.value << " " << c.count;
        EXPECT_EQ(value, c.result);
        EXPECT_EQ(count, c.countAfter);
    }
}

TEST(Md5Files, FilesDigestAsTheirBytesAndUnreadableOnesGiveTheEmptyText)
{
    TestEnvironment env;
    QRandomGenerator random(99);
    clsMD5 md5;
    QString sixtyFour;
    for (int k = 0; k < 64; ++k)
        sixtyFour += QChar(u'A' + k % 26);
    env.writeFile("64.bin", sixtyFour.toLatin1());
    EXPECT_EQ(md5.DigestFileToHexStr(env.filePath("64.bin")), md5.DigestStrToHexStr(sixtyFour));
    env.writeFile("empty.bin", "");
    EXPECT_EQ(md5.DigestFileToHexStr(env.filePath("empty.bin")), "D41D8CD98F00B204E9800998ECF8427E");

    // The lengths lie around the 64-byte block and around one mebibyte, where a file read in
    // pieces could lose or repeat bytes.
    for (int length : {1, 63, 64, 65, 128, 1000, (1 << 20) - 1, (1 << 20) + 65, 3 * (1 << 20)}) {
        QByteArray bytes(length, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        env.writeFile("r.bin", bytes);
        EXPECT_EQ(md5.DigestFileToHexStr(env.filePath("r.bin")), opensslMd5Of(bytes)) << length;
    }

    // A file that cannot be read gives the empty text, which callers can tell from an empty file,
    // whose digest is the 32 digits above.
    EXPECT_EQ(md5.DigestFileToHexStr(env.filePath("missing.bin")), "");
    QDir(env.folder()).mkdir("folder");
    EXPECT_EQ(md5.DigestFileToHexStr(env.filePath("folder")), "");
    // A file that opens but fails to read (this process's memory file at address 0).
    EXPECT_EQ(md5.DigestFileToHexStr("/proc/self/mem"), "");
}

TEST(Md5Files, AFileOfTwoToThe28BytesOrMoreDigestsCorrectly)
{
    TestEnvironment env;
    // 2^28 bytes are 2^31 bits, one more than a signed 32-bit count can hold. The 3 extra bytes
    // leave the last block partly filled.
    const qint64 length = (qint64(1) << 28) + 3; // the old count's limit, passed
    {
        // The inner scope closes the file before it is digested.
        QFile file(env.filePath("large.bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(length)); // sparse: zeros
    }
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestInit_ex(context, EVP_md5(), nullptr);
    const QByteArray zeros(1 << 20, '\0');
    // Feeds the oracle 256 full pieces and a last one of 3 bytes, so the whole content is never
    // held in memory. The final subtraction takes left below zero, which ends the loop.
    for (qint64 left = length; left > 0; left -= zeros.size())
        EVP_DigestUpdate(context, zeros.constData(), std::size_t(qMin<qint64>(left, zeros.size())));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(context, digest, &size);
    EVP_MD_CTX_free(context);
    const QString expected = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex().toUpper());
    EXPECT_EQ(clsMD5().DigestFileToHexStr(env.filePath("large.bin")), expected);
}
