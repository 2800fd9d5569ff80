#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Files the operator names for the client to write: exports and report PDFs. One routine writes
// them all, so that each of them
//  - never replaces one of the program's own files (isProgramOwnFile), and
//  - is written beside the chosen file and put in its place only when whole: a failed write leaves
//    the file that was there as it was.
// The save dialog asks before an existing file is chosen (SaveFileDialog).

struct OutputFileResult
{
    enum class Outcome { Written, ProgramOwnFile, Failed };
    Outcome outcome = Outcome::Failed;
    QString reason; // Failed: the system's description of what went wrong

    bool written() const { return outcome == Outcome::Written; }
};

// The program's databases (DB\*.db and their journals), the settings files of the program folder
// (*.ini), the registry store and the per-user settings file. Compared as the files a write would
// reach: symbolic links followed, folders in their canonical form, names in the program folder
// without regard to letter case (the program finds its own files that way).
bool isProgramOwnFile(const QString& path);

// What the operator is told when the chosen file is one of the program's own.
QString programOwnFileMessage(const QString& path);

// Why a file cannot be written at that path, when the path itself tells: its folder is missing,
// the name is a folder, or the name is longer than a file system keeps. "" when none of these.
QString unwritableTargetMessage(const QString& path);

// `write` puts the content on the device and returns false when it failed.
OutputFileResult writeOutputFile(const QString& path, const std::function<bool(QIODevice&)>& write);
OutputFileResult writeOutputFile(const QString& path, const QByteArray& bytes);
