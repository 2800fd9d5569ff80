// Settings (private-profile) and registry files as found on disk: read, and written back.
#include "FuzzInput.h"
#include "platform/PrivateProfile.h"
#include "platform/RegistryStore.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    // One folder serves the whole run, and each input overwrites the same Setting.ini in it.
    static QTemporaryDir folder;
    const QByteArray bytes = fuzzBytes(data, size);

    const RegistryData registry = RegistryData::parse(QString::fromUtf8(bytes));
    registry.value(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\id"), QStringLiteral("gen_id"));
    const QByteArray written = RegistryData::withValue(bytes, QStringLiteral("HKEY_LOCAL_MACHINE\\k"), QStringLiteral("v"),
                                                       RegistryValue::string(QStringLiteral("1")));
    // Whatever the bytes held before, a value written into them must read back as written;
    // anything but "1" here stops the run as a finding.
    if (RegistryData::parse(QString::fromUtf8(written)).value(QStringLiteral("HKEY_LOCAL_MACHINE\\k"), QStringLiteral("v"))->data
        != QLatin1String("1"))
        __builtin_trap();

    const QString path = folder.filePath(QStringLiteral("Setting.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    // The file has to be closed before the profile calls below open it by path, since QFile may
    // still hold written bytes in its buffer.
    file.write(bytes);
    file.close();
    PrivateProfile::getString(QStringLiteral("db"), QStringLiteral("server"), QStringLiteral("x"), 149, path);
    PrivateProfile::getString(QStringLiteral("struk"), QStringLiteral("default1"), QString(), 50, path);
    // The writes come after the reads, so the reads meet the input's own bytes; the delete then
    // works on a file that has already been rewritten once.
    PrivateProfile::writeString(QStringLiteral("db"), QStringLiteral("pass"), QStringLiteral("00FF"), path);
    PrivateProfile::deleteKey(QStringLiteral("struk"), QStringLiteral("printer2"), path);
    return 0;
}
