#include "ClientRegistry.h"

#include "AppMessages.h"
#include "GatewayExchange.h"
#include "KavraError.h"
#include "RegistryStore.h"
#include "TextNumbers.h"
#include "UserSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString rootName(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

QString fullPath(RegistryRoot root, const QString& subkeyPath)
{
    return rootName(root) + QLatin1Char('\\') + subkeyPath;
}

const QString TraceNumberSubkey = QStringLiteral("TraceNumber");
const QString TraceNumberValue = QStringLiteral("TraceNumber");

qint16 readStoredTraceNumber()
{
    return convertToInt16(readClientValue(TraceNumberSubkey, TraceNumberValue));
}

QString programName(const QString& appName)
{
    if (!appName.isEmpty())
        return appName;
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

QString clientRegistryPath(const QString& subkey)
{
    return ClientRegistryKey + QLatin1Char('\\') + subkey;
}

bool openRegistryKey(RegistryRoot root, const QString& subkeyPath, RegistryKeyHandle& key)
{
    key.path = fullPath(root, subkeyPath);
    return RegistryStore::keyExists(key.path);
}

QString queryRegistryValue(const RegistryKeyHandle& key, const QString& valueName)
{
    const std::optional<RegistryValue> value = RegistryStore::value(key.path, valueName);
    if (!value || !value->isString())
        return QString();
    // A string holds the text up to its first NUL.
    const qsizetype nul = value->data.indexOf(QChar(0));
    return nul < 0 ? value->data : value->data.left(nul);
}

QString readRegistryValue(RegistryRoot root, const QString& subkeyPath, const QString& valueName)
{
    RegistryKeyHandle key;
    if (!openRegistryKey(root, subkeyPath, key))
        return QString();
    return queryRegistryValue(key, valueName);
}

void writeRegistryValue(RegistryRoot root, const QString& subkeyPath, const QString& valueName, const QString& text)
{
    RegistryStore::setString(fullPath(root, subkeyPath), valueName, text);
}

QString readClientValue(const QString& subkey, const QString& valueName)
{
    return readRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath(subkey), valueName);
}

void writeClientValue(const QString& subkey, const QString& valueName, const QString& text)
{
    writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath(subkey), valueName, text);
}

bool writeClientValues(const QString& subkey, const QList<QPair<QString, QString>>& namesAndTexts)
{
    return RegistryStore::setStrings(fullPath(RegistryRoot::LocalMachine, clientRegistryPath(subkey)), namesAndTexts);
}

qint16 readScreenResiSeconds()
{
    const QString text = readClientValue(TimingSubkey, ScreenResiValue);
    if (text.isEmpty())
        return static_cast<qint16>(DefaultScreenResi.toInt());
    try {
        return convertToInt16(text);
    } catch (const KavraError& error) {
        showInformation(error.description());
        return 0;
    }
}

void nextTraceNumber()
{
    qint16 stored = readStoredTraceNumber();
    if (stored > 9998) {
        writeClientValue(TraceNumberSubkey, TraceNumberValue, QStringLiteral("0"));
        stored = readStoredTraceNumber();
        // A store that cannot be written keeps the old number; one more would leave 1..9999.
        if (stored > 9998)
            throw KavraError::permissionDenied(QStringLiteral("nextTraceNumber"));
        showInformation(QStringLiteral("Trace number telah direset, maka trace number selajutnya dimulai dari 0"));
    }
    GatewayExchange::instance().traceNo = roundToInt16(static_cast<double>(stored) + 1.0);
}

void saveTraceNumber()
{
    writeClientValue(TraceNumberSubkey, TraceNumberValue, signedText(static_cast<qint64>(GatewayExchange::instance().traceNo)));
}

QString readCanRun(const QString& appName)
{
    return UserSettings::value(programName(appName), QStringLiteral("Settings"), QStringLiteral("CanRun"), QStringLiteral("NO"));
}

void writeCanRun(const QString& value, const QString& appName)
{
    UserSettings::setValue(programName(appName), QStringLiteral("Settings"), QStringLiteral("CanRun"), value);
}
