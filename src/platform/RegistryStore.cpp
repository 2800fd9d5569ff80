#include "RegistryStore.h"

#include "CommandLine.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <memory>

// ---- RegistryData ----

QString RegistryData::normalizedPath(const QString& keyPath)
{
    const QStringList parts = QString(keyPath).replace(QLatin1Char('/'), QLatin1Char('\\'))
                                  .split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

RegistryData::Key* RegistryData::findKey(const QString& keyPath)
{
    const QString wanted = normalizedPath(keyPath);
    for (Key& key : m_keys) {
        if (key.path.compare(wanted, Qt::CaseInsensitive) == 0)
            return &key;
    }
    return nullptr;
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
    if (!findKey(keyPath))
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

RegistryData RegistryData::parse(const QString& text)
{
    RegistryData data;
    QString currentKey;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            currentKey = normalizedPath(line.mid(1, line.size() - 2));
            data.createKey(currentKey);
            continue;
        }
        if (currentKey.isEmpty())
            continue;
        qsizetype pos = 0;
        const std::optional<QString> name = unquote(line, pos);
        if (!name || pos >= line.size() || line.at(pos) != QLatin1Char('='))
            continue;
        ++pos;
        if (pos < line.size() && line.at(pos) == QLatin1Char('"')) {
            if (const std::optional<QString> value = unquote(line, pos))
                data.setValue(currentKey, *name, RegistryValue::string(*value));
            continue;
        }
        const QString rest = line.mid(pos);
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        if (colon > 0)
            data.setValue(currentKey, *name, RegistryValue{rest.left(colon).trimmed(), rest.mid(colon + 1).trimmed()});
    }
    return data;
}

QString RegistryData::toText() const
{
    QString text;
    for (const Key& key : m_keys) {
        text += QLatin1Char('[') + key.path + QLatin1String("]\n");
        for (const Entry& entry : key.entries) {
            text += quoted(entry.name) + QLatin1Char('=');
            text += entry.value.isString() ? quoted(entry.value.data) : entry.value.type + QLatin1Char(':') + entry.value.data;
            text += QLatin1Char('\n');
        }
        text += QLatin1Char('\n');
    }
    return text;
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
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return RegistryData();
    return RegistryData::parse(QString::fromUtf8(file.readAll()));
}

bool FileRegistryStore::hasKey(const QString& keyPath)
{
    return load().hasKey(keyPath);
}

std::optional<RegistryValue> FileRegistryStore::read(const QString& keyPath, const QString& name)
{
    return load().value(keyPath, name);
}

bool FileRegistryStore::write(const QString& keyPath, const QString& name, const RegistryValue& value)
{
    RegistryData data = load();
    data.setValue(keyPath, name, value);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("; Kavra Client: machine-wide registry values\n");
    file.write(data.toText().toUtf8());
    return file.commit();
}

// ---- MemoryRegistryStore ----

bool MemoryRegistryStore::hasKey(const QString& keyPath)
{
    return m_data.hasKey(keyPath);
}

std::optional<RegistryValue> MemoryRegistryStore::read(const QString& keyPath, const QString& name)
{
    return m_data.value(keyPath, name);
}

bool MemoryRegistryStore::write(const QString& keyPath, const QString& name, const RegistryValue& value)
{
    if (!m_writable)
        return false;
    m_data.setValue(keyPath, name, value);
    return true;
}
