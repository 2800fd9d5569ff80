#pragma once

#include "platform/FileStamp.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QHash>
#include <QString>

#include <optional>

// A registry value: a string (REG_SZ) or a value of another type, kept as its text form.
struct RegistryValue
{
    QString type = QStringLiteral("sz"); // "sz" for a string; any other word ("dword", "hex"...) otherwise
    QString data;

    bool isString() const { return type.compare(QLatin1String("sz"), Qt::CaseInsensitive) == 0; }
    static RegistryValue string(const QString& text) { return RegistryValue{QStringLiteral("sz"), text}; }
};

// Keys and values of the registry in memory, with the file form below. Key paths
// ("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\TraceNumber") and value names are compared without
// regard to letter case; a key or value keeps the spelling it was first written with.
//
// File form (ini-style, UTF-8, one section per key, like a .reg export):
//     [HKEY_LOCAL_MACHINE\SOFTWARE\ZA Dodedi\key\TraceNumber]
//     "TraceNumber"=" 57"
//     "Counter"=dword:00000039
// A string value is written in double quotes with \\ and \" escaped; any other type is written as
// type:data and reads back as a value that is not a string. Lines starting with ';' are comments.
class RegistryData
{
public:
    static RegistryData parse(const QString& text);
    QString toText() const;
    // The file's bytes with one value set: the line that holds it is replaced, or a line is added
    // to its key (the key is added at the end when missing). Every other byte stays as it is.
    static QByteArray withValue(const QByteArray& file, const QString& keyPath, const QString& name,
                                const RegistryValue& value);

    bool hasKey(const QString& keyPath) const;
    std::optional<RegistryValue> value(const QString& keyPath, const QString& name) const;
    void setValue(const QString& keyPath, const QString& name, const RegistryValue& value);
    void createKey(const QString& keyPath);

    static QString normalizedPath(const QString& keyPath);

private:
    struct Entry
    {
        QString name;
        RegistryValue value;
    };
    struct Key
    {
        QString path;
        QList<Entry> entries;
    };
    // A key's place in m_keys is found by its path without regard to case.
    static QString indexPath(const QString& keyPath);
    Key* findKey(const QString& keyPath);
    const Key* findKey(const QString& keyPath) const;

    QList<Key> m_keys;
    QHash<QString, qsizetype> m_keyIndex;
};

// The machine-wide registry. Routines call the static functions; a test installs
// MemoryRegistryStore (or a FileRegistryStore on a temporary file) with setInstance.
//
// On Linux the real store is one file (FileRegistryStore) whose path is a setting:
// KAVRA_REGISTRY in the environment or --registry FILE on the command line; by default the file
// "<program folder>.registry" beside the program folder (for demo/ that is demo.registry).
class RegistryStore
{
public:
    virtual ~RegistryStore() = default;

    static bool keyExists(const QString& keyPath);
    // nullopt when the key or the value is missing.
    static std::optional<RegistryValue> value(const QString& keyPath, const QString& name);
    // Creates the key when missing. false when the store cannot be written.
    static bool setValue(const QString& keyPath, const QString& name, const RegistryValue& value);
    static bool setString(const QString& keyPath, const QString& name, const QString& text);
    // Several string values of one key in one write: every one is stored, or (false) none is.
    static bool setStrings(const QString& keyPath, const QList<QPair<QString, QString>>& namesAndTexts);

    // nullptr restores the real store. The caller keeps ownership. Returns the one installed before.
    static RegistryStore* setInstance(RegistryStore* store);
    static RegistryStore& instance();

    // The real store's file, as chosen by --registry, KAVRA_REGISTRY or the default.
    static QString filePath();
    static void setFilePath(const QString& path);
    static void initFromArguments(const QStringList& arguments);

protected:
    friend class UserSettings; // keeps its values in a store of its own
    virtual bool hasKey(const QString& keyPath) = 0;
    virtual std::optional<RegistryValue> read(const QString& keyPath, const QString& name) = 0;
    virtual bool write(const QString& keyPath, const QString& name, const RegistryValue& value) = 0;
    virtual bool writeAll(const QString& keyPath, const QList<QPair<QString, RegistryValue>>& values) = 0;
};

// The registry kept in one file, read again whenever the file has changed since it was last read
// (so other copies of the program and changes by hand are seen); a write changes one line and
// replaces the file through a temporary file and a rename, and is durable when it returns true.
class FileRegistryStore : public RegistryStore
{
public:
    explicit FileRegistryStore(const QString& path);
    QString path() const { return m_path; }

protected:
    bool hasKey(const QString& keyPath) override;
    std::optional<RegistryValue> read(const QString& keyPath, const QString& name) override;
    bool write(const QString& keyPath, const QString& name, const RegistryValue& value) override;
    bool writeAll(const QString& keyPath, const QList<QPair<QString, RegistryValue>>& values) override;

private:
    RegistryData load() const;
    RegistryData loadLocked() const;
    QString m_path;
    // The file as last read or written, its bytes and its stamp at that moment.
    mutable QMutex m_loadedLock;
    mutable std::optional<FileStamp> m_loadedStamp;
    mutable QByteArray m_loadedBytes;
    mutable RegistryData m_loaded;
};

