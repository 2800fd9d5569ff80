#include "SharedDatabase.h"

#include "DatabaseError.h"
#include "ProgramFolder.h"
#include "SharedRecords.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlDriver>
#include <QUrl>

#include <sqlite3.h>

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

sqlite3* sqliteHandle()
{
    requireOpenConnection();
    const QVariant handle = connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throwDatabaseError(QStringLiteral("the connection is not an SQLite connection"), kSource);
    return *static_cast<sqlite3* const*>(handle.constData());
}

// A statement prepared on the shared connection's SQLite handle, every value bound as text.
class PreparedStatement
{
public:
    PreparedStatement(const QString& sql, const QVariantList& values)
        : m_db(sqliteHandle())
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
            fail();
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& value = values.at(i);
            const int rc = value.isNull()
                ? sqlite3_bind_null(m_statement, i + 1)
                : bindText(i + 1, value.toString().toUtf8());
            if (rc != SQLITE_OK)
                fail();
        }
    }
    ~PreparedStatement() { sqlite3_finalize(m_statement); }
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    sqlite3_stmt* statement() const { return m_statement; }
    int run()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail();
        return sqlite3_changes(m_db);
    }
    qint64 insertedRowId() const { return sqlite3_last_insert_rowid(m_db); }

private:
    int bindText(int index, const QByteArray& text)
    {
        return sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    [[noreturn]] void fail() { throwDatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)), kSource); }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

// Sets synchronous NORMAL and reads the schema, so that a file that is not a database fails here
// and not at the first statement.
void prepareConnection()
{
    sqlite3* db = sqliteHandle();
    char* message = nullptr;
    if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL; SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message)
        != SQLITE_OK) {
        const QString description = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        throwDatabaseError(description, kSource);
    }
}

} // namespace

SharedDatabase& SharedDatabase::instance()
{
    static SharedDatabase* shared = [] {
        auto* made = new SharedDatabase;
        SharedRecords::registerReset([] { SharedDatabase::reset(); });
        return made;
    }();
    return *shared;
}

void SharedDatabase::reset()
{
    closeSharedConnection();
    SharedDatabase& s = instance();
    s.dbRecordset = ResultSet();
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
        prepareConnection();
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
    PreparedStatement prepared(sql, values);
    ResultSet fetched = ResultSet::fetchAll(prepared.statement());
    ResultSet& result = SharedDatabase::instance().dbRecordset;
    result = std::move(fetched);
    return result;
}

int executeStatement(const QString& sql, const QVariantList& values)
{
    countOperation(QStringLiteral("change"));
    PreparedStatement prepared(sql, values);
    return prepared.run();
}

qint64 insertRow(const QString& sql, const QVariantList& values)
{
    countOperation(QStringLiteral("change"));
    PreparedStatement prepared(sql, values);
    prepared.run();
    return prepared.insertedRowId();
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
