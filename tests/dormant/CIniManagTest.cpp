/*
 * Tests a wrapper round an INI file. Nome picks the file and Sezione the section, and Leggi,
 * LeggiBool and Scrivi then work on that pair, so both are set first; DeleteKey, CancellaSezione
 * and LeggiSezione get their section from the call. Several tests compare the file's raw bytes,
 * which also fixes the line ends and the Windows-1252 encoding. A name whose file cannot be
 * created raises a KavraError, while a failed write shows as a result of 0.
 */
#include "dormant/CIniManag.h"

#include "core/KavraError.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(CIniManag, NomePlacesBareNamesInTheProgramFolderAndCreatesTheFile)
{
    TestEnvironment env;
    CIniManag ini;
    EXPECT_EQ(ini.Nome(), "");
    EXPECT_EQ(ini.Sezione(), "");

    // A name without a dot gets .ini added, and one with a dot, such as data.cfg, keeps its own
    // ending.
    ini.setNome("kasir");
    EXPECT_EQ(ini.Nome(), env.filePath("kasir.ini"));
    EXPECT_TRUE(QFile::exists(env.filePath("kasir.ini")));
    EXPECT_EQ(env.readFile("kasir.ini"), "");

    ini.setNome("data.cfg");
    EXPECT_EQ(ini.Nome(), env.filePath("data.cfg"));
    EXPECT_TRUE(QFile::exists(env.filePath("data.cfg")));

    // A path keeps its name; a dot in a folder name counts as the name's own, so nothing is added.
    QDir(env.folder()).mkdir("sub.dir");
    const QString inDottedFolder = env.folder() + "/sub.dir/noext";
    ini.setNome(inDottedFolder);
    EXPECT_EQ(ini.Nome(), inDottedFolder);
    EXPECT_TRUE(QFile::exists(inDottedFolder));

    // "\" separates folders as "/" does.
    ini.setNome(env.folder() + "\\sub.dir\\back.ini");
    EXPECT_TRUE(QFile::exists(env.folder() + "/sub.dir/back.ini"));

    // An existing file is left as it is.
    env.writeFile("keep.ini", "[a]\r\nk=1\r\n");
    ini.setNome("keep");
    EXPECT_EQ(env.readFile("keep.ini"), "[a]\r\nk=1\r\n");
}

TEST(CIniManag, NomeThatCannotBeCreatedRaisesAnError)
{
    TestEnvironment env;
    CIniManag ini;
    try {
        // The missing parent folder is not made on the way, so the file cannot be created. FAIL
        // covers the path on which nothing is thrown.
        ini.setNome(env.folder() + "/no-such-folder/x.ini");
        FAIL() << "no error";
    } catch (const KavraError& error) {
        EXPECT_EQ(error.number(), KavraError::PathFileAccessError);
    }
}

TEST(CIniManag, ReadsTextAndBooleansOfTheCurrentSection)
{
    TestEnvironment env;
    env.writeFile("a.ini", "[main]\r\nname=Toko\r\nzero=0\r\nfalso=Falso\r\nlower=falso\r\nenglish=False\r\nempty=\r\n"
                           "long=" + QByteArray(300, 'v') + "\r\n[other]\r\nname=Lain\r\n");
    CIniManag ini;
    ini.setNome("a");
    ini.setSezione("main");

    // Key names match without regard to case. An empty key gives an empty text and not the
    // fallback, and a value is cut at 254 characters, so 300 come back as 254.
    EXPECT_EQ(ini.Leggi("NAME", "d"), "Toko");
    EXPECT_EQ(ini.Leggi("missing", "d"), "d");
    EXPECT_EQ(ini.Leggi("", "d"), "");
    EXPECT_EQ(ini.Leggi("long", ""), QString(254, 'v'));

    struct Case { const char* key; const char* fallback; bool expected; };
    // "0", "Falso" with its capital and an empty value read as false; "falso", "False" and other
    // words read as true. The fallback of a missing key goes through the same test, so "x" gives
    // true. The empty key reads as an empty text and is false even with the fallback "x".
    const Case cases[] = {
        {"zero", "1", false},    {"falso", "1", false},   {"empty", "1", false},
        {"lower", "0", true},    {"english", "0", true},  {"name", "0", true},
        {"missing", "0", false}, {"missing", "x", true},  {"missing", "", false},
        {"", "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.LeggiBool(c.key, c.fallback), c.expected) << c.key << " / " << c.fallback;
}

TEST(CIniManag, WritesAndDeletesInTheNamedSections)
{
    TestEnvironment env;
    CIniManag ini;
    ini.setNome("w");
    ini.setSezione("info");
    EXPECT_NE(ini.Scrivi("pesan", QString::fromUtf8("Promo €")), 0);
    EXPECT_NE(ini.Scrivi("kode", "7"), 0);
    ini.setSezione("lain");
    EXPECT_NE(ini.Scrivi("x", "1"), 0);
    // The euro sign takes a single byte in the file, 0x80.
    EXPECT_EQ(env.readFile("w.ini"), "[info]\r\npesan=Promo \x80\r\nkode=7\r\n[lain]\r\nx=1\r\n");

    // The section comes from the call, not from Sezione.
    EXPECT_NE(ini.DeleteKey("INFO", "kode"), 0);
    EXPECT_EQ(env.readFile("w.ini"), "[info]\r\npesan=Promo \x80\r\n[lain]\r\nx=1\r\n");
    EXPECT_NE(ini.CancellaSezione("info"), 0);
    EXPECT_EQ(env.readFile("w.ini"), "[lain]\r\nx=1\r\n");
}

TEST(CIniManag, ScriviRefusesLineBreaksThatWouldWriteOtherKeysOrSections)
{
    TestEnvironment env;
    env.writeFile("s.ini", "[info]\r\npesan=lama\r\n");
    CIniManag ini;
    ini.setNome("s.ini");
    ini.setSezione("info");
    // A CR or an LF alone is enough for a refusal, and the same holds for the key and the section
    // below.
    for (const QString& value : {QString("baru\r\n[db]\r\npass=x"), QString("a\nb"), QString("a\rb")})
        EXPECT_EQ(ini.Scrivi("pesan", value), 0);
    EXPECT_EQ(ini.Scrivi("k\r\n[db]\r\npass", "x"), 0);
    ini.setSezione("info]\r\n[db");
    EXPECT_EQ(ini.Scrivi("pass", "x"), 0);
    EXPECT_EQ(env.readFile("s.ini"), "[info]\r\npesan=lama\r\n");
}

TEST(CIniManag, AFailedWriteShowsOnlyInTheResult)
{
    TestEnvironment env;
    CIniManag ini;
    ini.setNome("ok");
    QDir(env.folder()).mkdir("taken.ini"); // a folder where the file should be: no write can succeed
    // The path exists already, though as a folder, so setting the name raises nothing and the
    // failure first shows in Scrivi.
    ini.setNome(env.filePath("taken.ini"));
    ini.setSezione("a");
    EXPECT_EQ(ini.Scrivi("k", "v"), 0);
    EXPECT_EQ(ini.Leggi("k", "d"), "d");
}

TEST(CIniManag, LeggiSezioneListsKeyNamesFromIndexOneAndDropsTheNameTheCutReaches)
{
    TestEnvironment env;
    env.writeFile("l.ini", "[a]\r\nsatu=1\r\ndua=2\r\n[kosong]\r\n");
    CIniManag ini;
    // Both outputs start with old contents, to show that they are replaced and not added to.
    QStringList names{"left over"};
    qint32 count = 99;
    // The result is false in each of these calls, whether names were found or not; the count tells
    // the cases apart.
    EXPECT_FALSE(ini.LeggiSezione(env.filePath("l.ini"), "A", names, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, QStringList({"satu", "dua"}));

    for (const char* section : {"kosong", "none"}) {
        EXPECT_FALSE(ini.LeggiSezione(env.filePath("l.ini"), section, names, count));
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(names.isEmpty());
    }

    // 100 names of 99 characters take 100 * 100 characters: the 8192 cut keeps 81 whole names.
    QByteArray many = "[big]\r\n";
    for (int i = 0; i < 100; ++i)
        many += QByteArray::number(i).rightJustified(99, 'k') + "=v\r\n";
    env.writeFile("big.ini", many);
    EXPECT_FALSE(ini.LeggiSezione(env.filePath("big.ini"), "big", names, count));
    EXPECT_EQ(count, 81);
    // The numbers start at 0, so the 81st name is the one ending in 80.
    EXPECT_EQ(names.last(), QString("80").rightJustified(99, 'k'));
}
