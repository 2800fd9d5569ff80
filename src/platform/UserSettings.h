#pragma once

#include <QString>

class RegistryStore;

// Per-user application settings (Windows: GetSetting/SaveSetting under the current user).
// Values live in a RegistryStore under "HKEY_CURRENT_USER\Software\Kavra Client\<app>\<section>".
// The real store is a file of the same form as the machine-wide one:
// KAVRA_USER_SETTINGS in the environment, else "<user config dir>/KavraClient/user-settings.registry"
// (~/.config/KavraClient/user-settings.registry). A test installs its own store with setStore.
class UserSettings
{
public:
    static QString value(const QString& appName, const QString& section, const QString& key,
                         const QString& defaultValue = QString());
    static bool setValue(const QString& appName, const QString& section, const QString& key, const QString& value);

    // nullptr restores the real store. The caller keeps ownership. Returns the one installed before.
    static RegistryStore* setStore(RegistryStore* store);
    static QString filePath();

private:
    static RegistryStore& store();
    static QString keyPath(const QString& appName, const QString& section);
};
