/*
 * Exercises the registry kept in a text file, the choice of that file's path, and the user
 * settings stored the same way. The static calls of RegistryStore go to whichever store is
 * installed, so a test installs a FileRegistryStore on a file of its own environment, works
 * through the static calls and then puts the previous store back. Several tests also change the
 * file behind the store's back, or through a second store on the same path, to check that reads
 * and writes follow the file as it stands.
 */
#include "PlatformTestEnvironment.h"
#include "platform/RegistryStore.h"
#include "platform/UserSettings.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

TEST(RegistryStore, FileStoreIgnoresCaseOfPathsAndNamesAndKeepsTypes)
{
    PlatformTestEnvironment env;
    FileRegistryStore file(env.filePath("machine.registry"));
    // The installed store is shared by the whole process and this one is a local object, so the
    // previous store has to be back in place before the test returns.
    RegistryStore* previous = RegistryStore::setInstance(&file);

    // The file does not exist yet: reading gives no value rather than an error.
    EXPECT_FALSE(RegistryStore::value("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\t", "x").has_value());
    // The leading blank is part of the value and has to survive the trip through the file.
    ASSERT_TRUE(RegistryStore::setString("HKEY_LOCAL_MACHINE\\Software\\ZA Dodedi\\key\\TraceNumber", "TraceNumber", " 57"));
    // Quotes and backslashes also delimit and escape in the file's own syntax, so this text comes
    // back intact only if writing and reading agree on the escapes.
    ASSERT_TRUE(RegistryStore::setString("HKEY_LOCAL_MACHINE\\Software\\ZA Dodedi\\key\\cKey", "HostName", "a \"quoted\" \\ text"));
    ASSERT_TRUE(RegistryStore::setValue("HKEY_LOCAL_MACHINE\\Software\\ZA Dodedi\\key\\t", "t_ScreenResi", RegistryValue{"dword", "00000003"}));

    const auto trace = RegistryStore::value("hkey_local_machine\\SOFTWARE\\za dodedi\\KEY\\tracenumber", "TRACENUMBER");
    ASSERT_TRUE(trace.has_value());
    EXPECT_TRUE(trace->isString());
    EXPECT_EQ(trace->data, " 57");
    EXPECT_EQ(RegistryStore::value("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\ckey", "hostname")->data, "a \"quoted\" \\ text");
    EXPECT_FALSE(RegistryStore::value("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\t", "t_ScreenResi")->isString());
    EXPECT_TRUE(RegistryStore::keyExists("HKEY_LOCAL_MACHINE\\software\\ZA Dodedi\\key\\T"));

    // A value written by hand with another type, and the file read afresh.
    QFile raw(file.path());
    ASSERT_TRUE(raw.open(QIODevice::Append));
    raw.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\id]\n\"gen_id\"=hex:01,02\n");
    raw.close();
    EXPECT_EQ(RegistryStore::value("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\id", "gen_id")->type, "hex");

    RegistryStore::setInstance(previous);
}

TEST(RegistryStore, PathsBeyondAsciiAreFoundWhateverTheirCase)
{
    PlatformTestEnvironment env;
    FileRegistryStore file(env.filePath("machine.registry"));
    RegistryStore* previous = RegistryStore::setInstance(&file);

    ASSERT_TRUE(RegistryStore::setString(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Toko Ümit\\Kassa"), "Nama", "1"));
    // The case of "Ü" differs here as well as that of the ASCII letters, so folding ASCII alone
    // would miss the key. Folding case must not drop the accent either: "Umit" below is another
    // key.
    const auto found = RegistryStore::value(QStringLiteral("hkey_local_machine\\SOFTWARE\\TOKO üMIT\\kassa"), "nama");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->data, "1");
    EXPECT_FALSE(RegistryStore::keyExists(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Toko Umit\\Kassa")));

    RegistryStore::setInstance(previous);
}

TEST(RegistryStore, UnwritableFileReportsFalseAndReadsNothing)
{
    PlatformTestEnvironment env;
    // The store does not create missing folders, so the write has nowhere to go; it reports false,
    // and the value is not kept in memory as if it had been stored.
    FileRegistryStore file(env.filePath("no/such/folder/machine.registry"));
    RegistryStore* previous = RegistryStore::setInstance(&file);
    EXPECT_FALSE(RegistryStore::setString("HKEY_LOCAL_MACHINE\\Software\\x", "v", "1"));
    EXPECT_FALSE(RegistryStore::value("HKEY_LOCAL_MACHINE\\Software\\x", "v").has_value());
    RegistryStore::setInstance(previous);
}

TEST(RegistryStore, RealStoreFileIsBesideTheProgramFolderUnlessChosen)
{
    PlatformTestEnvironment env;
    // An empty path withdraws a chosen file, which brings back the default. The default is the
    // program folder's path with ".registry" added, so the file lies next to that folder and not
    // in it.
    RegistryStore::setFilePath(QString());
    // The default can be checked only where this variable does not name a file of its own.
    if (qEnvironmentVariableIsEmpty("KAVRA_REGISTRY")) {
        EXPECT_EQ(RegistryStore::filePath(), env.folder() + ".registry");
    }
    RegistryStore::initFromArguments({"kavra-client", "--registry", env.filePath("r.registry")});
    EXPECT_EQ(RegistryStore::filePath(), env.filePath("r.registry"));
    // The chosen path is static and would otherwise carry over into later tests.
    RegistryStore::setFilePath(QString());
}

TEST(UserSettings, ValuesLiveInTheInstalledStoreWithADefault)
{
    PlatformTestEnvironment env;
    EXPECT_EQ(UserSettings::value("kavra-client", "Settings", "CanRun", "NO"), "NO");
    ASSERT_TRUE(UserSettings::setValue("kavra-client", "Settings", "CanRun", "YES"));
    EXPECT_EQ(UserSettings::value("KAVRA-CLIENT", "settings", "canrun", "NO"), "YES");
    // The two stores are separate: a user setting must turn up in the user store and leave the
    // machine's registry untouched.
    EXPECT_FALSE(env.registry.data().hasKey("HKEY_CURRENT_USER\\Software\\Kavra Client\\kavra-client\\Settings"));
    EXPECT_TRUE(env.userSettings.data().hasKey("HKEY_CURRENT_USER\\Software\\Kavra Client\\kavra-client\\Settings"));
}

TEST(RegistryStore, DamagedOrUnreadableFilesReadAsMissingValues)
{
    PlatformTestEnvironment env;
    // The length is given because the zero byte would otherwise end the literal. Of the lines that
    // follow, the unclosed header, the value without its closing quote, the name without "=" and
    // the "=" without a name are passed over; the header of "k" and its value "ok" are still
    // understood after them.
    env.writeFile("damaged.registry", QByteArray("\x00\xff", 2) + " garbage\n[unclosed\n\"v\"=\"no end\n[HKEY_LOCAL_MACHINE\\k]\n\"x\"\n=\"y\"\n\"ok\"=\"1\"\n");
    FileRegistryStore damaged(env.filePath("damaged.registry"));
    RegistryStore* previous = RegistryStore::setInstance(&damaged);
    EXPECT_FALSE(RegistryStore::value("HKEY_LOCAL_MACHINE\\k", "x").has_value());
    EXPECT_EQ(RegistryStore::value("HKEY_LOCAL_MACHINE\\k", "ok")->data, "1");

    QDir(env.folder()).mkdir("folder.registry"); // cannot be read as a file
    FileRegistryStore unreadable(env.filePath("folder.registry"));
    RegistryStore::setInstance(&unreadable);
    EXPECT_FALSE(RegistryStore::value("HKEY_LOCAL_MACHINE\\k", "ok").has_value());
    // A write has to start from the file's present content, and a folder cannot be replaced by a
    // file, so this fails like the read.
    EXPECT_FALSE(RegistryStore::setString("HKEY_LOCAL_MACHINE\\k", "ok", "2"));
    RegistryStore::setInstance(previous);
}

TEST(RegistryStore, WritingKeepsEveryOtherLineByteForByte)
{
    PlatformTestEnvironment env;
    // The text mixes both line endings, a damaged value, bytes outside UTF-8 and a line that is no
    // entry at all. Decoding the whole file and writing it out again would change some of these.
    const QByteArray before =
        "; written by hand\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\id]\r\n"
        "\"gen_id\"=\"00A1B2C3D4E5F607\r\n"            // its closing quote is lost: not understood
        "\"Nama\"=\"Toko \xe9\xff\"\r\n"                   // bytes that are not UTF-8
        "\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\TraceNumber]\n"
        "\"TraceNumber\"=\" 57\"\n"
        "garbage without quotes\n";
    env.writeFile("machine.registry", before);
    FileRegistryStore file(env.filePath("machine.registry"));
    RegistryStore* previous = RegistryStore::setInstance(&file);

    // The expected bytes are those of the whole file, and the steps build on each other: the
    // second one still contains the " 58" of the first.
    struct Step { QString key; QString name; QString text; QByteArray after; };
    // The first step finds its value despite the case and changes it in place, keeping the file's
    // spelling "TraceNumber" and the bare "\n". In the second the damaged gen_id line does not
    // count as a value, so a new line goes in after "Nama", the last value of that key and before
    // the blank line, with that key's "\r\n"; the damaged line stays.
    const QList<Step> steps = {
        {"HKEY_LOCAL_MACHINE\\software\\ZA Dodedi\\key\\tracenumber", "tracenumber", " 58",
         QByteArray(before).replace("\"TraceNumber\"=\" 57\"", "\"TraceNumber\"=\" 58\"")},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\id", "gen_id", "FFEE",
         QByteArray(before).replace("\"TraceNumber\"=\" 57\"", "\"TraceNumber\"=\" 58\"")
             .replace("\"Nama\"=\"Toko \xe9\xff\"\r\n", "\"Nama\"=\"Toko \xe9\xff\"\r\n\"gen_id\"=\"FFEE\"\r\n")},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(RegistryStore::setString(step.key, step.name, step.text));
        EXPECT_EQ(env.readFile("machine.registry"), step.after);
        EXPECT_EQ(RegistryStore::value(step.key, step.name)->data, step.text);
    }

    // A new key goes at the end; the rest is untouched.
    const QByteArray kept = env.readFile("machine.registry");
    ASSERT_TRUE(RegistryStore::setString("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\t", "t_ScreenResi", "3"));
    EXPECT_EQ(env.readFile("machine.registry"),
              kept + "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\t]\n\"t_ScreenResi\"=\"3\"\n");
    // Hidden names are listed too, so a temporary file left over from writing would show up here.
    EXPECT_EQ(QDir(env.folder()).entryList({"machine.registry*"}, QDir::Files | QDir::Hidden), QStringList{"machine.registry"});
    RegistryStore::setInstance(previous);
}

TEST(RegistryStore, ValuesThatBelongTogetherAreWrittenInOneWriteOrNotAtAll)
{
    PlatformTestEnvironment env;
    const QString key = "HKEY_LOCAL_MACHINE\\Software\\ZA Dodedi\\key\\cKey";
    FileRegistryStore file(env.filePath("machine.registry"));
    RegistryStore* previous = RegistryStore::setInstance(&file);
    ASSERT_TRUE(RegistryStore::setStrings(key, {{"HostName", "gateway.example"}, {"HostPort", "8801"}}));
    EXPECT_EQ(RegistryStore::value(key, "HostName")->data, "gateway.example");
    EXPECT_EQ(RegistryStore::value(key, "HostPort")->data, "8801");

    FileRegistryStore unwritable(env.filePath("no/such/folder/machine.registry"));
    RegistryStore::setInstance(&unwritable);
    // Both values fail together: false means that neither was stored.
    EXPECT_FALSE(RegistryStore::setStrings(key, {{"HostName", "a"}, {"HostPort", "1"}}));
    EXPECT_FALSE(RegistryStore::value(key, "HostName").has_value());

    RegistryStore::setInstance(&env.registry);
    // The same rule for the environment's own store, whose writes can be switched off. They are
    // switched on again before the check, and the refused values must not appear then.
    env.registry.setWritable(false);
    EXPECT_FALSE(RegistryStore::setStrings(key, {{"HostName", "a"}, {"HostPort", "1"}}));
    env.registry.setWritable(true);
    EXPECT_FALSE(RegistryStore::value(key, "HostName").has_value());
    RegistryStore::setInstance(previous);
}

TEST(RegistryStore, TheFileIsReadAgainWhenItHasChangedSinceTheLastRead)
{
    PlatformTestEnvironment env;
    FileRegistryStore file(env.filePath("machine.registry"));
    RegistryStore* previous = RegistryStore::setInstance(&file);
    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\TerminalID");
    ASSERT_TRUE(RegistryStore::setString(key, "TID", "T0001"));
    EXPECT_EQ(RegistryStore::value(key, "TID")->data, "T0001");

    // Changed in place by hand, same length, a second later.
    QFile raw(file.path());
    ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
    // The new text is as long as the old and goes into the same file, so size and identity stay
    // the same and the modification time has to give the change away.
    const QByteArray bytes = raw.readAll().replace("T0001", "T0002");
    const QDateTime before = raw.fileTime(QFileDevice::FileModificationTime);
    raw.seek(0);
    raw.write(bytes);
    ASSERT_TRUE(raw.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime));
    raw.close();
    EXPECT_EQ(RegistryStore::value(key, "TID")->data, "T0002");

    // Replaced by another copy of the program.
    FileRegistryStore other(file.path());
    RegistryStore::setInstance(&other);
    ASSERT_TRUE(RegistryStore::setString(key, "TID", "T0003"));
    // This store last read "T0002"; it has to notice the file written through the other store.
    RegistryStore::setInstance(&file);
    EXPECT_EQ(RegistryStore::value(key, "TID")->data, "T0003");

    // With the file gone, the copy kept from the last read must not be served any more.
    ASSERT_TRUE(QFile::remove(file.path()));
    EXPECT_FALSE(RegistryStore::value(key, "TID").has_value());
    RegistryStore::setInstance(previous);
}

// A write starts from the file as it is now, not from the copy kept of an earlier read; a value that
// is already stored leaves the file as it is (the trace number is stored again after a sale).
TEST(RegistryStore, AWriteKeepsWhatAnotherCopyWroteAndAnUnchangedValueIsNotWrittenAgain)
{
    PlatformTestEnvironment env;
    FileRegistryStore file(env.filePath("machine.registry"));
    FileRegistryStore other(file.path());
    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\TraceNumber");
    RegistryStore* previous = RegistryStore::setInstance(&file);
    ASSERT_TRUE(RegistryStore::setString(key, "TraceNumber", " 57"));

    RegistryStore::setInstance(&other);
    ASSERT_TRUE(RegistryStore::setString(key, "Counter", "1"));
    RegistryStore::setInstance(&file);
    // This store's last copy dates from before "Counter" was written. Writing that copy back with
    // " 58" in it would lose the counter.
    ASSERT_TRUE(RegistryStore::setString(key, "TraceNumber", " 58"));
    RegistryStore::setInstance(&other);
    EXPECT_EQ(RegistryStore::value(key, "TraceNumber")->data, " 58");
    EXPECT_EQ(RegistryStore::value(key, "Counter")->data, "1");

    RegistryStore::setInstance(&file);
    const std::optional<FileStamp> before = FileStamp::of(file.path());
    // Storing an equal value counts as success although nothing is written, so callers need not
    // compare first.
    ASSERT_TRUE(RegistryStore::setString(key, "TraceNumber", " 58"));
    const std::optional<FileStamp> after = FileStamp::of(file.path());
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(*before == *after) << "the same value is not written again";
    // The other spelling of the name reaches the same value, and since the data differs this time,
    // the file's stamp has to change.
    ASSERT_TRUE(RegistryStore::setString(key, "traceNUMBER", " 59"));
    EXPECT_FALSE(*FileStamp::of(file.path()) == *after);
    EXPECT_EQ(RegistryStore::value(key, "TraceNumber")->data, " 59");
    RegistryStore::setInstance(previous);
}

// A key path is named the same however its separators are written.
TEST(RegistryStore, KeyPathsAreNormalizedToSingleBackslashes)
{
    // Slashes become backslashes, runs of separators shrink to one, and those at either end are
    // dropped. "HKEY_LOCAL_MACHINE/Software//key" shows the first two; a lone separator leaves an
    // empty path.
    const std::pair<QString, QString> cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software\\key", "HKEY_LOCAL_MACHINE\\Software\\key"},
        {"\\HKEY_LOCAL_MACHINE\\Software\\key\\", "HKEY_LOCAL_MACHINE\\Software\\key"},
        {"HKEY_LOCAL_MACHINE/Software//key", "HKEY_LOCAL_MACHINE\\Software\\key"},
        {"HKEY_LOCAL_MACHINE\\\\Software\\key", "HKEY_LOCAL_MACHINE\\Software\\key"},
        {"key", "key"},
        {"\\", ""},
        {"", ""},
    };
    for (const auto& [given, normalized] : cases)
        EXPECT_EQ(RegistryData::normalizedPath(given), normalized) << given.toStdString();
}
