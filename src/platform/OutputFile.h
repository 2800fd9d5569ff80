#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// Files the operator names for the client to write: exports and report PDFs. One routine writes
// them all, so that each of them
//  - never replaces one of the program's own files (isProgramOwnFile),
//  - goes to a regular file only (or a new one): it is written beside the chosen file and put in
//    its place when whole, which would put a plain file in the place of a device, a pipe or a
//    socket, so those are refused; and a failed write leaves the file that was there as it was;
//  - is checked and written as one file: the chosen name is followed to the file it reaches once,
//    and the check and the write both go through that file's folder, held open; a name swapped
//    for a link in between is replaced, never followed.
// The save dialog asks before an existing file is chosen (SaveFileDialog).

struct OutputFileResult
{
    enum class Outcome { Written, ProgramOwnFile, NotRegularFile, Failed };
    Outcome outcome = Outcome::Failed;
    QString reason; // Failed: the system's description of what went wrong; ProgramOwnFile: what the file is
    int error = 0;  // Failed: the system's error number (errno), 0 when the system reported none

    bool written() const { return outcome == Outcome::Written; }
};

// A file of the program that only its owner can name, and what it is as the operator is told when
// an export would replace it ("program pembaruan"); empty: one of the program's databases or
// settings files.
struct ProgramFile
{
    ProgramFile(const QString& path, const QString& what = QString()) // NOLINT: a path alone is a file
        : path(path)
        , what(what)
    {
    }
    QString path;
    QString what;
    bool operator==(const ProgramFile& other) const = default;
};

// The files a window passes to the export's check; paths alone are databases or settings files.
class ProgramFiles : public QList<ProgramFile>
{
public:
    using QList<ProgramFile>::QList;
    ProgramFiles() = default;
    ProgramFiles(const QList<ProgramFile>& files) // NOLINT: any list of them
        : QList<ProgramFile>(files)
    {
    }
    ProgramFiles(const QStringList& paths) // NOLINT: paths alone
    {
        for (const QString& path : paths)
            append(ProgramFile(path));
    }
};

// One of the program's own files, wherever it lies:
//  - the databases of the program folder's DB\ (*.db and their journals) and its settings files
//    (*.ini), named or not yet made;
//  - the registry store, the per-user settings file, the program itself and every file of
//    `programFiles`: the files this layer cannot name itself (the error log, the receipt logos, a
//    database a setting names), which the window that exports passes as they are named now;
//  - any file the process holds open (the databases it is connected to, wherever they are).
// Compared as the file a write would reach: symbolic links followed, then the same file on the
// same device (however it is named: another link, a hard link, another folder's path; the settings
// files and databases of the program folder as well), or for a file not made yet the same folder
// and a name that differs at most in letter case (the program finds its own files that way).
bool isProgramOwnFile(const QString& path, const ProgramFiles& programFiles);

// What the operator is told when the chosen file is one of the program's own: what it is (`what`,
// empty: a database or settings file) and that it may not be replaced.
QString programOwnFileMessage(const QString& path, const QString& what = QString());

// Why a file cannot be written at that path, when the path itself tells: its folder is missing,
// the name is a folder or another thing than a file (a device, a pipe), the folder takes no new
// file, or the name is longer than a file system keeps. "" when none of these.
QString unwritableTargetMessage(const QString& path);

// What the operator is told when an export was not written, the same text in every window that
// exports: the program's own file named as what it is, what the path tells (unwritableTargetMessage),
// else the reason the system gave (a full disk, a read-only disk or file, a file another program
// keeps busy) in the program's words, and what to do.
QString exportNotWrittenMessage(const QString& path, const OutputFileResult& result);

// `write` puts the content on the device and returns false when it failed. `programFiles` as for
// isProgramOwnFile.
OutputFileResult writeOutputFile(const QString& path, const ProgramFiles& programFiles,
    const std::function<bool(QIODevice&)>& write);
OutputFileResult writeOutputFile(const QString& path, const ProgramFiles& programFiles, const QByteArray& bytes);

// Test seam: every write of an output file's content fails as the system would with `error`
// (ENOSPC: a full disk) until it is set to 0.
void failOutputFileWritesWith(int error);
