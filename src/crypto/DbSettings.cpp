/*
 * Loads the database login from the settings, deciphers it and tells the operator about the first
 * value that is empty.
 */
#include "crypto/DbSettings.h"

#include "core/AppMessages.h"
#include "crypto/FieldEncryption.h"
#include "core/Settings.h"

namespace {

// Stops at the first gap: with user and password both empty, just the user is named. An empty
// result means that all four are there.
QString missingValueNotice(const QString& server, const QString& user, const QString& password,
                           const QString& database)
{
    if (server.isEmpty())
        return QStringLiteral("cek file setting.ini server =?");
    if (user.isEmpty())
        return QStringLiteral("cek file setting.ini user=?");
    if (password.isEmpty())
        return QStringLiteral("cek file setting.ini pass=?");
    if (database.isEmpty())
        return QStringLiteral("cek file setting.ini db=?");
    return {};
}

} // namespace

void readDbSettings(QString& server, QString& user, QString& password, QString& database)
{
    // The results are taken by position, so this key order must match the assignments below. An
    // unusable installation key makes each text empty, and the notice then names the server.
    const QStringList values = decryptEachWithInstallationKey(
        readSettingValues(DbSettingsSection, {DbServerKey, DbUserKey, DbPasswordKey, DbNameKey}, DbSettingBufferSize));
    server = values.at(0);
    user = values.at(1);
    password = values.at(2);
    database = values.at(3);
    const QString notice = missingValueNotice(server, user, password, database);
    if (!notice.isEmpty())
        showMessage(notice);
}

DbSettings readDbSettings()
{
    DbSettings settings;
    readDbSettings(settings.server, settings.user, settings.password, settings.database);
    return settings;
}
