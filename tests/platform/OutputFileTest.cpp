#include "OutputFile.h"

#include "PlatformTestEnvironment.h"
#include "RegistryStore.h"
#include "UserSettings.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program folder with its databases and settings, the registry store and the per-user settings
// file in files of their own, and a folder elsewhere for exports.
class OutputFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(elsewhere.isValid());
        for (const char* name : {"DB/Kavradb.db", "DB/KavraPayment.db", "Setting.ini", "PesanLayanan.ini"})
            env.writeFile(name, QByteArray("stored ") + name);
        RegistryStore::setFilePath(elsewhere.filePath("kavra.registry"));
        writeFile(RegistryStore::filePath(), "registry");
        previousUserSettings = qgetenv("KAVRA_USER_SETTINGS");
        qputenv("KAVRA_USER_SETTINGS", elsewhere.filePath("user-settings.registry").toUtf8());
        writeFile(UserSettings::filePath(), "user settings");
    }
    void TearDown() override
    {
        RegistryStore::setFilePath({});
        if (previousUserSettings.isNull())
            qunsetenv("KAVRA_USER_SETTINGS");
        else
            qputenv("KAVRA_USER_SETTINGS", previousUserSettings);
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    PlatformTestEnvironment env;
    QTemporaryDir elsewhere;
    QByteArray previousUserSettings;
};

} // namespace

TEST_F(OutputFileTest, TheProgramsOwnFilesAreRefusedHoweverTheyAreNamed)
{
    ASSERT_TRUE(QFile::link(env.filePath("DB/Kavradb.db"), elsewhere.filePath("link.xls")));
    ASSERT_TRUE(QFile::link(env.filePath("DB"), elsewhere.filePath("dblink")));
    ASSERT_TRUE(QFile::link(env.filePath("New.ini"), elsewhere.filePath("dangling.txt")));
    const QStringList refused = {
        env.filePath("DB/Kavradb.db"),
        env.filePath("DB/../DB/KavraPayment.db"),
        env.filePath("DB/kavraterpadu.DB"),          // not there yet: a database name all the same
        env.filePath("DB/Kavradb.db-journal"),
        env.filePath("setting.ini"),                 // Setting.ini found as the program finds it
        env.filePath("PesanLayanan.ini"),
        env.filePath("New.ini"),
        elsewhere.filePath("link.xls"),              // a link to a database
        elsewhere.filePath("dblink/Kavradb.db"),     // a link to the DB folder
        elsewhere.filePath("dangling.txt"),          // a link to a settings file not made yet
        RegistryStore::filePath(),
        UserSettings::filePath(),
    };
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = readFile(path);
        EXPECT_TRUE(isProgramOwnFile(path));
        EXPECT_EQ(writeOutputFile(path, "export").outcome, OutputFileResult::Outcome::ProgramOwnFile);
        EXPECT_EQ(readFile(path), before);
    }
    EXPECT_EQ(readFile(env.filePath("DB/Kavradb.db")), "stored DB/Kavradb.db");
    EXPECT_FALSE(QFile::exists(env.filePath("New.ini")));

    const QStringList allowed = {
        env.filePath("export.xls"), env.filePath("DB/export.xls"), env.filePath("sub/Setting.ini"),
        elsewhere.filePath("Kavradb.db"), elsewhere.filePath("Setting.ini"),
    };
    QDir(env.folder()).mkdir("sub");
    for (const QString& path : allowed) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(isProgramOwnFile(path));
        EXPECT_TRUE(writeOutputFile(path, "export").written());
        EXPECT_EQ(readFile(path), "export");
    }
    EXPECT_TRUE(programOwnFileMessage(env.filePath("DB/Kavradb.db")).contains("tidak boleh ditimpa"));
}

TEST_F(OutputFileTest, AFileIsReplacedWholeOrNotAtAll)
{
    const QString path = elsewhere.filePath("export.xls");
    writeFile(path, "an older and longer export");
    const QStringList before = QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden);

    const OutputFileResult failed = writeOutputFile(path, [](QIODevice& file) {
        file.write("half of the new");
        return false;
    });
    EXPECT_EQ(failed.outcome, OutputFileResult::Outcome::Failed);
    EXPECT_EQ(readFile(path), "an older and longer export");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), before) << "no temporary file is left";

    const OutputFileResult noFolder = writeOutputFile(elsewhere.filePath("no such folder/export.xls"), "new");
    EXPECT_EQ(noFolder.outcome, OutputFileResult::Outcome::Failed);
    EXPECT_FALSE(noFolder.reason.isEmpty());

    EXPECT_TRUE(writeOutputFile(path, "new").written());
    EXPECT_EQ(readFile(path), "new");
}
