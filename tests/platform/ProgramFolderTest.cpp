#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
