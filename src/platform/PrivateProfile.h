#pragma once

#include <QString>

// Private-profile (ini) files with the Windows rules (GetPrivateProfileString /
// WritePrivateProfileString), not QSettings:
//  - file, section and key names are matched without regard to letter case; "setting.ini" written
//    and "Setting.ini" read are one file;
//  - a value is the text after the first '=', blanks around it removed and one pair of enclosing
//    quotes ('"' or '\'') removed; the first matching section and key count;
//  - the default text loses its trailing blanks (" " becomes "");
//  - a value longer than bufferSize - 1 characters is cut to that length;
//  - files are Windows-1252 text with CR LF line ends; lines not touched by a write stay as they were.
class PrivateProfile
{
public:
    static QString getString(const QString& section, const QString& key, const QString& defaultText,
                             int bufferSize, const QString& filePath);

    // Replaces the key's value (the key keeps its spelling), or adds "key=value" at the end of the
    // section, or adds the section at the end of the file; creates the file when missing.
    // false when the file cannot be written.
    static bool writeString(const QString& section, const QString& key, const QString& value,
                            const QString& filePath);
    static bool deleteKey(const QString& section, const QString& key, const QString& filePath);
    static bool deleteSection(const QString& section, const QString& filePath);

    // The existing file whose name matches filePath's without regard to case, else filePath.
    static QString resolve(const QString& filePath);
};
