/*
 * Reads the shell's installation settings: each named function hands its own value name and
 * default to value, which asks the registry store again on every call, so no copy is kept here.
 */
#include "shell/ShellSettings.h"

#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"

#include <QDir>

namespace ShellSettings {

QString keyPath()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\shell");
}

QString value(const QString& name, const QString& defaultValue)
{
    const std::optional<RegistryValue> stored = RegistryStore::value(keyPath(), name);
    // A value that is not a string, or that holds only blanks, counts as missing.
    if (!stored || !stored->isString() || stored->data.trimmed().isEmpty())
        return defaultValue;
    return stored->data.trimmed();
}

QString serviceFeedHost()
{
    return value(QStringLiteral("serviceFeedHost"), QString());
}

QString reportHost()
{
    return value(QStringLiteral("ReportHost"), QString());
}

QString updateHost()
{
    return value(QStringLiteral("UpdateHost"), QString());
}

QString updatePublisher()
{
    return value(QStringLiteral("UpdatePublisher"), QString());
}

QString updateTrustAnchor()
{
    const QString file = value(QStringLiteral("UpdateTrustAnchor"), QStringLiteral("update-anchor.pem"));
    // A relative name is taken from the program folder and not from the working directory, so the
    // default names the same file however the client is started.
    return QDir::isAbsolutePath(file) ? file : ProgramFolder::filePath(file);
}

QString posOdbcDriver()
{
    return value(QStringLiteral("PosOdbcDriver"), QStringLiteral("FreeTDS"));
}

QString calculatorProgram()
{
    return value(QStringLiteral("CalculatorProgram"), QStringLiteral("gnome-calculator"));
}

QString fileBrowserProgram()
{
    return value(QStringLiteral("FileBrowserProgram"), QStringLiteral("xdg-open"));
}

} // namespace ShellSettings
