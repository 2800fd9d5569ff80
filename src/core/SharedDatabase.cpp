#include "SharedDatabase.h"

#include "DatabaseError.h"
#include "ProgramFolder.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {

const QString kConnectionName = QStringLiteral("kavra_shared");
const QString kSource = QStringLiteral("SharedDatabase");

struct FaultInjection
{
    int failAt = 0;
    int counted = 0;
};

FaultInjection& faults()
{
    static FaultInjection state;
    return state;
}

void countOperation(const QString& operation)
{
    FaultInjection& f = faults();
    if (f.failAt <= 0)
        return;
    if (++f.counted == f.failAt) {
        f.failAt = 0;
        throwDatabaseError(QStringLiteral("database is locked (%1)").arg(operation), kSource);
    }
}

QSqlDatabase& connection()
{
    return SharedDatabase::instance().dbConnection;
}

void requireOpenConnection()
{
    if (!connection().isValid() || !connection().isOpen())
        throwDatabaseError(QStringLiteral("Operation is not allowed when the object is closed."), kSource);
}

QSqlQuery preparedQuery(const QString& sql, const QVariantList& values)
{
    requireOpenConnection();
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwDatabaseError(query.lastError().text(), kSource);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throwDatabaseError(query.lastError().text(), kSource);
    return query;
}

// Reads the file's header, so that a file that is not a database fails here and not later.
void checkReadable(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        throwDatabaseError(query.lastError().text(), kSource);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        throwDatabaseError(query.lastError().text(), kSource);
}

} // namespace

SharedDatabase& SharedDatabase::instance()
{
    static SharedDatabase shared;
    return shared;
}

void SharedDatabase::reset()
{
    closeSharedConnection();
    SharedDatabase& s = instance();
    s.dbRecordset = ResultSet();
    s.listItem = nullptr;
    faults() = FaultInjection();
}

void closeSharedConnection()
{
    QSqlDatabase& db = connection();
    if (db.isValid()) {
        db.close();
        db = QSqlDatabase();
    }
    if (QSqlDatabase::contains(kConnectionName))
        QSqlDatabase::removeDatabase(kConnectionName);
}

void openSharedDatabase(const QString& relativePath)
{
    closeSharedConnection();
    countOperation(QStringLiteral("open"));
    const QString path = ProgramFolder::filePath(relativePath);
    QSqlDatabase& db = connection();
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
    if (!QFileInfo(path).isFile())
        throwDatabaseError(QStringLiteral("unable to open database file: %1").arg(path), kSource);
    // mode=rw: SQLite never creates a file in place of a missing one.
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000;QSQLITE_OPEN_URI"));
    if (!db.open())
        throwDatabaseError(db.lastError().text() + QStringLiteral(": ") + path, kSource);
    try {
        checkReadable(db);
    } catch (...) {
        db.close();
        throw;
    }
}

void openKavraDb()
{
    openSharedDatabase(QString::fromLatin1(kKavraDbFile));
}

void openPaymentDb()
{
    openSharedDatabase(QString::fromLatin1(kPaymentDbFile));
}

void openTerpaduDb()
{
    openSharedDatabase(QString::fromLatin1(kTerpaduDbFile));
}

ResultSet& openRecordset(const QString& sql, const QVariantList& values)
{
    countOperation(QStringLiteral("query"));
    QSqlQuery query = preparedQuery(sql, values);
    ResultSet& result = SharedDatabase::instance().dbRecordset;
    result = ResultSet::fetchAll(query);
    return result;
}

int executeStatement(const QString& sql, const QVariantList& values)
{
    countOperation(QStringLiteral("change"));
    QSqlQuery query = preparedQuery(sql, values);
    return query.numRowsAffected();
}

void beginTransaction()
{
    countOperation(QStringLiteral("begin"));
    requireOpenConnection();
    if (!connection().transaction())
        throwDatabaseError(connection().lastError().text(), kSource);
}

void commitTransaction()
{
    countOperation(QStringLiteral("commit"));
    requireOpenConnection();
    if (!connection().commit())
        throwDatabaseError(connection().lastError().text(), kSource);
}

void rollbackTransaction()
{
    QSqlDatabase& db = connection();
    if (db.isValid() && db.isOpen())
        db.rollback();
}

SharedTransaction::SharedTransaction()
{
    beginTransaction();
}

SharedTransaction::~SharedTransaction()
{
    if (!m_finished)
        rollbackTransaction();
}

void SharedTransaction::commit()
{
    commitTransaction();
    m_finished = true;
}

void failDatabaseOperationAt(int k)
{
    faults().failAt = k;
    faults().counted = 0;
}

QString exactLikeText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}
