#include "ProgramFolder.h"
#include "FileNames.h"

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
