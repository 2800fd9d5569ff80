#include "platform/ProgramFolder.h"
#include "platform/FileNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

TEST(ProgramFolder, HomeArgumentWinsAndFileNamesIgnoreCase)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ProgramFolder::initFromArguments({"kavra-client", "--home", home.path()});
    EXPECT_EQ(ProgramFolder::path(), QDir(home.path()).absolutePath());

    QFile written(home.filePath("setting.ini"));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.close();
    QDir(home.path()).mkdir("db");

    EXPECT_EQ(ProgramFolder::filePath("Setting.ini"), home.filePath("setting.ini"));
    EXPECT_EQ(ProgramFolder::filePath("DB\\Kavradb.db"), home.filePath("db/Kavradb.db"));
    EXPECT_EQ(ProgramFolder::filePath("errorLog.txt"), home.filePath("errorLog.txt"));
}

namespace {

void setFolderChanged(const QString& folder, const QDateTime& when)
{
    const timespec times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

} // namespace

// A folder's names are listed once while it stays unchanged; a rename in it is seen at once, and
// so is one made within the same second as the listing.
TEST(ProgramFolder, NameOfOtherCaseFollowsTheFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QFile(home.filePath("Setting.ini")).open(QIODevice::WriteOnly));
    setFolderChanged(home.path(), QDateTime::currentDateTimeUtc().addSecs(-3600));
    EXPECT_EQ(FileNames::resolveBelow(home.path(), "SETTING.INI"), home.filePath("Setting.ini"));
    EXPECT_EQ(FileNames::resolveBelow(home.path(), "setting.ini"), home.filePath("Setting.ini"));

    ASSERT_TRUE(QFile::rename(home.filePath("Setting.ini"), home.filePath("setting.INI")));
    EXPECT_EQ(FileNames::resolveBelow(home.path(), "SETTING.INI"), home.filePath("setting.INI"));

    setFolderChanged(home.path(), QDateTime::currentDateTimeUtc().addSecs(-7200));
    EXPECT_EQ(FileNames::resolveBelow(home.path(), "Setting.ini"), home.filePath("setting.INI"));
}

// A file is found under the name resolveBelow gives, with the stamp of the file there now: the
// name as given, the name of another case, nothing for a missing name or a folder, and a new
// identity once the file has been replaced.
TEST(ProgramFolder, FoundFileCarriesTheStampOfTheFileThereNow)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkdir("DB"));
    QFile database(home.filePath("DB/Kavradb.db"));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.write("first");
    database.close();

    for (const QString& asked : {QStringLiteral("DB/Kavradb.db"), QStringLiteral("db\\KAVRADB.DB")}) {
        const FileNames::FoundFile found = FileNames::findBelow(home.path(), asked);
        EXPECT_EQ(found.path, FileNames::resolveBelow(home.path(), asked)) << asked.toStdString();
        ASSERT_TRUE(found.stamp.has_value()) << asked.toStdString();
        EXPECT_EQ(found.stamp->size, 5);
    }
    for (const QString& asked : {QStringLiteral("DB/Kavrapayment.db"), QStringLiteral("db")}) {
        const FileNames::FoundFile found = FileNames::findBelow(home.path(), asked);
        EXPECT_EQ(found.path, FileNames::resolveBelow(home.path(), asked)) << asked.toStdString();
        EXPECT_FALSE(found.stamp.has_value()) << asked.toStdString();
    }

    const FileStamp before = *FileNames::findFile(home.filePath("DB/Kavradb.db")).stamp;
    QFile replacement(home.filePath("DB/new.db"));
    ASSERT_TRUE(replacement.open(QIODevice::WriteOnly));
    replacement.close();
    ASSERT_EQ(::rename(QFile::encodeName(home.filePath("DB/new.db")).constData(),
                       QFile::encodeName(home.filePath("DB/Kavradb.db")).constData()), 0);
    const std::optional<FileStamp> after = FileNames::findBelow(home.path(), "db/kavradb.db").stamp;
    ASSERT_TRUE(after.has_value());
    EXPECT_FALSE(after->sameFile(before));
}
