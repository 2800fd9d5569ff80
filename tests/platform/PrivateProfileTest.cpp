/*
 * Checks PrivateProfile on real INI files in a test folder, comparing returned values and, after
 * writes, the exact bytes of the file. Lookups ignore the case of section, key and file names, and
 * results are cut to a buffer size that includes the closing NUL. The last test reads one path
 * again and again while the file is edited, replaced, written and removed, so a value remembered
 * from an earlier read would show.
 */
#include "PlatformTestEnvironment.h"
#include "platform/PrivateProfile.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

TEST(PrivateProfile, NamesIgnoreCaseAndValuesFollowWindowsRules)
{
    PlatformTestEnvironment env;
    env.writeFile("setting.ini", "[profile]\r\nNama =  Toko Maju  \r\nquoted=\"  a b \"\r\n[Struk]\r\ndefault1=True\r\n");
    // Differs in letter case from the file just written, so the reads below also prove that the
    // file is found regardless of case.
    const QString asRead = env.filePath("Setting.ini");

    // Blanks around the key and the value are dropped. In the quoted value below, the quotes go
    // but the blanks inside them stay.
    EXPECT_EQ(PrivateProfile::getString("Profile", "nama", " ", 50, asRead), "Toko Maju");
    EXPECT_EQ(PrivateProfile::getString("PROFILE", "QUOTED", " ", 50, asRead), "  a b ");
    EXPECT_EQ(PrivateProfile::getString("struk", "DEFAULT1", " ", 50, asRead), "True");
    // Missing key, section or file: the default without its trailing blanks.
    EXPECT_EQ(PrivateProfile::getString("profile", "alamat", " ", 50, asRead), "");
    EXPECT_EQ(PrivateProfile::getString("none", "x", "ab  ", 50, asRead), "ab");
    EXPECT_EQ(PrivateProfile::getString("profile", "nama", "zz", 50, env.filePath("missing.ini")), "zz");
    // Several keys from one reading: each as read alone, in the order asked.
    EXPECT_EQ(PrivateProfile::getStrings("profile", {"quoted", "alamat", "NAMA"}, "zz ", 5, asRead),
              QStringList({"  a ", "zz", "Toko"}));
}

TEST(PrivateProfile, BufferSizeCutsTheValue)
{
    PlatformTestEnvironment env;
    const QByteArray sixty(60, 'x');
    env.writeFile("a.ini", "[s]\r\nk=" + sixty + "\r\n");
    // One place goes to the closing NUL: 50 gives 49 characters, 150 holds all 60, and 1 leaves
    // room for none.
    EXPECT_EQ(PrivateProfile::getString("s", "k", "", 50, env.filePath("a.ini")).size(), 49);
    EXPECT_EQ(PrivateProfile::getString("s", "k", "", 150, env.filePath("a.ini")).size(), 60);
    EXPECT_EQ(PrivateProfile::getString("s", "k", "", 1, env.filePath("a.ini")), "");
}

TEST(PrivateProfile, WritesKeepOtherLinesAndUseCrLfAndWindows1252)
{
    PlatformTestEnvironment env;
    env.writeFile("setting.ini", "; note\r\n[profile]\r\nnama=Kavra\r\n\r\n[struk]\r\nDefault1=True\r\n");
    const QString path = env.filePath("Setting.ini");

    // Only the value changes; the key keeps the spelling Default1 that the file already has.
    ASSERT_TRUE(PrivateProfile::writeString("STRUK", "default1", "False", path));
    // A new key goes after the section's last entry and before the blank line that sets off the
    // next section. In Windows-1252 the é is the byte E9 and the euro sign 80.
    ASSERT_TRUE(PrivateProfile::writeString("Profile", "alamat", QString::fromUtf8("Jl. Café €"), path));
    // No such section exists yet, so it is added at the end of the file with its key.
    ASSERT_TRUE(PrivateProfile::writeString("db", "server", "ABC", path));

    EXPECT_FALSE(QFile::exists(path)) << "no second file with another letter case";
    EXPECT_EQ(env.readFile("setting.ini"),
              QByteArray("; note\r\n[profile]\r\nnama=Kavra\r\nalamat=Jl. Caf\xE9 \x80\r\n\r\n[struk]\r\nDefault1=False\r\n"
                         "[db]\r\nserver=ABC\r\n"));
    EXPECT_EQ(PrivateProfile::getString("profile", "alamat", "", 50, path), QString::fromUtf8("Jl. Café €"));
}

TEST(PrivateProfile, WritingCreatesTheFileAndDeletesKeysAndSections)
{
    PlatformTestEnvironment env;
    const QString path = env.filePath("new.ini");
    ASSERT_TRUE(PrivateProfile::writeString("a", "k1", "1", path));
    ASSERT_TRUE(PrivateProfile::writeString("a", "k2", "2", path));
    ASSERT_TRUE(PrivateProfile::writeString("b", "k", "3", path));
    ASSERT_TRUE(PrivateProfile::deleteKey("A", "K1", path));
    EXPECT_EQ(env.readFile("new.ini"), QByteArray("[a]\r\nk2=2\r\n[b]\r\nk=3\r\n"));
    // Takes the header along with the remaining key and leaves the next section as it was.
    ASSERT_TRUE(PrivateProfile::deleteSection("a", path));
    EXPECT_EQ(env.readFile("new.ini"), QByteArray("[b]\r\nk=3\r\n"));
}

TEST(PrivateProfile, KeyNamesListTheSectionInFileOrderAndCutAtTheBuffer)
{
    PlatformTestEnvironment env;
    env.writeFile("k.ini", "[a]\r\nOne=1\r\n\r\n two = 2\r\n[B]\r\nx=\r\n");
    const QString path = env.filePath("k.ini");
    const QChar nul(0);
    // Each name ends with a NUL, the last one too, and the blanks around two are dropped. The
    // empty line yields no name.
    EXPECT_EQ(PrivateProfile::keyNames("A", path, 8192), QString("One") + nul + "two" + nul);
    EXPECT_EQ(PrivateProfile::keyNames("b", path, 8192), QString("x") + nul);
    EXPECT_EQ(PrivateProfile::keyNames("none", path, 8192), "");
    EXPECT_EQ(PrivateProfile::keyNames("a", env.filePath("missing.ini"), 8192), "");
    // "One\0two\0" and the closing NUL take 9 characters: a buffer of 9 holds them all, one of 8
    // gives 6 characters with the second name cut.
    EXPECT_EQ(PrivateProfile::keyNames("a", path, 9).size(), 8);
    EXPECT_EQ(PrivateProfile::keyNames("a", path, 8), QString("One") + nul + "tw");
}

namespace {

// Rewrites the file in place with text of the same length, as an editor that keeps the file does,
// and moves its modification time on.
void editInPlace(const QString& path, const QByteArray& bytes, int secondsLater)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime before = file.fileTime(QFileDevice::FileModificationTime);
    // Guards the premise of the edit: with an equal size, the file's length cannot give the change
    // away.
    ASSERT_EQ(file.size(), bytes.size());
    file.write(bytes);
    ASSERT_TRUE(file.setFileTime(before.addSecs(secondsLater), QFileDevice::FileModificationTime));
}

} // namespace

TEST(PrivateProfile, AFileChangedSinceTheLastReadIsReadAgain)
{
    PlatformTestEnvironment env;
    env.writeFile("a.ini", "[s]\r\nk=one\r\n");
    const QString path = env.filePath("a.ini");
    EXPECT_EQ(PrivateProfile::getString("s", "k", "", 50, path), "one");

    // one and two are equally long, so the reader has to notice the change by something other than
    // size.
    editInPlace(path, "[s]\r\nk=two\r\n", 1);
    EXPECT_EQ(PrivateProfile::getString("s", "k", "", 50, path), "two");

    env.writeFile("b.ini", "[s]\r\nk=moved in\r\n");
    // Puts another file under the same path, as a program does that saves to a new file and
    // renames it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(env.filePath("b.ini"), path));
    EXPECT_EQ(PrivateProfile::getString("s", "k", "", 50, path), "moved in");

    // The path was read just before, so the class's own write must also show in the next read.
    ASSERT_TRUE(PrivateProfile::writeString("s", "k", "written", path));
    EXPECT_EQ(PrivateProfile::getString("s", "k", "", 50, path), "written");

    ASSERT_TRUE(QFile::remove(path));
    // With the file gone the default comes back, not the value read last.
    EXPECT_EQ(PrivateProfile::getString("s", "k", "gone", 50, path), "gone");
}
