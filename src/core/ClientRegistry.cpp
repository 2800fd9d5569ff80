/*
 * Reads and writes the terminal's string values in the machine-wide store and the per-user CanRun
 * flag, and runs the trace number's life cycle on top of them. The client helpers put
 * ClientRegistryKey before the subkey, fullPath adds the root's name, and RegistryStore does the
 * access. nextTraceNumber leaves its number in GatewayExchange and notes what it replaced in one
 * shared TraceNumberTaken record. giveBackTraceNumber compares the two, so it acts only while
 * traceNo is still the number taken last.
 */
#include "core/ClientRegistry.h"

#include "core/AppMessages.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "platform/RegistryStore.h"
#include "core/SharedRecords.h"
#include "core/TextNumbers.h"
#include "platform/UserSettings.h"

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

// The store holds the last number handed out, 0 after a reset: the next one is then 1 to 9999.
bool isStoredTraceNumber(qint16 stored)
{
    return stored >= 0 && stored <= 9998;
}

// The number with one leading blank (" 57"); false when the store refused it.
bool storeTraceNumber(qint16 number)
{
    return RegistryStore::setString(fullPath(RegistryRoot::LocalMachine, clientRegistryPath(TraceNumberSubkey)),
                                    TraceNumberValue, signedText(static_cast<qint64>(number)));
}

// The number nextTraceNumber took last and the text the store held before it.
struct TraceNumberTaken
{
    // Becomes true only after the new number is stored, so a nextTraceNumber that throws midway
    // leaves nothing to give back.
    bool valid = false;
    qint16 number = 0;
    QString storedBefore;
};

TraceNumberTaken& lastTaken()
{
    return SharedRecords::instanceOf<TraceNumberTaken>();
}

QString programName(const QString& appName)
{
    if (!appName.isEmpty())
        return appName;
    // Only the last extension is cut: "till.v2.exe" gives "till.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

QString clientRegistryPath(const QString& subkey)
{
    return ClientRegistryKey + QLatin1Char('\\') + subkey;
}

bool openRegistryKey(RegistryRoot root, const QString& subkeyPath, RegistryKeyHandle& key)
{
    // The path is filled in before the check, so the handle names the key even when the result is
    // false.
    key.path = fullPath(root, subkeyPath);
    return RegistryStore::keyExists(key.path);
}

QString queryRegistryValue(const RegistryKeyHandle& key, const QString& valueName)
{
    const std::optional<RegistryValue> value = RegistryStore::value(key.path, valueName);
    // A missing value and one of another type both end as an empty string, which isEmpty cannot
    // tell from a stored "".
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

ScreenResiSeconds readScreenResiSeconds()
{
    const QString text = readClientValue(TimingSubkey, ScreenResiValue);
    if (text.isEmpty())
        return {static_cast<qint16>(DefaultScreenResi.toInt()), {}};
    // Only the empty text gets the default; a text such as "abc" makes convertToInt16 throw, and
    // the error becomes a notice instead of reaching the caller.
    try {
        return {convertToInt16(text), {}};
    } catch (const KavraError& error) {
        return {0, error.description()};
    }
}

void nextTraceNumber()
{
    TraceNumberTaken& taken = lastTaken();
    // Cleared before anything can throw: the conversion below fails on an empty or non-numeric
    // text, and the previous call's record must not survive that.
    taken = TraceNumberTaken{};
    QString storedText = readClientValue(TraceNumberSubkey, TraceNumberValue);
    qint16 stored = convertToInt16(storedText);
    if (!isStoredTraceNumber(stored)) {
        writeClientValue(TraceNumberSubkey, TraceNumberValue, QStringLiteral("0"));
        // writeClientValue reports no failure, so the value is read back to learn whether the
        // reset took hold. It also makes "0" the text to give back: after a stored 9999 the number
        // taken is 1, and returning it restores "0", not 9999.
        storedText = readClientValue(TraceNumberSubkey, TraceNumberValue);
        stored = convertToInt16(storedText);
        // A store that cannot be written keeps the old number; one more would leave 1..9999.
        if (!isStoredTraceNumber(stored))
            throw KavraError::permissionDenied(QStringLiteral("nextTraceNumber"));
        showInformation(QStringLiteral("Trace number telah direset, maka trace number selajutnya dimulai dari 0"));
    }
    const qint16 next = roundToInt16(static_cast<double>(stored) + 1.0);
    // The store comes before traceNo: when it refuses the number, the exception leaves traceNo as
    // it was.
    if (!storeTraceNumber(next))
        throw KavraError::permissionDenied(QStringLiteral("nextTraceNumber"));
    GatewayExchange::instance().traceNo = next;
    taken = {true, next, storedText};
}

void keepTraceNumberForRequest()
{
    if (!storeTraceNumber(GatewayExchange::instance().traceNo))
        throw KavraError::permissionDenied(QStringLiteral("keepTraceNumberForRequest"));
}

void giveBackTraceNumber()
{
    const TraceNumberTaken& taken = lastTaken();
    // With 57 stored, nextTraceNumber takes 58; giving it back restores the 57 text and the next
    // request takes 58 again. Should this write fail, the store keeps 58 and the next number is
    // 59, so a number is skipped but not reused.
    if (taken.valid && taken.number == GatewayExchange::instance().traceNo)
        writeClientValue(TraceNumberSubkey, TraceNumberValue, taken.storedBefore);
}

bool saveTraceNumber()
{
    return storeTraceNumber(GatewayExchange::instance().traceNo);
}

QString readCanRun(const QString& appName)
{
    return UserSettings::value(programName(appName), QStringLiteral("Settings"), QStringLiteral("CanRun"), QStringLiteral("NO"));
}

void writeCanRun(const QString& value, const QString& appName)
{
    UserSettings::setValue(programName(appName), QStringLiteral("Settings"), QStringLiteral("CanRun"), value);
}
