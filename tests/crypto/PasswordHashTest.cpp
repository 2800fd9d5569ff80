#include "crypto/PasswordHash.h"

#include <QStringList>

#include <openssl/evp.h>
#include <gtest/gtest.h>

TEST(PasswordHash, SaltedRecordMatchesOnlyTheExactPassword)
{
    const QString record = PasswordHash::make("Rahasia 1", 1000);
    ASSERT_TRUE(record.startsWith("pbkdf2-sha256$1000$"));
    EXPECT_FALSE(record.contains("Rahasia"));
    EXPECT_NE(record, PasswordHash::make("Rahasia 1", 1000)); // a new salt every time

    EXPECT_TRUE(PasswordHash::matches("Rahasia 1", record));
    for (const char* other : {"rahasia 1", "Rahasia 1 ", "Rahasia", ""})
        EXPECT_FALSE(PasswordHash::matches(other, record)) << other;
}

TEST(PasswordHash, MalformedRecordsNeverMatch)
{
    const QString good = PasswordHash::make("x", 10);
    const QStringList parts = good.split('$');
    const QStringList malformed = {QString(), QString("x"), QString("pbkdf2-sha256$10$$") + parts[3],
                               QString("md5$10$") + parts[2] + "$" + parts[3],
                               QString("pbkdf2-sha256$0$") + parts[2] + "$" + parts[3],
                               QString("pbkdf2-sha256$ten$") + parts[2] + "$" + parts[3],
                               QString("pbkdf2-sha256$10$") + parts[2] + "$" + parts[3].left(10)};
    for (const QString& bad : malformed)
        EXPECT_FALSE(PasswordHash::matches("x", bad)) << bad.toStdString();
}

namespace {

// A well-formed record for `password` at any iteration count, derived here as a planted record
// would be, so that only the count can make the check refuse it.
QString derivedRecord(const QString& password, int iterations)
{
    const QByteArray salt("0123456789abcdef");
    const QByteArray secret = password.toUtf8();
    QByteArray hash(32, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                     iterations, EVP_sha256(), int(hash.size()), reinterpret_cast<unsigned char*>(hash.data()));
    EXPECT_EQ(ok, 1);
    return QStringList{"pbkdf2-sha256", QString::number(iterations), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(hash.toHex())}
        .join('$');
}

} // namespace

TEST(PasswordHash, ARecordAskingForMoreIterationsThanTheBoundIsRefusedUnhashed)
{
    // The bound leaves room above what provisioning writes, and no more than a small factor.
    EXPECT_GE(PasswordHash::maxIterations, 2 * PasswordHash::defaultIterations);
    EXPECT_LE(PasswordHash::maxIterations, 8 * PasswordHash::defaultIterations);

    EXPECT_TRUE(PasswordHash::matches("Setel-Ulang", derivedRecord("Setel-Ulang", PasswordHash::maxIterations)));
    EXPECT_FALSE(PasswordHash::matches("Setel-Ulang", derivedRecord("Setel-Ulang", PasswordHash::maxIterations + 1)))
        << "the right password, one iteration past the bound";

    // Counts that would hold the window for seconds or minutes are refused before any hashing
    // (the test would take that long otherwise); so are counts that are no int.
    const QString tail = derivedRecord("x", 1).section('$', 2);
    for (const char* count : {"100000000", "2147483647", "2147483648", "99999999999"})
        EXPECT_FALSE(PasswordHash::matches("x", QString("pbkdf2-sha256$%1$").arg(count) + tail)) << count;

    // Nothing writes a record the check would refuse.
    EXPECT_TRUE(PasswordHash::make("x", PasswordHash::maxIterations + 1).isEmpty());
    EXPECT_TRUE(PasswordHash::make("x", PasswordHash::defaultIterations).startsWith("pbkdf2-sha256$600000$"));
}
