#include "platform/RegistryStore.h"

#include "platform/CommandLine.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- RegistryData ----

namespace {

// Backslashes only, none first, last or doubled: the path as normalizedPath would give it.
bool isNormalized(const QString& keyPath)
{
    QChar previous = QLatin1Char('\\');
    for (const QChar c : keyPath) {
        if (c == QLatin1Char('/') || (c == QLatin1Char('\\') && previous == QLatin1Char('\\')))
            return false;
        previous = c;
    }
    return previous != QLatin1Char('\\');
}

// The path case-folded as toCaseFolded folds it; a path of ASCII only (as key paths are) by its
// letters alone, without the Unicode tables.
QString caseFolded(const QString& keyPath)
{
    const bool ascii = std::all_of(keyPath.cbegin(), keyPath.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii)
        return keyPath.toCaseFolded();
    QString folded = keyPath;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

} // namespace

QString RegistryData::normalizedPath(const QString& keyPath)
{
    if (isNormalized(keyPath))
        return keyPath;
    const QStringList parts = QString(keyPath).replace(QLatin1Char('/'), QLatin1Char('\\'))
                                  .split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

QString RegistryData::indexPath(const QString& keyPath)
{
    return caseFolded(normalizedPath(keyPath));
}

RegistryData::Key* RegistryData::findKey(const QString& keyPath)
{
    const auto found = m_keyIndex.constFind(indexPath(keyPath));
    return found == m_keyIndex.constEnd() ? nullptr : &m_keys[*found];
}

const RegistryData::Key* RegistryData::findKey(const QString& keyPath) const
{
    return const_cast<RegistryData*>(this)->findKey(keyPath);
}

bool RegistryData::hasKey(const QString& keyPath) const
{
    return findKey(keyPath) != nullptr;
}

std::optional<RegistryValue> RegistryData::value(const QString& keyPath, const QString& name) const
{
    const Key* key = findKey(keyPath);
    if (!key)
        return std::nullopt;
    for (const Entry& entry : key->entries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return std::nullopt;
}

void RegistryData::createKey(const QString& keyPath)
{
    if (findKey(keyPath))
        return;
    m_keyIndex.insert(indexPath(keyPath), m_keys.size());
    m_keys.append(Key{normalizedPath(keyPath), {}});
}

void RegistryData::setValue(const QString& keyPath, const QString& name, const RegistryValue& value)
{
    createKey(keyPath);
    Key* key = findKey(keyPath);
    for (Entry& entry : key->entries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            entry.value = value;
            return;
        }
    }
    key->entries.append(Entry{name, value});
}

namespace {

QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Reads a quoted text starting at `pos` (on the opening quote); `pos` ends after the closing quote.
std::optional<QString> unquote(const QString& line, qsizetype& pos)
{
    if (pos >= line.size() || line.at(pos) != QLatin1Char('"'))
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line.at(pos);
        if (c == QLatin1Char('"')) {
            ++pos;
            return text;
        }
        if (c == QLatin1Char('\\') && pos + 1 < line.size()) {
            const QChar next = line.at(++pos);
            text.append(next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('r') ? QChar('\r') : next);
        } else {
            text.append(c);
        }
    }
    return std::nullopt;
}

} // namespace

namespace {

// One line of the file as the reader understands it; anything else (comments, blank lines, damaged
// lines) is Other and is kept as it stands.
struct RegistryLine
{
    enum class Kind { Other, Key, Value } kind = Kind::Other;
    QString keyPath;
    QString name;
    RegistryValue value;
};

RegistryLine readLine(QString line)
{
    RegistryLine read;
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
        return read;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
        read.kind = RegistryLine::Kind::Key;
        read.keyPath = RegistryData::normalizedPath(line.mid(1, line.size() - 2));
        return read;
    }
    qsizetype pos = 0;
    const std::optional<QString> name = unquote(line, pos);
    if (!name || pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return read;
    ++pos;
    if (pos < line.size() && line.at(pos) == QLatin1Char('"')) {
        const std::optional<QString> value = unquote(line, pos);
        if (!value)
            return read;
        read.value = RegistryValue::string(*value);
    } else {
        const QString rest = line.mid(pos);
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            return read;
        read.value = RegistryValue{rest.left(colon).trimmed(), rest.mid(colon + 1).trimmed()};
    }
    read.kind = RegistryLine::Kind::Value;
    read.name = *name;
    return read;
}

QString valueLine(const QString& name, const RegistryValue& value)
{
    return quoted(name) + QLatin1Char('=')
        + (value.isString() ? quoted(value.data) : value.type + QLatin1Char(':') + value.data);
}

} // namespace

RegistryData RegistryData::parse(const QString& text)
{
    RegistryData data;
    QString currentKey;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const RegistryLine read = readLine(line);
        if (read.kind == RegistryLine::Kind::Key) {
            currentKey = read.keyPath;
            data.createKey(currentKey);
        } else if (read.kind == RegistryLine::Kind::Value && !currentKey.isEmpty()) {
            data.setValue(currentKey, read.name, read.value);
        }
    }
    return data;
}

QString RegistryData::toText() const
{
    QString text;
    for (const Key& key : m_keys) {
        text += QLatin1Char('[') + key.path + QLatin1String("]\n");
        for (const Entry& entry : key.entries)
            text += valueLine(entry.name, entry.value) + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    return text;
}

QByteArray RegistryData::withValue(const QByteArray& file, const QString& keyPath, const QString& name,
                                   const RegistryValue& value)
{
    const QString wanted = normalizedPath(keyPath);
    QList<QByteArray> lines = file.split('\n');
    qsizetype valueAt = -1;   // the line that holds the value now (the last one, which reads win)
    QString spelling = name;  // a value keeps the spelling it was first written with
    qsizetype keyEndsAt = -1; // the last header or value line of the key
    bool inKey = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const RegistryLine read = readLine(QString::fromUtf8(lines.at(i)));
        if (read.kind == RegistryLine::Kind::Key)
            inKey = read.keyPath.compare(wanted, Qt::CaseInsensitive) == 0;
        if (!inKey || read.kind == RegistryLine::Kind::Other)
            continue;
        keyEndsAt = i;
        if (read.kind == RegistryLine::Kind::Value && read.name.compare(name, Qt::CaseInsensitive) == 0) {
            valueAt = i;
            spelling = read.name;
        }
    }

    const QByteArray line = valueLine(spelling, value).toUtf8();
    if (valueAt >= 0) {
        lines[valueAt] = lines.at(valueAt).endsWith('\r') ? line + '\r' : line;
        return lines.join('\n');
    }
    if (keyEndsAt >= 0) {
        lines.insert(keyEndsAt + 1, lines.at(keyEndsAt).endsWith('\r') ? line + '\r' : line);
        return lines.join('\n');
    }
    QByteArray text = file;
    if (text.isEmpty())
        text = "; Kavra Client: machine-wide registry values\n";
    else if (!text.endsWith('\n'))
        text += '\n';
    return text + '\n' + '[' + wanted.toUtf8() + "]\n" + line + '\n';
}

// ---- RegistryStore ----

namespace {

RegistryStore*& installedStore()
{
    static RegistryStore* store = nullptr;
    return store;
}

QString& chosenFilePath()
{
    static QString path;
    return path;
}

} // namespace

bool RegistryStore::keyExists(const QString& keyPath)
{
    return instance().hasKey(keyPath);
}

std::optional<RegistryValue> RegistryStore::value(const QString& keyPath, const QString& name)
{
    return instance().read(keyPath, name);
}

bool RegistryStore::setValue(const QString& keyPath, const QString& name, const RegistryValue& value)
{
    return instance().write(keyPath, name, value);
}

bool RegistryStore::setString(const QString& keyPath, const QString& name, const QString& text)
{
    return setValue(keyPath, name, RegistryValue::string(text));
}

bool RegistryStore::setStrings(const QString& keyPath, const QList<QPair<QString, QString>>& namesAndTexts)
{
    QList<QPair<QString, RegistryValue>> values;
    for (const auto& [name, text] : namesAndTexts)
        values.append({name, RegistryValue::string(text)});
    return instance().writeAll(keyPath, values);
}

RegistryStore* RegistryStore::setInstance(RegistryStore* store)
{
    RegistryStore* previous = installedStore();
    installedStore() = store;
    return previous;
}

RegistryStore& RegistryStore::instance()
{
    if (installedStore())
        return *installedStore();
    // The real store follows the chosen path, which may change (--registry, --home).
    static std::unique_ptr<FileRegistryStore> real;
    if (!real || real->path() != filePath())
        real = std::make_unique<FileRegistryStore>(filePath());
    return *real;
}

QString RegistryStore::filePath()
{
    if (!chosenFilePath().isEmpty())
        return chosenFilePath();
    const QString fromEnvironment = qEnvironmentVariable("KAVRA_REGISTRY");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(QDir(fromEnvironment).absolutePath());
    return ProgramFolder::path() + QLatin1String(".registry");
}

void RegistryStore::setFilePath(const QString& path)
{
    chosenFilePath() = path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}

void RegistryStore::initFromArguments(const QStringList& arguments)
{
    setFilePath(CommandLine::optionValue(arguments, QStringLiteral("--registry")));
}

// ---- FileRegistryStore ----

FileRegistryStore::FileRegistryStore(const QString& path)
    : m_path(path)
{
}

RegistryData FileRegistryStore::load() const
{
    QMutexLocker locker(&m_loadedLock);
    return loadLocked();
}

RegistryData FileRegistryStore::loadLocked() const
{
    const std::optional<FileStamp> stamp = FileStamp::of(m_path);
    if (stamp && m_loadedStamp && *stamp == *m_loadedStamp)
        return m_loaded;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_loadedStamp.reset();
        m_loadedBytes.clear();
        return RegistryData();
    }
    m_loadedBytes = file.readAll();
    m_loaded = RegistryData::parse(QString::fromUtf8(m_loadedBytes));
    m_loadedStamp = stamp;
    return m_loaded;
}

bool FileRegistryStore::hasKey(const QString& keyPath)
{
    return load().hasKey(keyPath);
}

std::optional<RegistryValue> FileRegistryStore::read(const QString& keyPath, const QString& name)
{
    return load().value(keyPath, name);
}

// Only the line of the value changes (or one line is added): every other line, damaged ones and
// bytes that are not UTF-8 included, is written back as it was read. The new file replaces the old
// by a rename, so an interrupted write leaves the old file whole.
bool FileRegistryStore::write(const QString& keyPath, const QString& name, const RegistryValue& value)
{
    return writeAll(keyPath, {{name, value}});
}

namespace {

// Makes a rename in the folder durable: the new name survives a power cut once this returns.
bool syncFolderOf(const QString& path)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}

} // namespace

// A write returns once the new file is durable: its bytes synced by QSaveFile before the rename,
// and the rename by syncing the folder (the trace number a request carries must survive a power cut
// that comes after the request has left). The bytes written become the kept copy, so the next read
// neither reads nor parses the file again; a value that is already stored is not written again.
bool FileRegistryStore::writeAll(const QString& keyPath, const QList<QPair<QString, RegistryValue>>& values)
{
    QMutexLocker locker(&m_loadedLock);
    loadLocked();
    QByteArray bytes = m_loadedBytes;
    if (!m_loadedStamp && QFile::exists(m_path))
        return false; // there, but not readable: writing would lose what it holds
    for (const auto& [name, value] : values)
        bytes = RegistryData::withValue(bytes, keyPath, name, value);
    if (m_loadedStamp && bytes == m_loadedBytes)
        return true;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    struct stat written;
    const bool stamped = ::fstat(file.handle(), &written) == 0;
    if (!file.commit() || !syncFolderOf(m_path)) {
        m_loadedStamp.reset();
        return false;
    }
    const std::optional<FileStamp> stamp = FileStamp::of(m_path);
    if (stamped && stamp && stamp->device == written.st_dev && stamp->inode == written.st_ino) {
        m_loadedBytes = bytes;
        m_loaded = RegistryData::parse(QString::fromUtf8(bytes));
        m_loadedStamp = stamp;
    } else {
        m_loadedStamp.reset(); // replaced by another writer since: read it again
    }
    return true;
}
