/*
 * Tries to write exports over files the program itself depends on and checks that each attempt is
 * refused with the file's bytes unchanged. The first test puts every path through writeOutputFile
 * with the list from programOwnFiles, under three settings of the trust anchor. The second takes
 * that list from the host the main window hands to the settlement window, so both export routes
 * are held to the same files. In both, the files are written before the attempts and read back
 * afterwards.
 */
#include "shell/ProgramFiles.h"

#include "PosFixture.h"

#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "dormant/frmSettlement.h"
#include "platform/OutputFile.h"
#include "shell/ShellSettings.h"
#include "shell/frmMain1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// An unopenable file yields a marker instead of empty bytes, so a file that has vanished cannot
// pass for one that was emptied.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// The update programs the client starts, their signatures and the trust anchor they are checked
// against, wherever the settings put the anchor, and however the chosen name reaches them.
TEST(ProgramOwnFiles, NoExportReplacesTheUpdateProgramsTheirSignaturesOrTheTrustAnchor)
{
    TestEnvironment env;
    QTemporaryDir keys;
    ASSERT_TRUE(keys.isValid());
    // Opening a file for writing does not create its folder, so the relative anchor setting needs
    // this one to exist first.
    QDir(env.folder()).mkdir(QStringLiteral("keys"));
    struct Case {
        QString anchorSetting; // "UpdateTrustAnchor"; "" when not set
        // The full path the setting must lead to: a relative setting is resolved against the
        // environment's folder, an absolute one is kept as it is.
        QString anchor;
    };
    const Case cases[] = {
        {QString(), env.filePath(QStringLiteral("update-anchor.pem"))},
        {QStringLiteral("keys/publisher.pem"), env.filePath(QStringLiteral("keys/publisher.pem"))},
        {keys.filePath(QStringLiteral("publisher.pem")), keys.filePath(QStringLiteral("publisher.pem"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor.toStdString());
        env.registry.setString(ShellSettings::keyPath(), QStringLiteral("UpdateTrustAnchor"), c.anchorSetting);
        // Five files per case: the anchor, two programs and one signature for each program.
        QStringList read = {c.anchor};
        for (const QString& program : {QStringLiteral("updatevendo21.exe"), QStringLiteral("update profile.exe")})
            read << env.filePath(program) << env.filePath(program + QStringLiteral(".p7s"));
        // A new folder for each case, because QFile::link fails when the link's name is already
        // taken.
        QTemporaryDir exports;
        for (const QString& file : read) {
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write("what the client reads");
        }
        // The link's name and folder have nothing in common with the anchor, so a check that only
        // compared path text would let this export through.
        ASSERT_TRUE(QFile::link(c.anchor, exports.filePath(QStringLiteral("anchor-link.xls"))));
        const QStringList chosen = read + QStringList{exports.filePath(QStringLiteral("anchor-link.xls"))};
        for (const QString& path : chosen) {
            SCOPED_TRACE(path.toStdString());
            const OutputFileResult result = writeOutputFile(path, programOwnFiles(), "export");
            EXPECT_EQ(result.outcome, OutputFileResult::Outcome::ProgramOwnFile);
            // Each is named as what it is.
            const QString what = path.endsWith(".p7s") ? "tanda tangan program pembaruan Kavra Client"
                : path.endsWith(".exe")                ? "program pembaruan Kavra Client"
                                                       : "sertifikat pemeriksa program pembaruan Kavra Client";
            // The link ends in .xls and so falls to the certificate wording, but the message
            // carries the path the user chose, not the link's target.
            EXPECT_EQ(exportNotWrittenMessage(path, result), programOwnFileMessage(path, what));
            EXPECT_TRUE(programOwnFileMessage(path, what).contains(" adalah " + what + " dan tidak boleh ditimpa"));
        }
        // Read only after all six attempts; the link needs no entry of its own because its target
        // is the anchor.
        for (const QString& file : read)
            EXPECT_EQ(fileBytes(file), "what the client reads") << file.toStdString();
    }
}

// The transaction report window the main window's host serves keeps its exports off the files
// the main window's other exports keep off: the error log, the logos and the stand-in.
TEST(ProgramOwnFiles, TheSettlementWindowsExportsAreGivenTheProgramsFiles)
{
    PosFixture env;
    frmMain1* window = frmMain1::instance();
    const SettlementHost host = window->settlementHost();
    ASSERT_TRUE(host.programFiles);
    EXPECT_EQ(host.programFiles(), programOwnFiles());

    // Gives the log known content, so that an overwrite would show in the comparison at the end.
    writeErrorLog(ErrorRecord::from(KavraError(KavraError::InternalError, QStringLiteral("the last error"))));
    const QByteArray log = fileBytes(errorLogFilePath());
    const QByteArray standIn = fileBytes(env.standInFile());
    for (const QString& path : {errorLogFilePath(), env.standInFile()}) {
        SCOPED_TRACE(path.toStdString());
        try {
            writeSettlementExport(path, "export", host.programFiles());
            // This route reports a refusal by throwing, so a normal return is the failure; it is
            // non-fatal, and the second path is still tried.
            ADD_FAILURE() << "written";
        } catch (const KavraError& error) {
            EXPECT_EQ(error.description(),
                      programOwnFileMessage(path, path == errorLogFilePath() ? "catatan kesalahan (error log) program" : ""));
        }
    }
    EXPECT_EQ(fileBytes(errorLogFilePath()), log);
    EXPECT_EQ(fileBytes(env.standInFile()), standIn);
    // Deleted here so that the window is gone before the fixture it was opened under is torn down.
    delete window;
}
