/*
 * Checks how an export reaches the file an operator chose, and what is told when it does not. The
 * fixture sets up a program folder with databases and settings and a second folder for exports;
 * the tests then call writeOutputFile with names that lead to protected, odd or ordinary files.
 * Its result carries an outcome, a reason and a system error number, which exportNotWrittenMessage
 * turns into the operator's text. Two rules run through the tests: what counts is the file a name
 * reaches, not how it is spelled, and an export that is refused or fails leaves the earlier bytes
 * in place.
 */
#include "platform/OutputFile.h"

#include "PlatformTestEnvironment.h"
#include "platform/RegistryStore.h"
#include "platform/UserSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QScopeGuard>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

namespace {

// Gives the path in the bytes the system calls take. The array is a temporary, so its constData()
// holds just until the end of the full expression unless the array is kept in a variable.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool isFifo(const QString& path)
{
    struct stat status{};
    // lstat does not follow links, so a link to a pipe does not count as a pipe, nor does a
    // regular file put in its place.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// A program folder with its databases and settings, the registry store and the per-user settings
// file in files of their own, and a folder elsewhere for exports.
class OutputFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(elsewhere.isValid());
        // The stored text names its own file, so bytes that end up in the wrong file show in a
        // comparison.
        for (const char* name : {"DB/Kavradb.db", "DB/KavraPayment.db", "Setting.ini", "PesanLayanan.ini"})
            env.writeFile(name, QByteArray("stored ") + name);
        RegistryStore::setFilePath(elsewhere.filePath("kavra.registry"));
        writeFile(RegistryStore::filePath(), "registry");
        // qgetenv gives a null array for a variable that is not set. TearDown relies on that to
        // remove the variable again instead of leaving it set but empty.
        previousUserSettings = qgetenv("KAVRA_USER_SETTINGS");
        qputenv("KAVRA_USER_SETTINGS", elsewhere.filePath("user-settings.registry").toUtf8());
        // Comes after the variable is set, so that filePath() is asked with the test's value in
        // place and not the one of the user running the tests.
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

    // Returns void because the ASSERT macros need it. A failure leaves this helper but not the
    // test that called it.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // The marker for a file that is not there lets a before and after comparison also prove
        // that a refused name was not created.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    PlatformTestEnvironment env;
    QTemporaryDir elsewhere;
    QByteArray previousUserSettings;
    // The files the exporting window names: files of the program that lie elsewhere.
    QStringList programFiles;
};

} // namespace

TEST_F(OutputFileTest, TheProgramsOwnFilesAreRefusedHoweverTheyAreNamed)
{
    ASSERT_TRUE(QFile::link(env.filePath("DB/Kavradb.db"), elsewhere.filePath("link.xls")));
    ASSERT_TRUE(QFile::link(env.filePath("DB"), elsewhere.filePath("dblink")));
    // New.ini does not exist, so this link dangles: the refusal has to come from the name the link
    // leads to, as there is no file to compare.
    ASSERT_TRUE(QFile::link(env.filePath("New.ini"), elsewhere.filePath("dangling.txt")));
    // A hard link has no target to follow. Its path looks like any export's, and just the identity
    // of the file behind it shows that it is Setting.ini.
    ASSERT_EQ(::link(native(env.filePath("Setting.ini")).constData(), native(elsewhere.filePath("settings-copy.txt")).constData()), 0);
    ASSERT_EQ(::link(native(env.filePath("DB/KavraPayment.db")).constData(), native(elsewhere.filePath("payments.xls")).constData()), 0);
    // Three kinds of protection are mixed here: database names in the DB folder and .ini names in
    // the program folder, whether the file exists or not; other routes to those files; and the
    // registry and user settings files, which lie outside the program folder.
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
        elsewhere.filePath("settings-copy.txt"),     // another name (a hard link) of Setting.ini
        elsewhere.filePath("payments.xls"),          // another name of a database
        RegistryStore::filePath(),
        UserSettings::filePath(),
    };
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        // For names with no file yet this is the missing marker, so the last comparison in the
        // loop fails if the refused export made one.
        const QByteArray before = readFile(path);
        // The question and the write are both tried, since a window may ask first and the write
        // has to refuse on its own as well.
        EXPECT_TRUE(isProgramOwnFile(path, programFiles));
        EXPECT_EQ(writeOutputFile(path, programFiles, "export").outcome, OutputFileResult::Outcome::ProgramOwnFile);
        EXPECT_EQ(readFile(path), before);
    }
    EXPECT_EQ(readFile(env.filePath("DB/Kavradb.db")), "stored DB/Kavradb.db");
    // An export written through dangling.txt would have made this file.
    EXPECT_FALSE(QFile::exists(env.filePath("New.ini")));

    // The counterpart of the list above: a protected name is free in another folder, as with
    // sub/Setting.ini, and an .xls file is free even inside DB.
    const QStringList allowed = {
        env.filePath("export.xls"), env.filePath("DB/export.xls"), env.filePath("sub/Setting.ini"),
        elsewhere.filePath("Kavradb.db"), elsewhere.filePath("Setting.ini"),
    };
    // The folder has to be there before the loop, because an export into a missing folder fails
    // and does not create it.
    QDir(env.folder()).mkdir("sub");
    for (const QString& path : allowed) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(isProgramOwnFile(path, programFiles));
        EXPECT_TRUE(writeOutputFile(path, programFiles, "export").written());
        EXPECT_EQ(readFile(path), "export");
    }
    EXPECT_TRUE(programOwnFileMessage(env.filePath("DB/Kavradb.db")).contains("tidak boleh ditimpa"));
}

TEST_F(OutputFileTest, AFileIsReplacedWholeOrNotAtAll)
{
    const QString path = elsewhere.filePath("export.xls");
    writeFile(path, "an older and longer export");
    // Hidden files are listed too, so that a temporary file with a leading dot would be noticed.
    const QStringList before = QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden);

    // This form hands the open file to a function that writes the export piece by piece. Returning
    // false gives the export up, and the 15 bytes already written must not reach the chosen name.
    const OutputFileResult failed = writeOutputFile(path, programFiles, [](QIODevice& file) {
        file.write("half of the new");
        return false;
    });
    EXPECT_EQ(failed.outcome, OutputFileResult::Outcome::Failed);
    EXPECT_EQ(readFile(path), "an older and longer export");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), before) << "no temporary file is left";

    const OutputFileResult noFolder = writeOutputFile(elsewhere.filePath("no such folder/export.xls"), programFiles, "new");
    EXPECT_EQ(noFolder.outcome, OutputFileResult::Outcome::Failed);
    EXPECT_FALSE(noFolder.reason.isEmpty());

    // Three bytes replace 26, so a write over the old file without truncation would leave its tail
    // behind.
    EXPECT_TRUE(writeOutputFile(path, programFiles, "new").written());
    EXPECT_EQ(readFile(path), "new");
}

TEST_F(OutputFileTest, FilesTheProgramNamesOrHoldsOpenAreRefusedHoweverTheyAreReached)
{
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString standIn = other.filePath("pos.db");
    const QString log = env.filePath("errorLog.txt");
    writeFile(standIn, "SQLite format 3");
    writeFile(log, "the last error");
    // These files lie where no rule about folders covers them or carry no protected ending; naming
    // them here is what protects them.
    programFiles = {standIn, log, other.filePath("not-made-yet.db")};
    const QString held = elsewhere.filePath("held.db");
    writeFile(held, "a database in use");
    // This file is not in the list and lies in the export folder, so the open handle in this very
    // process is the one ground for refusing it. It has to stay open through the loop.
    QFile heldFile(held);
    ASSERT_TRUE(heldFile.open(QIODevice::ReadWrite));

    ASSERT_TRUE(QFile::link(standIn, elsewhere.filePath("standin-link.xls")));
    ASSERT_EQ(::link(QFile::encodeName(log).constData(), QFile::encodeName(elsewhere.filePath("hardlink.xls")).constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(RegistryStore::filePath()).constData(),
                     QFile::encodeName(elsewhere.filePath("registry-copy.txt")).constData()), 0);
    ASSERT_TRUE(QFile::link(other.path(), elsewhere.filePath("otherlink")));
    const QStringList refused = {
        standIn,                                  // a database a setting names, outside the program folder
        other.filePath("../" + QFileInfo(other.path()).fileName() + "/pos.db"),
        elsewhere.filePath("otherlink/pos.db"),   // through a linked folder
        elsewhere.filePath("standin-link.xls"),   // through a link
        elsewhere.filePath("hardlink.xls"),       // another name of the error log
        elsewhere.filePath("registry-copy.txt"),  // another name of the registry store
        env.filePath("ERRORLOG.TXT"),             // the program finds its files whatever their case
        other.filePath("not-made-yet.db"),        // named, not made yet
        held,                                     // held open by the program
    };
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = readFile(path);
        EXPECT_TRUE(isProgramOwnFile(path, programFiles));
        const OutputFileResult result = writeOutputFile(path, programFiles, "export");
        EXPECT_EQ(result.outcome, OutputFileResult::Outcome::ProgramOwnFile);
        // For this outcome the general message function gives the same words as the special one,
        // so a window can use either.
        EXPECT_EQ(exportNotWrittenMessage(path, result), programOwnFileMessage(path));
        EXPECT_EQ(readFile(path), before);
    }
    EXPECT_EQ(readFile(standIn), "SQLite format 3");
    EXPECT_EQ(readFile(log), "the last error");
    EXPECT_FALSE(QFile::exists(other.filePath("not-made-yet.db")));

    // Released, renamed or not named, the same kinds of file are the operator's to replace.
    heldFile.close();
    programFiles.clear();
    // With the handle closed and the list empty, the .db ending alone protects nothing outside the
    // program's DB folder; pos2.db is new and was never named.
    for (const QString& path : {held, standIn, other.filePath("pos2.db")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(isProgramOwnFile(path, programFiles));
        EXPECT_TRUE(writeOutputFile(path, programFiles, "export").written());
    }
}

TEST_F(OutputFileTest, OnlyARegularFileOrANewOneIsWrittenAndEveryRefusalIsToldInTheProgramsWords)
{
    // Opening a pipe for writing waits until someone reads it. No one does here, so an export that
    // simply opened the name would hang the test.
    const QString fifo = elsewhere.filePath("pipe.xls");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, elsewhere.filePath("pipelink.xls")));
    QDir(elsewhere.path()).mkdir("folder.xls");

    struct Case {
        QString path;
        OutputFileResult::Outcome outcome;
        QString message;
    };
    // The message for a link names the link the operator chose, not the pipe behind it. The name
    // of 256 letters is one more than the 255 bytes Linux file systems commonly allow, and its
    // message leaves the name out.
    const Case cases[] = {
        {fifo, OutputFileResult::Outcome::NotRegularFile,
         fifo + " bukan file biasa (perangkat atau pipa), silahkan pilih nama file lain."},
        {elsewhere.filePath("pipelink.xls"), OutputFileResult::Outcome::NotRegularFile,
         elsewhere.filePath("pipelink.xls") + " bukan file biasa (perangkat atau pipa), silahkan pilih nama file lain."},
        {elsewhere.filePath("folder.xls"), OutputFileResult::Outcome::NotRegularFile,
         elsewhere.filePath("folder.xls") + " adalah folder, silahkan pilih nama file."},
        {elsewhere.filePath("no such folder/export.xls"), OutputFileResult::Outcome::Failed,
         "Folder " + elsewhere.filePath("no such folder") + " tidak ditemukan, silahkan pilih folder lain."},
        {elsewhere.filePath(QString(256, 'n')), OutputFileResult::Outcome::Failed,
         "Nama file terlalu panjang, silahkan pilih nama yang lebih pendek."},
        {env.filePath("DB/Kavradb.db"), OutputFileResult::Outcome::ProgramOwnFile,
         programOwnFileMessage(env.filePath("DB/Kavradb.db"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const OutputFileResult result = writeOutputFile(c.path, programFiles, "export");
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(exportNotWrittenMessage(c.path, result), c.message);
    }
    // An export that writes a temporary file and renames it would replace the pipe without ever
    // opening it, so an unharmed pipe has to be checked for and not assumed.
    EXPECT_TRUE(isFifo(fifo)) << "the pipe is still a pipe, not a file put in its place";
    EXPECT_TRUE(QFileInfo(elsewhere.filePath("folder.xls")).isDir());

}

// A write the system refuses for a reason of its own is told as that reason, in the program's
// words; only a file another program keeps busy is told to be closed.
TEST_F(OutputFileTest, AFailureOfTheSystemIsToldAsItsOwnReason)
{
    const QString path = elsewhere.filePath("export.xls");
    const QString folder = elsewhere.path();
    struct Case {
        int error;
        QString reason;
        QString message;
    };
    // The error number picks the words: ENOSPC and EDQUOT share one text although their reasons
    // differ. With number 0 there is nothing to pick by, so the reason itself is shown in
    // brackets.
    const Case cases[] = {
        {ENOSPC, "No space left on device",
         "Disk tempat folder " + folder + " penuh, file " + path
             + " tidak ditulis (file yang sudah ada tetap seperti semula).\r\n"
               "Kosongkan tempat di disk itu atau pilih folder di disk lain."},
        {EDQUOT, "Disk quota exceeded",
         "Disk tempat folder " + folder + " penuh, file " + path
             + " tidak ditulis (file yang sudah ada tetap seperti semula).\r\n"
               "Kosongkan tempat di disk itu atau pilih folder di disk lain."},
        {EROFS, "Read-only file system",
         "Disk tempat folder " + folder + " hanya dapat dibaca, file " + path
             + " tidak ditulis.\r\nSilahkan pilih folder di disk lain."},
        {EACCES, "Permission denied",
         "File " + path + " hanya dapat dibaca dan tidak boleh ditimpa.\r\nSilahkan pilih nama file lain."},
        {EIO, "Input/output error",
         "Disk tempat folder " + folder + " gagal ditulis (kesalahan perangkat), file " + path
             + " tidak ditulis.\r\nSilahkan pilih folder di disk lain atau hubungi teknisi."},
        {ETXTBSY, "Text file busy", "Silahkan tutup dulu file *.xls yang akan ditimpa ulang"},
        {0, "Write failed", "File " + path + " tidak dapat ditulis (Write failed).\r\nSilahkan pilih folder lain atau hubungi teknisi."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        // The result is made by hand, so no real fault is needed: the path need not exist and the
        // disk is not touched.
        EXPECT_EQ(exportNotWrittenMessage(path, {OutputFileResult::Outcome::Failed, c.reason, c.error}), c.message);
    }
}

// An export to a disk that takes no writes at all (mounted read-only) is told as a read-only disk,
// never as a folder the operator may not write.
TEST_F(OutputFileTest, AnExportToARealReadOnlyDiskIsToldAsAReadOnlyDisk)
{
    const QString disk = elsewhere.filePath("read-only disk");
    ASSERT_TRUE(QDir().mkdir(disk));
    // Mounting takes rights an ordinary user lacks, so on many machines the test is skipped, with
    // the system's reason in the output.
    if (::mount("tmpfs", native(disk).constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "no read-only disk can be mounted here: " << std::strerror(errno);
    // Runs when the test body ends, also after a failed check, and so before the fixture deletes
    // the folder the disk is mounted in. MNT_DETACH lets go of the mount even if something still
    // uses it.
    const auto unmount = qScopeGuard([&] { ::umount2(native(disk).constData(), MNT_DETACH); });
    const QString path = disk + "/export.xls";
    const OutputFileResult result = writeOutputFile(path, programFiles, "export");
    EXPECT_EQ(result.outcome, OutputFileResult::Outcome::Failed);
    // The number matters, not just the failure: EACCES would be told as a file that may not be
    // overwritten, with advice to pick another name, which does not help on a read-only disk.
    EXPECT_EQ(result.error, EROFS);
    EXPECT_EQ(exportNotWrittenMessage(path, result),
        "Disk tempat folder " + disk + " hanya dapat dibaca, file " + path + " tidak ditulis.\r\nSilahkan pilih folder di disk lain.");
}

// A disk that fills while the export is written: the export fails with the disk's own error,
// whichever write meets it, and the file that was there stays whole.
TEST_F(OutputFileTest, AFullDiskFailsTheExportAsAFullDiskAndLeavesTheOldFileWhole)
{
    const QString path = elsewhere.filePath("export.xls");
    writeFile(path, "the export before");
    const QStringList before = QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden);
    // Ten bytes can wait in a buffer until the file is finished, while a million cannot, so the
    // error may be met at the end or in the middle of the writing.
    for (const qsizetype size : {qsizetype(10), qsizetype(1000000)}) {
        SCOPED_TRACE(size);
        // The injected error stays in force until it is set to 0, so it is lifted straight after
        // the one export it is meant for.
        failOutputFileWritesWith(ENOSPC);
        const OutputFileResult result = writeOutputFile(path, programFiles, QByteArray(size, 'x'));
        failOutputFileWritesWith(0);
        EXPECT_EQ(result.outcome, OutputFileResult::Outcome::Failed);
        EXPECT_EQ(result.error, ENOSPC);
        EXPECT_TRUE(exportNotWrittenMessage(path, result).startsWith("Disk tempat folder " + elsewhere.path() + " penuh"))
            << exportNotWrittenMessage(path, result).toStdString();
        EXPECT_EQ(readFile(path), "the export before");
        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), before) << "no temporary file is left";
    }
    // The same million bytes go through once the error is lifted, so the failures above came from
    // it and not from the size.
    EXPECT_TRUE(writeOutputFile(path, programFiles, QByteArray(1000000, 'x')).written());
    EXPECT_EQ(readFile(path), QByteArray(1000000, 'x'));
}

// A file a window names is told as what the window names it.
TEST_F(OutputFileTest, AFileTheWindowNamesIsToldAsWhatItIs)
{
    const QString update = elsewhere.filePath("update.exe");
    const QString logo = elsewhere.filePath("logo.bmp");
    writeFile(update, "the update program");
    writeFile(logo, "BM");
    // The first file carries a description and the second does not; that difference decides the
    // wording below.
    const ProgramFiles named = {ProgramFile(update, "program pembaruan Kavra Client"), ProgramFile(logo)};
    const OutputFileResult refused = writeOutputFile(update, named, "export");
    EXPECT_EQ(refused.outcome, OutputFileResult::Outcome::ProgramOwnFile);
    // The message function gets the path and the result but not the list, so the description has
    // to travel inside the result.
    EXPECT_EQ(exportNotWrittenMessage(update, refused),
              "File " + update + " adalah program pembaruan Kavra Client dan tidak boleh ditimpa.\r\n"
                                 "Silahkan pilih nama file lain.");
    EXPECT_EQ(exportNotWrittenMessage(logo, writeOutputFile(logo, named, "export")), programOwnFileMessage(logo));
    EXPECT_EQ(programOwnFileMessage(logo),
              "File " + logo + " adalah file database atau pengaturan program dan tidak boleh ditimpa.\r\n"
                               "Silahkan pilih nama file lain.");
    EXPECT_EQ(readFile(update), "the update program");
}

TEST_F(OutputFileTest, ALinkIsFollowedToTheFileItReachesWhichIsReplacedWithItsPermissions)
{
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString target = other.filePath("report.xls");
    writeFile(target, "last month");
    // Mode 0640 differs from the 0644 a new file commonly gets, so finding it again at the end
    // shows that the replacement took over the old file's permissions.
    ASSERT_EQ(::chmod(native(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, elsewhere.filePath("report-link.xls")));
    // Two links in a row: stopping after the first would replace report-link.xls itself.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("report-link.xls"), elsewhere.filePath("link-to-link.xls")));
    ASSERT_TRUE(QFile::link(other.filePath("new.xls"), elsewhere.filePath("new-link.xls")));

    struct Case {
        QString chosen;
        QString written;
    };
    const Case cases[] = {
        {elsewhere.filePath("report-link.xls"), target},
        {elsewhere.filePath("link-to-link.xls"), target},
        {elsewhere.filePath("new-link.xls"), other.filePath("new.xls")}, // a file not made yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // The export's content is the chosen path, so it differs from case to case. The first two
        // cases write the same target, and bytes left by the first cannot pass for the second's.
        EXPECT_TRUE(writeOutputFile(c.chosen, programFiles, c.chosen.toUtf8()).written());
        EXPECT_EQ(readFile(c.written), c.chosen.toUtf8());
        EXPECT_TRUE(QFileInfo(c.chosen).isSymLink()) << "the link stays a link";
    }
    struct stat status{};
    ASSERT_EQ(::stat(native(target).constData(), &status), 0);
    // The mask drops the file type bits of st_mode and keeps the permission and special bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // The complete listing also shows that no temporary file was left beside the target, which is
    // in another folder than the links.
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"new.xls", "report.xls"}));
}

// The name the operator chose is swapped, again and again, between a file of their own and a link
// to a settings file of the program, while the client exports to it.
TEST_F(OutputFileTest, ANameSwappedForALinkToTheProgramsFileMeanwhileNeverReachesThatFile)
{
    const QString settings = env.filePath("Setting.ini");
    const QByteArray stored = readFile(settings);
    const QString chosen = elsewhere.filePath("export.xls");
    writeFile(chosen, "the operator's own");
    const QByteArray link = native(elsewhere.filePath("swap-link"));
    const QByteArray plain = native(elsewhere.filePath("swap-plain"));
    const QByteArray linked = native(settings);
    const QByteArray name = native(chosen);

    // The two counters below belong to the test's thread alone; these two are shared with the
    // swapper and therefore atomic.
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        // Link and plain file are made under names of their own and then renamed over the chosen
        // one. A rename replaces its target in one step, so the chosen name is there at all times,
        // as one or the other.
        while (!stop.load()) {
            ::unlink(link.constData());
            if (::symlink(linked.constData(), link.constData()) == 0)
                ::rename(link.constData(), name.constData());
            // O_TRUNC makes the plain file empty, so each turn offers the operator's file without
            // an earlier export in it.
            const int fd = ::open(plain.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::close(fd);
                ::rename(plain.constData(), name.constData());
            }
            ++swaps;
        }
    });
    int written = 0;
    int refused = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    // At least a second and a half of the race, and on until both outcomes were seen: a loaded
    // machine may give the swapper little time.
    const auto raced = [&] { return elapsed.elapsed() >= 1500 && written > 0 && refused > 0; };
    // Three things end the loop: the race was seen from both sides, a minute has passed, or the
    // settings file changed. There is no ASSERT inside, since returning with the thread still
    // running would end the whole program.
    while (!raced() && elapsed.elapsed() < 60000 && readFile(settings) == stored) {
        const OutputFileResult result = writeOutputFile(chosen, programFiles, "export");
        // An export that fails for another reason counts as neither, so the swapping may cause
        // such failures without upsetting the test.
        written += result.written() ? 1 : 0;
        refused += result.outcome == OutputFileResult::Outcome::ProgramOwnFile ? 1 : 0;
    }
    stop = true;
    // The thread uses the local byte arrays and has to be joined before they go; joining first
    // also keeps the checks below clear of further swaps.
    swapper.join();

    EXPECT_EQ(readFile(settings), stored);
    EXPECT_GT(swaps.load(), 0);
    EXPECT_GT(written, 0) << "the race was run: exports went to the operator's file";
    EXPECT_GT(refused, 0) << "the race was run: exports were refused when the name was the link";
    // The trailing star would also catch a temporary file made beside the settings with their name
    // as its beginning, a sign that an export had got as far as preparing to replace them.
    EXPECT_EQ(QDir(env.folder()).entryList({"Setting.ini*"}, QDir::Files | QDir::Hidden), QStringList{"Setting.ini"});
}
