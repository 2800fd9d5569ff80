/*
 * Passes ini reads and writes on to PrivateProfile, with an empty default and a fixed buffer size
 * for reads.
 */
#include "shell/IniValues.h"

#include "platform/PrivateProfile.h"

namespace {
constexpr int iniBufferSize = 255;
}

QString readIniValue(const QString& section, const QString& key, const QString& filePath)
{
    return PrivateProfile::getString(section, key, QString(), iniBufferSize, filePath);
}

bool writeIniValue(const QString& section, const QString& key, const QString& value, const QString& filePath)
{
    return PrivateProfile::writeString(section, key, value, filePath);
}
