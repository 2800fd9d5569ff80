#pragma once

#include <QString>
#include <QStringList>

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
    // getString of each key, in order, from one reading of the file.
    static QStringList getStrings(const QString& section, const QStringList& keys, const QString& defaultText,
                                  int bufferSize, const QString& filePath);

    // Replaces the key's value (the key keeps its spelling), or adds "key=value" at the end of the
    // section, or adds the section at the end of the file; creates the file when missing.
    // false when the file cannot be written.
    static bool writeString(const QString& section, const QString& key, const QString& value,
                            const QString& filePath);
    static bool deleteKey(const QString& section, const QString& key, const QString& filePath);
    static bool deleteSection(const QString& section, const QString& filePath);

    // The key names of the section in file order, each followed by a NUL, as the read with no key
    // name fills a buffer of bufferSize characters: the part reported as filled. When the names do
    // not fit, that part is bufferSize - 2 characters and its last name is cut without its NUL.
    // Empty for a missing file or section and for a section without keys.
    static QString keyNames(const QString& section, const QString& filePath, int bufferSize);

    // The existing file whose name matches filePath's without regard to case, else filePath.
    static QString resolve(const QString& filePath);
};
