#pragma once

#include <QString>

// File names matched as Windows matches them: without regard to letter case.
namespace FileNames {

// `relative` below `base` ("DB\\Kavradb.db", "Setting.ini"; "\\" or "/" between parts). Each part
// that exists with another letter case is replaced by the existing name; the rest stay as given.
QString resolveBelow(const QString& base, const QString& relative);

// A full path whose last part (the file name) is matched without regard to case in its folder.
QString resolveFileName(const QString& path);

} // namespace FileNames
