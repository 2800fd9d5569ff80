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
    QString reason; // Failed: the system's description of what went wrong

    bool written() const { return outcome == Outcome::Written; }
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
bool isProgramOwnFile(const QString& path, const QStringList& programFiles);

// What the operator is told when the chosen file is one of the program's own.
QString programOwnFileMessage(const QString& path);

// Why a file cannot be written at that path, when the path itself tells: its folder is missing,
// the name is a folder or another thing than a file (a device, a pipe), the folder takes no new
// file, or the name is longer than a file system keeps. "" when none of these.
QString unwritableTargetMessage(const QString& path);

// What the operator is told when an export was not written: the same text in every window that
// exports, never the system's own words.
QString exportNotWrittenMessage(const QString& path, const OutputFileResult& result);

// `write` puts the content on the device and returns false when it failed. `programFiles` as for
// isProgramOwnFile.
OutputFileResult writeOutputFile(const QString& path, const QStringList& programFiles,
    const std::function<bool(QIODevice&)>& write);
OutputFileResult writeOutputFile(const QString& path, const QStringList& programFiles, const QByteArray& bytes);
