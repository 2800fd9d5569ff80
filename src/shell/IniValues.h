#pragma once

#include <QString>

// The ini helpers of module mMain that the database-connection settings window uses.

// One value of an ini file (at most 254 characters); "" when the key or the file is missing.
QString readIniValue(const QString& section, const QString& key, const QString& filePath);
// Writes one value, creating the file and section when missing. false when it could not be
// written (read-only folder, full disk).
bool writeIniValue(const QString& section, const QString& key, const QString& value, const QString& filePath);
