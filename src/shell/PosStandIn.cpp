#include "shell/PosStandIn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Cuts the script at every semicolon, so the schema must not hold one inside a literal or a
// comment. "-- staff\nCREATE TABLE a(x);\n" gives two pieces: the first runs without its comment
// line, the second is blank and skipped. The first failing statement ends the run.
QString runStatements(QSqlDatabase& database, const QString& script)
{
    for (const QString& statement : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString& line : statement.split(QLatin1Char('\n')))
            if (!line.trimmed().startsWith(QLatin1String("--")))
                lines << line;
        const QString text = lines.join(QLatin1Char('\n')).trimmed();
        if (text.isEmpty())
            continue;
        QSqlQuery query(database);
        if (!query.exec(text))
            return query.lastError().text();
    }
    return QString();
}

QString insertRow(QSqlDatabase& database, const QString& statement, const QVariantList& values)
{
    QSqlQuery query(database);
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec() ? QString() : query.lastError().text();
}

// An empty schema text passes runStatements as a success; it shows up as the failure of the staff
// insert, whose table is then absent.
QString fillStandIn(QSqlDatabase& database, const PosStandInSetup& setup)
{
    QString failure = runStatements(database, posStandInSchema());
    if (failure.isEmpty())
        failure = insertRow(database,
                            QStringLiteral("INSERT INTO \"Palindra Sukma Jaya, PT$Staff\" (\"ID\", \"Name\", \"Password2\") "
                                           "VALUES (?, ?, ?)"),
                            {setup.staffId, setup.staffName, setup.staffPin});
    if (failure.isEmpty())
        failure = insertRow(database,
                            QStringLiteral("INSERT INTO \"Palindra Sukma Jaya, PT$POS Terminal\" "
                                           "(\"No_\", \"Store No_\", \"Kavra Terminal\") VALUES (?, ?, ?)"),
                            {setup.posTerminalNo, setup.storeNo, setup.terminalId});
    return failure;
}

} // namespace

QString posStandInSchema()
{
    // Registers the resources by hand, which Qt needs when they are linked from a static library.
    // The macro must stay outside any namespace.
    Q_INIT_RESOURCE(shell);
    QFile file(QStringLiteral(":/shell/PosStandIn.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString createPosStandIn(const PosStandInSetup& setup, bool replace)
{
    // A kept file counts as success and is not opened, so the values in setup are not applied to
    // it.
    if (QFileInfo::exists(setup.file)) {
        if (!replace)
            return QString();
        if (!QFile::remove(setup.file))
            return QStringLiteral("cannot replace %1").arg(setup.file);
    }
    QDir().mkpath(QFileInfo(setup.file).absolutePath());
    const QString connectionName = QStringLiteral("pos-stand-in-") + QUuid::createUuid().toString(QUuid::Id128);
    QString failure;
    {
        // The inner block destroys the handle before removeDatabase, which otherwise warns that
        // the connection is still in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(setup.file);
        if (!database.open()) {
            failure = database.lastError().text();
        } else {
            database.transaction();
            failure = fillStandIn(database, setup);
            if (failure.isEmpty())
                database.commit();
            else
                database.rollback();
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!failure.isEmpty())
        QFile::remove(setup.file);
    return failure;
}
