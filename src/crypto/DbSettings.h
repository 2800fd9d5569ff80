#pragma once

#include <QString>

// Section db of Setting.ini: the retail point-of-sale database login that koneksi writes,
// each value enciphered with the installation key.
inline const QString DbSettingsSection = QStringLiteral("db");
inline const QString DbServerKey = QStringLiteral("server");
inline const QString DbUserKey = QStringLiteral("user");
inline const QString DbPasswordKey = QStringLiteral("pass");
inline const QString DbNameKey = QStringLiteral("db");

// The longest plain value (in ANSI bytes) whose cipher text fits the 149 characters the reader
// takes: 71 bytes give 144 hex digits, 72 give 160.
inline constexpr int DbSettingMaxPlainBytes = 71;

struct DbSettings
{
    QString server;
    QString user;
    QString password;
    QString database;
};

// Reads and deciphers the four values (not trimmed; each cut at 149 characters of hex text
// before deciphering). For the first one that is empty, in the order server, user, pass, db,
// shows "cek file setting.ini server =?" (user=?, pass=?, db=?) in a plain OK box.
void readDbSettings(QString& server, QString& user, QString& password, QString& database);
DbSettings readDbSettings();
