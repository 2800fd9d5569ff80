#include "PasswordHash.h"

#include <QStringList>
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
