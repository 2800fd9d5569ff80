/*
 * Turns the text of two INI files in the program folder into trimmed strings and switches, and
 * writes back single values or a whole starter file. Reads of the main file go through
 * readSettingValue or readSettingValues, which supply the common default and the path; the named
 * readers on top of them trim, convert and fill in fallbacks. A batch read is matched to its keys
 * by position, so the order of the key list matters. readProfile also updates the shared
 * OutletProfile.
 */
#include "core/Settings.h"

#include "core/AppMessages.h"
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "core/OutletProfile.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "core/TextNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

// Every reader asks with the default " ", which the service reduces to "".
const QString ReaderDefault = QStringLiteral(" ");

// A value that is no Boolean is told with its key and value, so the operator knows what to mend.
bool switchOf(const QString& key, const QString& value)
{
    const QString text = value.trimmed();
    // A missing key arrives here as empty text, so it is answered before the conversion could
    // refuse it.
    if (text.isEmpty())
        return false;
    try {
        return convertToBoolean(text);
    } catch (const KavraError&) {
        throw KavraError(KavraError::TypeMismatch,
                         QStringLiteral("Type mismatch: %1 [struk] %2=%3 (True atau False)").arg(SettingFileName, key, text),
                         QStringLiteral("readStrukSettings"));
    }
}

// Setting.ini as named under the program folder: the profile routines match its letter case as
// they read or write, with one look when it is named as it exists.
QString settingFileAsNamed()
{
    return QDir(ProgramFolder::path()).filePath(SettingFileName);
}

} // namespace

QString settingFilePath()
{
    return ProgramFolder::filePath(SettingFileName);
}

QString readSettingValue(const QString& section, const QString& key, int bufferSize)
{
    return PrivateProfile::getString(section, key, ReaderDefault, bufferSize, settingFileAsNamed());
}

QStringList readSettingValues(const QString& section, const QStringList& keys, int bufferSize)
{
    return PrivateProfile::getStrings(section, keys, ReaderDefault, bufferSize, settingFileAsNamed());
}

bool writeSettingValue(const QString& section, const QString& key, const QString& value)
{
    return PrivateProfile::writeString(section, key, value, settingFileAsNamed());
}

QString readInquiryTimeout()
{
    const QString timeout = readSettingValue(QStringLiteral("inquiry"), QStringLiteral("timeout")).trimmed();
    // Only empty text is replaced; other text goes back as it stands, with no check that it is a
    // number.
    return timeout.isEmpty() ? QStringLiteral("2") : timeout;
}

QString readCustomerServicePhone()
{
    return readSettingValue(QStringLiteral("Profile"), QStringLiteral("customerServicePhone")).trimmed();
}

void readProfile(QString& outletName, QString& outletAddress)
{
    outletName = readSettingValue(QStringLiteral("Profile"), QStringLiteral("nama")).trimmed();
    outletAddress = readSettingValue(QStringLiteral("Profile"), QStringLiteral("alamat")).trimmed();
    // The shared profile is filled before a message is shown, and with empty values too, so it
    // matches what the caller receives.
    OutletProfile::instance().outletName = outletName;
    OutletProfile::instance().outletAddress = outletAddress;
    if (outletName.isEmpty())
        showMessage(QStringLiteral("cek file setting.ini nama =?"));
    else if (outletAddress.isEmpty())
        showMessage(QStringLiteral("cek file setting.ini alamat=?"));
}

void readStrukSettings(StrukOptions& options)
{
    // Each key is tied to its field by a member pointer, so a new switch needs only one more entry
    // here.
    const std::pair<QString, bool StrukOptions::*> switches[] = {
        {QStringLiteral("default1"), &StrukOptions::default1}, {QStringLiteral("default2"), &StrukOptions::default2},
        {QStringLiteral("mendatar"), &StrukOptions::mendatar}, {QStringLiteral("menurun"), &StrukOptions::menurun},
        {QStringLiteral("printer1"), &StrukOptions::printer1}, {QStringLiteral("printer2"), &StrukOptions::printer2},
        {QStringLiteral("printer3"), &StrukOptions::printer3}};
    QStringList keys;
    for (const auto& entry : switches)
        keys.append(entry.first);
    const QStringList values = readSettingValues(QStringLiteral("struk"), keys);
    // Fields are set one by one, so a bad value leaves a partial result: if mendatar fails,
    // default1 and default2 are already new while the later fields keep what the caller had in
    // them.
    for (qsizetype i = 0; i < keys.size(); ++i)
        options.*switches[i].second = switchOf(keys.at(i), values.at(i));
}

StrukOptions readStrukSettings()
{
    // The options are local, so when a switch is bad the caller gets the exception and no
    // half-filled object.
    StrukOptions options;
    readStrukSettings(options);
    return options;
}

void readProxySettings(QString& proxyName, QString& proxyBypass)
{
    const QStringList values = readSettingValues(QStringLiteral("proxy"), {QStringLiteral("name"), QStringLiteral("bypass")});
    proxyName = values.at(0).trimmed();
    proxyBypass = values.at(1).trimmed();
}

QByteArray defaultSettingFileBytes()
{
    // Read back through readStrukSettings, these lines give default1 true and the other six
    // switches false: default2 by its value, the rest because their keys are absent.
    return QByteArrayLiteral("[profile]\r\n"
                             "nama=Kavra\r\n"
                             "alamat=ppob\r\n"
                             "[struk]\r\n"
                             "default1=True\r\n"
                             "default2=False\r\n"
                             "enable1=smiChecked\r\n"
                             "enable2=smiChecked\r\n");
}

void ensureSettingFile()
{
    // A file that is found is left as it is, so values already set there are not replaced by the
    // defaults.
    if (!ProgramFolder::findFile(SettingFileName).stamp)
        writeDefaultSettingFile();
}

void writeDefaultSettingFile()
{
    QFile file(ProgramFolder::filePath(QStringLiteral("setting.ini")));
    const QByteArray bytes = defaultSettingFileBytes();
    // Truncate empties an existing file, so a direct call replaces its content. The file is opened
    // without text mode, which keeps the CR LF bytes exact on Windows. The flush pushes buffered
    // bytes out here, so that a failed write is noticed and logged rather than lost when the file
    // closes.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
    if (!written) {
        writeErrorLog(ErrorRecord::from(KavraError::fromSystem(KavraError::PathFileAccessError,
                                                               QStringLiteral("Path/File access error"),
                                                               QStringLiteral("writeDefaultSettingFile"))));
    }
}

QString readPesanLayanan()
{
    // The larger buffer matters: a message of 200 characters comes back whole, where the default
    // size of the other readers would keep 49.
    return PrivateProfile::getString(QStringLiteral("info"), QStringLiteral("pesan"), ReaderDefault,
                                     PesanLayananBufferSize, ProgramFolder::filePath(PesanLayananFileName))
        .trimmed();
}
