/*
 * Reads and edits ini files as plain lists of lines, so that whatever an edit does not touch keeps
 * its text and order. Each call finds the file, takes its lines from a cache checked by file
 * stamp, and locates the section and then the key by scanning. Edits change a copy of the lines
 * and write the whole file back. The cache is shared by all callers and guarded by one lock.
 */
#include "platform/PrivateProfile.h"

#include "platform/FileNames.h"
#include "platform/FileStamp.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace {

// Splits at LF and drops a CR before it, so "a\r\nb\r\n" gives "a" and "b". An empty file and one
// that cannot be opened both give an empty list.
QStringList readFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = Windows1252::decode(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the text ended with a line end
    return lines;
}

// The lines of each file as last read, with the file's stamp at that moment: a file is read again
// only when it has changed.
struct ReadFile
{
    FileStamp stamp;
    QStringList lines;
};

QMutex& readFilesLock()
{
    static QMutex lock;
    return lock;
}

// Allocated once and never freed, so the map has no destructor to run at program exit. Use it only
// while holding readFilesLock().
QHash<QString, ReadFile>& readFiles()
{
    static auto* files = new QHash<QString, ReadFile>;
    return *files;
}

// The returned list shares its data with the cache until it is changed; an edit by the caller then
// detaches and leaves the cached lines as they were.
QStringList readLines(const FileNames::FoundFile& file)
{
    const QString& path = file.path;
    const std::optional<FileStamp>& stamp = file.stamp;
    QMutexLocker locker(&readFilesLock());
    // Without a stamp a later change could not be noticed, so nothing is remembered for the path.
    if (!stamp) {
        readFiles().remove(path);
        return readFileLines(path);
    }
    const auto found = readFiles().constFind(path);
    if (found != readFiles().cend() && found->stamp == *stamp)
        return found->lines;
    const QStringList lines = readFileLines(path);
    // The stamp was taken before the read. If the file changes in between, the entry carries the
    // older stamp and a later, different one causes a new read.
    readFiles().insert(path, ReadFile{*stamp, lines});
    return lines;
}

// Every line gets CR LF, also a last line that had no line end. QSaveFile replaces the target only
// in commit(), which returns false after a failed write too, so the old file survives a failure.
// The cache is not updated here; the changed stamp tells readLines() to read again.
bool writeLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Windows1252::encode(text));
    return file.commit();
}

// Tells a header from other lines: no value means no header, while "[]" is a header with an empty
// name. "[ Main ] x" gives "Main", and so does "[Main" without its bracket.
std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

// Blanks around the line's key are ignored, those in the given key are not, so findKey() trims it
// first.
bool isKeyLine(const QString& line, const QString& key)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals >= 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

// Expects a line that isKeyLine() accepted. Only the first '=' splits, so Name = "a=b" gives a=b.
QString valueOf(const QString& line)
{
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A single quote character is both first and last, but is no pair and stays.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value;
}

// Lines [begin, end) of the first section of that name: begin is its header line.
struct SectionRange
{
    qsizetype begin = -1;
    qsizetype end = -1;
};

// The next header of whatever name ends the section, so a second section of the same name is not
// searched. For "[a]", "x=1", "[b]" the range of "a" is 0 to 2. Both ends stay -1 when the section
// is missing, which callers test through begin.
SectionRange findSection(const QStringList& lines, const QString& section)
{
    SectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionName(lines.at(i));
        if (!name)
            continue;
        if (range.begin >= 0) {
            range.end = i;
            return range;
        }
        if (name->compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            range.begin = i;
    }
    if (range.begin >= 0)
        range.end = lines.size();
    return range;
}

qsizetype findKey(const QStringList& lines, const SectionRange& range, const QString& key)
{
    for (qsizetype i = range.begin + 1; i < range.end; ++i) {
        if (isKeyLine(lines.at(i), key.trimmed()))
            return i;
    }
    return -1;
}

// Strips spaces only; a trailing tab stays.
QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

} // namespace

QString PrivateProfile::resolve(const QString& filePath)
{
    return FileNames::resolveFileName(filePath);
}

QString PrivateProfile::getString(const QString& section, const QString& key, const QString& defaultText,
                                  int bufferSize, const QString& filePath)
{
    // getStrings() returns one value for each key, so the list is not empty here.
    return getStrings(section, {key}, defaultText, bufferSize, filePath).constFirst();
}

QStringList PrivateProfile::getStrings(const QString& section, const QStringList& keys, const QString& defaultText,
                                       int bufferSize, const QString& filePath)
{
    const QStringList lines = readLines(FileNames::findFile(filePath));
    const SectionRange range = findSection(lines, section);
    // One place is kept for the closing NUL: a buffer of 5 turns "abcdef" into "abcd". A size of 0
    // or less gives empty values.
    const int room = bufferSize > 0 ? bufferSize - 1 : 0;
    QStringList values;
    values.reserve(keys.size());
    for (const QString& key : keys) {
        const qsizetype line = range.begin >= 0 ? findKey(lines, range, key) : -1;
        // The default stands in only for a missing key or section; a key with nothing after '='
        // gives an empty value.
        const QString value = line >= 0 ? valueOf(lines.at(line)) : withoutTrailingBlanks(defaultText);
        values.append(value.left(room));
    }
    return values;
}

bool PrivateProfile::writeString(const QString& section, const QString& key, const QString& value,
                                 const QString& filePath)
{
    const FileNames::FoundFile file = FileNames::findFile(filePath);
    const QString& path = file.path;
    QStringList lines = readLines(file);
    const SectionRange range = findSection(lines, section);
    if (range.begin < 0) {
        // A missing file reads as no lines, so this branch also creates it.
        lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + value;
        return writeLines(path, lines);
    }
    const qsizetype existing = findKey(lines, range, key);
    if (existing >= 0) {
        const QString& old = lines.at(existing);
        // Blanks around the key go: " Port = 5" set to 7 becomes "Port=7".
        lines[existing] = old.left(old.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + value;
        return writeLines(path, lines);
    }
    qsizetype insertAt = range.end;
    // Steps back over blank lines so the key joins the others and the gap before the next section
    // remains. With the header at 0, a key at 1, a blank at 2 and the end at 3, the new key goes
    // in at 2.
    while (insertAt > range.begin + 1 && lines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    lines.insert(insertAt, key + QLatin1Char('=') + value);
    return writeLines(path, lines);
}

bool PrivateProfile::deleteKey(const QString& section, const QString& key, const QString& filePath)
{
    const FileNames::FoundFile file = FileNames::findFile(filePath);
    const QString& path = file.path;
    QStringList lines = readLines(file);
    const SectionRange range = findSection(lines, section);
    const qsizetype line = range.begin >= 0 ? findKey(lines, range, key) : -1;
    // A key that is already absent counts as deleted, and the file is not rewritten.
    if (line < 0)
        return true;
    lines.removeAt(line);
    return writeLines(path, lines);
}

bool PrivateProfile::deleteSection(const QString& section, const QString& filePath)
{
    const FileNames::FoundFile file = FileNames::findFile(filePath);
    const QString& path = file.path;
    QStringList lines = readLines(file);
    const SectionRange range = findSection(lines, section);
    if (range.begin < 0)
        return true;
    // Takes the header and all lines up to the next header, blank ones included.
    lines.remove(range.begin, range.end - range.begin);
    return writeLines(path, lines);
}

QString PrivateProfile::keyNames(const QString& section, const QString& filePath, int bufferSize)
{
    const QStringList lines = readLines(FileNames::findFile(filePath));
    const SectionRange range = findSection(lines, section);
    QString names;
    for (qsizetype i = range.begin + 1; range.begin >= 0 && i < range.end; ++i) {
        const QString& line = lines.at(i);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && !line.left(equals).trimmed().isEmpty())
            names += line.left(equals).trimmed() + QChar(0);
    }
    // The list's closing NUL needs room of its own: names that leave none are cut.
    if (names.size() + 1 > bufferSize)
        names.truncate(qMax(0, bufferSize - 2));
    return names;
}
