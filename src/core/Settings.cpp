#include "Settings.h"

#include "AppMessages.h"
#include "ErrorLog.h"
#include "KavraError.h"
#include "OutletProfile.h"
#include "PrivateProfile.h"
#include "ProgramFolder.h"
#include "TextNumbers.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Every reader asks with the default " ", which the service reduces to "".
const QString ReaderDefault = QStringLiteral(" ");

// A value that is no Boolean is told with its key and value, so the operator knows what to mend.
bool readSwitch(const QString& key)
{
    const QString text = readSettingValue(QStringLiteral("struk"), key).trimmed();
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

} // namespace

QString settingFilePath()
{
    return ProgramFolder::filePath(SettingFileName);
}

QString readSettingValue(const QString& section, const QString& key, int bufferSize)
{
    return PrivateProfile::getString(section, key, ReaderDefault, bufferSize, settingFilePath());
}

bool writeSettingValue(const QString& section, const QString& key, const QString& value)
{
    return PrivateProfile::writeString(section, key, value, settingFilePath());
}

QString readInquiryTimeout()
{
    const QString timeout = readSettingValue(QStringLiteral("inquiry"), QStringLiteral("timeout")).trimmed();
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
    OutletProfile::instance().outletName = outletName;
    OutletProfile::instance().outletAddress = outletAddress;
    if (outletName.isEmpty())
        showMessage(QStringLiteral("cek file setting.ini nama =?"));
    else if (outletAddress.isEmpty())
        showMessage(QStringLiteral("cek file setting.ini alamat=?"));
}

void readStrukSettings(StrukOptions& options)
{
    options.default1 = readSwitch(QStringLiteral("default1"));
    options.default2 = readSwitch(QStringLiteral("default2"));
    options.mendatar = readSwitch(QStringLiteral("mendatar"));
    options.menurun = readSwitch(QStringLiteral("menurun"));
    options.printer1 = readSwitch(QStringLiteral("printer1"));
    options.printer2 = readSwitch(QStringLiteral("printer2"));
    options.printer3 = readSwitch(QStringLiteral("printer3"));
}

StrukOptions readStrukSettings()
{
    StrukOptions options;
    readStrukSettings(options);
    return options;
}

void readProxySettings(QString& proxyName, QString& proxyBypass)
{
    proxyName = readSettingValue(QStringLiteral("proxy"), QStringLiteral("name")).trimmed();
    proxyBypass = readSettingValue(QStringLiteral("proxy"), QStringLiteral("bypass")).trimmed();
}

QByteArray defaultSettingFileBytes()
{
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
    if (!QFileInfo::exists(settingFilePath()))
        writeDefaultSettingFile();
}

void writeDefaultSettingFile()
{
    QFile file(ProgramFolder::filePath(QStringLiteral("setting.ini")));
    const QByteArray bytes = defaultSettingFileBytes();
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
    if (!written) {
        writeErrorLog(ErrorRecord::from(KavraError::fromSystem(KavraError::PathFileAccessError,
                                                               QStringLiteral("Path/File access error"),
                                                               QStringLiteral("writeDefaultSettingFile"))));
    }
}

QString readPesanLayanan()
{
    return PrivateProfile::getString(QStringLiteral("info"), QStringLiteral("pesan"), ReaderDefault,
                                     PesanLayananBufferSize, ProgramFolder::filePath(PesanLayananFileName))
        .trimmed();
}
