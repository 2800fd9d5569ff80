/*
 * Reads and writes per-user string settings in a registry-style store, under a key path built from
 * the application name and section. Reads and writes both go through store(), which hands out the
 * installed store if there is one and otherwise a file store opened on first need.
 */
#include "platform/UserSettings.h"

#include "platform/RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace {

RegistryStore*& installedStore()
{
    static RegistryStore* store = nullptr;
    return store;
}

} // namespace

QString UserSettings::filePath()
{
    const QString fromEnvironment = qEnvironmentVariable("KAVRA_USER_SETTINGS");
    // An empty variable counts as unset; a relative path is resolved against the current
    // directory.
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(QDir(fromEnvironment).absolutePath());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("KavraClient/user-settings.registry"));
}

RegistryStore& UserSettings::store()
{
    if (installedStore())
        return *installedStore();
    static std::unique_ptr<FileRegistryStore> real;
    // The path is worked out again on each call, so a changed environment variable replaces the
    // file store. That destroys the old object, so don't keep the returned reference across calls.
    if (!real || real->path() != filePath()) {
        QDir().mkpath(QFileInfo(filePath()).path());
        real = std::make_unique<FileRegistryStore>(filePath());
    }
    return *real;
}

RegistryStore* UserSettings::setStore(RegistryStore* store)
{
    RegistryStore* previous = installedStore();
    installedStore() = store;
    return previous;
}

QString UserSettings::keyPath(const QString& appName, const QString& section)
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\Kavra Client\\") + appName + QLatin1Char('\\') + section;
}

QString UserSettings::value(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    const std::optional<RegistryValue> found = store().read(keyPath(appName, section), key);
    // A stored value that is not a string gives the default, just like a missing one; a stored
    // empty string is returned as it is.
    return found && found->isString() ? found->data : defaultValue;
}

bool UserSettings::setValue(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    return store().write(keyPath(appName, section), key, RegistryValue::string(value));
}
