/*
 * Supplies the SQL text of the delivered databases from embedded resources, cuts such text into
 * statements and builds SQLite files from it. addedSchemaStatements and buildDatabaseFile both
 * depend on splitSqlStatements, so a change to the splitter affects existing and new files alike.
 * A build runs on a side file, which takes the target's place only after its transaction is
 * committed.
 */
#include "core/DatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// Resources of a static library are registered by hand, outside any namespace.
static void registerDatabaseSql()
{
    Q_INIT_RESOURCE(DatabaseSql);
}

namespace {

QString resourceText(const QString& path)
{
    QFile file(path);
    // An unreadable resource gives empty text, which buildDatabaseFile turns down with an error.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool runStatements(QSqlDatabase& db, const QString& sqlText, QString& error)
{
    // One transaction for the whole text: a failing statement undoes those before it.
    if (!db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    for (const QString& statement : splitSqlStatements(sqlText)) {
        if (!query.exec(statement)) {
            error = query.lastError().text() + QStringLiteral(" in: ") + statement.left(80);
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        error = db.lastError().text();
        return false;
    }
    return true;
}

} // namespace

QList<DeliveredDatabase> deliveredDatabases()
{
    // Must run before the ":/db/" paths are read, or the resources may not be found.
    registerDatabaseSql();
    return {{QStringLiteral("Kavradb.db"), resourceText(QStringLiteral(":/db/Kavradb.sql"))},
            {QStringLiteral("KavraPayment.db"), resourceText(QStringLiteral(":/db/KavraPayment.sql"))},
            {QStringLiteral("KavraTerpadu.db"), resourceText(QStringLiteral(":/db/KavraTerpadu.sql"))}};
}

QStringList splitSqlStatements(const QString& sqlText)
{
    QStringList statements;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < sqlText.size(); ++i) {
        const QChar c = sqlText.at(i);
        // Two dashes inside a quoted text are data, hence the inQuote test.
        if (!inQuote && c == QLatin1Char('-') && i + 1 < sqlText.size() && sqlText.at(i + 1) == QLatin1Char('-')) {
            while (i < sqlText.size() && sqlText.at(i) != QLatin1Char('\n'))
                ++i;
            // The inner loop stops on the line break and the for loop steps over it; appending one
            // keeps the words on either side of the comment apart.
            current.append(QLatin1Char('\n'));
            continue;
        }
        // A doubled quote flips the flag twice, so in 'it''s; ok' the semicolon still counts as
        // quoted.
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (!inQuote && c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements.append(current.trimmed());
            current.clear();
            continue;
        }
        current.append(c);
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

QStringList addedSchemaStatements(const QString& fileName)
{
    QStringList added;
    for (const DeliveredDatabase& database : deliveredDatabases()) {
        if (database.fileName.compare(fileName, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& statement : splitSqlStatements(database.sqlText)) {
            // Only the part before the first "(" is searched, so the phrase inside a column list
            // does not select a statement.
            if (statement.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)
                && statement.section(QLatin1Char('('), 0, 0).contains(QLatin1String("IF NOT EXISTS"), Qt::CaseInsensitive))
                added << statement;
        }
    }
    return added;
}

bool buildDatabaseFile(const QString& path, const QString& sqlText, QString& error)
{
    if (sqlText.trimmed().isEmpty()) {
        error = QStringLiteral("no SQL text for %1").arg(path);
        return false;
    }
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    const QString connectionName = QStringLiteral("kavra_build_%1").arg(QFileInfo(path).fileName());
    bool built = false;
    {
        // The inner block ends this handle's life before removeDatabase, which must not run while
        // a QSqlDatabase still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(partial);
        if (!db.open())
            error = db.lastError().text();
        else
            built = runStatements(db, sqlText, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!built) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not overwrite, so the old file has to go first; by now the new one is
    // complete.
    QFile::remove(path);
    // A write-ahead log left beside the old file belongs to it, never to the new one.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    if (!QFile::rename(partial, path)) {
        error = QStringLiteral("cannot move %1 into place").arg(path);
        QFile::remove(partial);
        return false;
    }
    return true;
}
