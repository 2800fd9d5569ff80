/*
 * Checks the readers and the writer of the program's setting files inside the folder of a test
 * environment. Each test builds a TestEnvironment first, writes exact bytes into that folder or
 * leaves it empty, then calls the free functions of Settings.h and compares what they return, what
 * lands on disk and which notices the dialogs recorded. The readers must show new contents as soon
 * as a file is rewritten, with no reload call between, so a cache added to them would break these
 * tests.
 */
#include "core/KavraError.h"
#include "core/OutletProfile.h"
#include "platform/ProgramFolder.h"
#include "core/Settings.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(SettingFile, DefaultFileIsWrittenOnceAsLowerCaseAndReadAsSetting)
{
    TestEnvironment env;
    ensureSettingFile();
    EXPECT_EQ(env.readFile("setting.ini"),
              QByteArray("[profile]\r\nnama=Kavra\r\nalamat=ppob\r\n[struk]\r\ndefault1=True\r\ndefault2=False\r\n"
                         "enable1=smiChecked\r\nenable2=smiChecked\r\n"));
    EXPECT_EQ(QDir(env.folder()).entryList(QDir::Files), QStringList({"setting.ini"}));

    // Of the default file only default1=True departs from a default-constructed StrukOptions;
    // default2=False and the enable1 and enable2 lines must leave the comparison unchanged.
    StrukOptions expected;
    expected.default1 = true;
    EXPECT_EQ(readStrukSettings(), expected);

    QString name, address;
    readProfile(name, address);
    EXPECT_EQ(name, "Kavra");
    EXPECT_EQ(address, "ppob");
    // readProfile also fills the shared OutletProfile, so the two out parameters are not its only
    // result.
    EXPECT_EQ(OutletProfile::instance().outletName, "Kavra");
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(env.filePath("errorLog.txt")));

    // An existing file in any letter case is kept as it is.
    env.writeFile("setting.ini", "[profile]\r\nnama=Toko\r\n");
    ensureSettingFile();
    EXPECT_EQ(env.readFile("setting.ini"), QByteArray("[profile]\r\nnama=Toko\r\n"));
}

TEST(SettingFile, SwitchesConvertOrRaiseTheConversionError)
{
    TestEnvironment env;
    // Section, key and value match in any letter case; 1 and -1 give true, 0 and a blank value
    // give false, and printer1, which is absent, stays false.
    env.writeFile("Setting.ini", "[STRUK]\r\nDEFAULT1=TRUE\r\ndefault2=0\r\nmendatar=1\r\nmenurun= \r\nprinter2=-1\r\n");
    const StrukOptions options = readStrukSettings();
    EXPECT_TRUE(options.default1);
    EXPECT_FALSE(options.default2);
    EXPECT_TRUE(options.mendatar);
    EXPECT_FALSE(options.menurun);
    EXPECT_FALSE(options.printer1);
    EXPECT_TRUE(options.printer2);

    env.writeFile("Setting.ini", "[struk]\r\nprinter3=Ya\r\n");
    try {
        readStrukSettings();
        // Reached only when nothing was thrown; without it a silent conversion would pass the
        // test.
        ADD_FAILURE() << "no conversion error";
    } catch (const KavraError& error) {
        EXPECT_EQ(error.number(), KavraError::TypeMismatch);
        EXPECT_EQ(error.description(), "Type mismatch: Setting.ini [struk] printer3=Ya (True atau False)");
        EXPECT_EQ(error.source(), "readStrukSettings");
    }
}

TEST(SettingFile, ReadersTrimCutAndDefault)
{
    TestEnvironment env;
    EXPECT_EQ(readInquiryTimeout(), "2"); // no file at all
    // Filled beforehand so the checks prove that the reader empties both outputs even when there
    // is no file.
    QString proxy = "old", bypass = "old";
    readProxySettings(proxy, bypass);
    EXPECT_EQ(proxy, "");
    EXPECT_EQ(bypass, "");

    const QByteArray sixty = "  " + QByteArray(60, 'N');
    env.writeFile("Setting.ini", "[Profile]\r\nnama=" + sixty + "\r\nalamat=\r\n[inquiry]\r\ntimeout=   \r\n"
                  "[proxy]\r\nname= 10.0.0.1:8080 \r\nbypass=<local>\r\n");
    EXPECT_EQ(readInquiryTimeout(), "2");
    readProxySettings(proxy, bypass);
    EXPECT_EQ(proxy, "10.0.0.1:8080");
    EXPECT_EQ(bypass, "<local>");

    QString name, address;
    readProfile(name, address);
    // The value starts with two blanks, yet 49 letters are expected: the blanks must be gone
    // before the cut, or only 47 would remain.
    EXPECT_EQ(name, QString(60, 'N').left(49)) << "cut to 49 characters, then trimmed";
    EXPECT_EQ(env.dialogs.texts(), QStringList({"cek file setting.ini alamat=?"}));

    env.writeFile("Setting.ini", "[inquiry]\r\ntimeout= 3 \r\n[Profile]\r\nnama=\r\n");
    EXPECT_EQ(readInquiryTimeout(), "3");
    env.dialogs.clear();
    readProfile(name, address);
    EXPECT_EQ(env.dialogs.texts(), QStringList({"cek file setting.ini nama =?"})) << "one notice per call";
    EXPECT_EQ(env.dialogs.last().title, "Kavra Client");
}

TEST(SettingFile, PesanLayananIsCutAt499AndTrimmed)
{
    TestEnvironment env;
    EXPECT_EQ(readPesanLayanan(), "");
    env.writeFile("pesanlayanan.ini", "[INFO]\r\npesan= " + QByteArray(600, 'p') + "\r\n");
    EXPECT_EQ(readPesanLayanan(), QString(499, QLatin1Char('p')));
}

TEST(SettingFile, AFileThatCannotBeWrittenGoesToTheErrorLogSilently)
{
    TestEnvironment env;
    QDir(env.folder()).mkdir("setting.ini"); // a folder where the file should be
    writeDefaultSettingFile();
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
    EXPECT_TRUE(env.readFile("errorLog.txt").contains("Error Number      : 75\r\n"));

    // A program folder that is not there: no file, no log, nothing raised.
    ProgramFolder::setPath(env.filePath("gone"));
    ensureSettingFile();
    EXPECT_FALSE(QFile::exists(env.filePath("gone")));
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
}

TEST(SettingFile, AnUnreadableOrEmptyFileGivesTheDefaults)
{
    TestEnvironment env;
    QDir(env.folder()).mkdir("Setting.ini"); // there, but not a file that can be read
    EXPECT_EQ(readInquiryTimeout(), "2");
    EXPECT_EQ(readStrukSettings(), StrukOptions{});
    // The folder has to go before the next step, because on a file system that ignores case it
    // would hold the name SETTING.INI as well.
    QDir(env.folder()).rmdir("Setting.ini");

    env.writeFile("SETTING.INI", "");
    EXPECT_EQ(readInquiryTimeout(), "2");
    EXPECT_EQ(readStrukSettings(), StrukOptions{});
    ensureSettingFile();
    EXPECT_EQ(env.readFile("SETTING.INI"), QByteArray()) << "an existing empty file is not replaced";
}
