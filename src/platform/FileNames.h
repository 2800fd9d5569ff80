#pragma once

#include "platform/FileStamp.h"

#include <QString>

#include <optional>

// File names matched as Windows matches them: without regard to letter case.
namespace FileNames {

// `relative` below `base` ("DB\\Kavradb.db", "Setting.ini"; "\\" or "/" between parts). Each part
// that exists with another letter case is replaced by the existing name; the rest stay as given.
QString resolveBelow(const QString& base, const QString& relative);

// A full path whose last part (the file name) is matched without regard to case in its folder.
QString resolveFileName(const QString& path);

// A file found as resolveBelow finds it, with what stat() tells of it; no stamp when no regular
// file is there (the path is then resolveBelow's). A file that exists as given costs one look.
struct FoundFile
{
    QString path;
    std::optional<FileStamp> stamp;
};
FoundFile findBelow(const QString& base, const QString& relative);
// findBelow for a full path, as resolveFileName.
FoundFile findFile(const QString& path);

} // namespace FileNames
