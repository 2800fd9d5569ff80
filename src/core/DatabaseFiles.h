#pragma once

#include <QString>
#include <QStringList>

// The delivered database files, built from the SQL text kept under db/.
struct DeliveredDatabase
{
    QString fileName;  // in DB/ of the program folder
    QString sqlText;   // schema and delivered rows
};

QList<DeliveredDatabase> deliveredDatabases();
// The statements of an SQL text, split at the ";" that ends each one (quotes and comments kept
// apart).
QStringList splitSqlStatements(const QString& sqlText);
// The statements of the delivered database `fileName` that later versions added to its schema
// (written "CREATE ... IF NOT EXISTS" in its SQL text): an existing file gets them when opened.
QStringList addedSchemaStatements(const QString& fileName);
// Builds a database file from SQL text: written to a temporary file beside it and moved into
// place when complete, replacing a file of that name. False with an error text on failure.
bool buildDatabaseFile(const QString& path, const QString& sqlText, QString& error);
