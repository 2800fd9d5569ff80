/*
 * Checks that the database settings, stored enciphered, come back as plain text and that one
 * notice names the first empty value. Each test builds a TestEnvironment, stores an installation
 * key, writes the values with writeDb if it needs them, and then reads through one of the two
 * forms of readDbSettings. Notices are read from env.dialogs.
 */
#include "crypto/DbSettings.h"
#include "crypto/FieldEncryption.h"
#include "core/Settings.h"
#include "crypto/StoredKeys.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Enciphers each value with the installation key, so the tests store that key before they call
// this.
void writeDb(const QString& server, const QString& user, const QString& password, const QString& database)
{
    writeSettingValue(DbSettingsSection, DbServerKey, encryptWithInstallationKey(server));
    writeSettingValue(DbSettingsSection, DbUserKey, encryptWithInstallationKey(user));
    writeSettingValue(DbSettingsSection, DbPasswordKey, encryptWithInstallationKey(password));
    writeSettingValue(DbSettingsSection, DbNameKey, encryptWithInstallationKey(database));
}

} // namespace

TEST(DbSettings, DeciphersTheFourValuesWithoutNotice)
{
    TestEnvironment env;
    ASSERT_TRUE(StoredKeys::storeInstallationKey("00112233445566778899"));
    // The password has outer blanks and a semicolon, which an ini file may not keep in plain text;
    // they must come back exactly.
    writeDb("tcp:10.0.0.5,1433", "kasir", " p@ss;word ", "POS");

    const DbSettings settings = readDbSettings();
    EXPECT_EQ(settings.server, "tcp:10.0.0.5,1433");
    EXPECT_EQ(settings.user, "kasir");
    EXPECT_EQ(settings.password, " p@ss;word ");
    EXPECT_EQ(settings.database, "POS");
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
}

TEST(DbSettings, OneNoticeForTheFirstEmptyValue)
{
    struct Case
    {
        QStringList values;
        QString notice;
    };
    // Values are in the order server, user, password, database, which is also the order of
    // checking. In the second case three are empty, yet only the user is named.
    const Case cases[] = {
        {{"", "", "", ""}, "cek file setting.ini server =?"},
        {{"s", "", "", ""}, "cek file setting.ini user=?"},
        {{"s", "u", "", "d"}, "cek file setting.ini pass=?"},
        {{"s", "u", "p", ""}, "cek file setting.ini db=?"},
    };
    for (const Case& c : cases) {
        // A new environment for each case keeps earlier notices out of texts(), which must hold
        // exactly one.
        TestEnvironment env;
        ASSERT_TRUE(StoredKeys::storeInstallationKey("00112233445566778899"));
        writeDb(c.values[0], c.values[1], c.values[2], c.values[3]);
        QString server, user, password, database;
        readDbSettings(server, user, password, database);
        ASSERT_EQ(env.dialogs.texts(), QStringList{c.notice});
        EXPECT_EQ(env.dialogs.last().title, "Kavra Client");
        // The notice does not stop the reading: values before and after the empty one are still
        // handed back.
        EXPECT_EQ(server, c.values[0]);
        EXPECT_EQ(database, c.values[3]);
    }
}

TEST(DbSettings, MissingFileGivesEmptyValuesAndTheServerNotice)
{
    TestEnvironment env;
    ASSERT_TRUE(StoredKeys::storeInstallationKey("00112233445566778899"));
    // Nothing was written, so each value reads as empty and the server, checked first, gets the
    // only notice.
    const DbSettings settings = readDbSettings();
    EXPECT_TRUE(settings.server.isEmpty() && settings.user.isEmpty() && settings.password.isEmpty()
                && settings.database.isEmpty());
    EXPECT_EQ(env.dialogs.texts(), QStringList{"cek file setting.ini server =?"});
}

TEST(DbSettings, SeventyOneCharactersAreTheLongestValueReadBack)
{
    TestEnvironment env;
    ASSERT_TRUE(StoredKeys::storeInstallationKey("00112233445566778899"));
    // 71 characters pad to 72 bytes, which make 144 hex digits and fit within the 149 that are
    // read back. One character more needs a further block of padding.
    const QString longest(DbSettingMaxPlainBytes, QLatin1Char('s'));
    const QString tooLong(DbSettingMaxPlainBytes + 1, QLatin1Char('s'));
    writeDb(longest, tooLong, "p", "d");
    const DbSettings settings = readDbSettings();
    EXPECT_EQ(settings.server, longest);
    // 72 characters encipher to 160 hex digits, read back cut to 149: with "0" in front that is 75
    // bytes, nine whole blocks deciphered from bytes shifted by half a byte, so 72 characters of
    // no use instead of the text.
    EXPECT_EQ(readSettingValue(DbSettingsSection, DbUserKey, DbSettingBufferSize).size(), 149);
    EXPECT_EQ(settings.user.size(), 72);
    EXPECT_FALSE(settings.user.contains(QStringLiteral("ssss")));
}
