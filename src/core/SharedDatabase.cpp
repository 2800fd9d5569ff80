#include "core/SharedDatabase.h"

#include "core/DatabaseError.h"
#include "core/DatabaseFiles.h"
#include "platform/FileStamp.h"
#include "platform/ProgramFolder.h"
#include "core/SharedRecords.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlDriver>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

namespace {

const QString kConnectionName = QStringLiteral("kavra_shared");
const QString kSource = QStringLiteral("SharedDatabase");
constexpr int kBusyTimeoutMs = 1000;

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

sqlite3* handleOf(const QSqlDatabase& db);

sqlite3* sqliteHandle()
{
    requireOpenConnection();
    sqlite3* handle = handleOf(connection());
    if (!handle)
        throwDatabaseError(QStringLiteral("the connection is not an SQLite connection"), kSource);
    return handle;
}

// The test seam told of each busy wait (watchBusyWaits).
std::function<void()>& busyWaitWatcher()
{
    static std::function<void()> watcher;
    return watcher;
}

// Waits for a file another program holds as SQLite's own busy time-out waits (the same steps, up
// to kBusyTimeoutMs in all), telling the watcher once per wait.
int waitForBusyFile(void*, int count)
{
    static constexpr int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int totals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int steps = int(std::size(delays));
    if (count == 0 && busyWaitWatcher())
        busyWaitWatcher()();
    int delay = delays[std::min(count, steps - 1)];
    const int prior = count < steps ? totals[count] : totals[steps - 1] + delay * (count - (steps - 1));
    if (prior + delay > kBusyTimeoutMs) {
        delay = kBusyTimeoutMs - prior;
        if (delay <= 0)
            return 0;
    }
    sqlite3_sleep(delay);
    return 1;
}

void waitForBusyFiles(sqlite3* db)
{
    sqlite3_busy_handler(db, waitForBusyFile, nullptr);
}

// Write-ahead log with full synchronous mode: a commit is durable after one sync of the log, and no
// journal file is made and deleted per write. A file that cannot take the log (read-only, or held
// by another program's connection) goes on in its own journal mode. The schema is read so that a
// file that is not a database fails here and not at the first statement. False when the file
// cannot be read, its code in the handle.
bool prepareConnection(sqlite3* db)
{
    waitForBusyFiles(db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    return sqlite3_exec(db, "PRAGMA synchronous=FULL; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

// The tables and indexes later versions added to a delivered file (its "CREATE ... IF NOT EXISTS"
// statements), and the statement of each table among them by its name in lower case.
struct AddedSchema
{
    QByteArray statements;
    QHash<QString, QByteArray> tables;
};

AddedSchema addedSchemaOf(const QString& path)
{
    static QMutex guard;
    static QHash<QString, AddedSchema> byFile;
    const QString fileName = QFileInfo(path).fileName().toLower();
    const QMutexLocker locker(&guard);
    auto found = byFile.find(fileName);
    if (found == byFile.end()) {
        static const QRegularExpression createTable(QStringLiteral("^CREATE\\s+TABLE\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)"),
            QRegularExpression::CaseInsensitiveOption);
        const QStringList statements = addedSchemaStatements(fileName);
        AddedSchema added{statements.join(QStringLiteral(";\n")).toUtf8(), {}};
        for (const QString& statement : statements) {
            const QRegularExpressionMatch table = createTable.match(statement);
            if (table.hasMatch())
                added.tables.insert(table.captured(1).toLower(), statement.toUtf8());
        }
        found = byFile.insert(fileName, added);
    }
    return *found;
}

QString fileNameOf(sqlite3* db)
{
    const char* path = sqlite3_db_filename(db, "main");
    return QFileInfo(QString::fromUtf8(path ? path : "")).fileName();
}

// A later version's table the file lacks, by the name a failed statement gives.
bool isAddedTable(sqlite3* db, const QString& table)
{
    return addedSchemaOf(fileNameOf(db)).tables.contains(table.toLower());
}

enum class BusyFile { Skip, Wait };

// Makes what later versions add to the file. SQLITE_OK when the file has it all; else the code of
// what stopped it: the connection is kept all the same (a read-only file is read as before, an index
// missing gives the same rows, only slower). At an opening a file another program writes is not
// waited for (BusyFile::Skip), so that a routine that needs none of it goes on at once; each later
// opening tries again, and a statement that needs a table still missing tries once more, waiting
// for the file as every statement waits, and says why in the operator's words when it still cannot.
int addLaterSchema(sqlite3* db, BusyFile busy)
{
    const QByteArray statements = addedSchemaOf(fileNameOf(db)).statements;
    if (statements.isEmpty())
        return SQLITE_OK;
    if (busy == BusyFile::Skip)
        sqlite3_busy_handler(db, nullptr, nullptr);
    const int code = sqlite3_exec(db, statements.constData(), nullptr, nullptr, nullptr) & 0xff;
    waitForBusyFiles(db);
    return code;
}

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Statements are kept per connection once prepared, so that a routine run again (a sale, each
// customer of a run) does not parse its SQL again. A kept statement is reset and its values
// cleared before it is kept; a statement in use is taken out, so a query run inside another
// of the same text gets one of its own. Every kept statement of a connection is finalized before
// the connection closes.
struct KeptStatements
{
    quint64 opening = 0;
    QHash<QByteArray, sqlite3_stmt*> bySql;
};

constexpr int kKeptStatementsPerConnection = 64;

QHash<sqlite3*, KeptStatements>& keptStatements()
{
    static auto* kept = new QHash<sqlite3*, KeptStatements>;
    return *kept;
}

void finalizeAll(KeptStatements& kept)
{
    for (sqlite3_stmt* statement : std::as_const(kept.bySql))
        sqlite3_finalize(statement);
    kept.bySql.clear();
}

void keepStatementsOf(sqlite3* db)
{
    static quint64 openings = 0;
    keptStatements().insert(db, KeptStatements{++openings, {}});
}

void dropStatementsOf(sqlite3* db)
{
    const auto found = keptStatements().find(db);
    if (found == keptStatements().end())
        return;
    finalizeAll(*found);
    keptStatements().erase(found);
}

// One connection per database file, opened at the first routine that needs the file and kept while
// the program runs; the shared connection is the kept connection of the file last opened.
struct KeptConnection
{
    QSqlDatabase db;
    FileStamp identity;
    int laterSchema = SQLITE_OK; // what addLaterSchema last gave on it
};

QHash<QString, KeptConnection>& keptConnections()
{
    static auto* kept = new QHash<QString, KeptConnection>;
    return *kept;
}

KeptConnection* keptConnectionOf(sqlite3* db)
{
    for (KeptConnection& kept : keptConnections()) {
        if (kept.db.isOpen() && handleOf(kept.db) == db)
            return &kept;
    }
    return nullptr;
}

// The table a statement failed for as missing; empty when it failed for another reason.
QString missingTableOf(sqlite3* db)
{
    static const QLatin1StringView missingTable("no such table: ");
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    return message.startsWith(missingTable) ? message.mid(missingTable.size()) : QString();
}

// For a statement that needs a later version's table the file lacks: what later versions add is
// made, waiting for the file as every statement waits; the code of what stopped it. That table is
// made first: inside a transaction that holds no lock yet, a statement of an object there already
// would take only the read lock, and a read lock is never waited from into the write lock.
int addLaterSchemaForStatement(sqlite3* db, const QString& table)
{
    const QByteArray tableStatement = addedSchemaOf(fileNameOf(db)).tables.value(table.toLower());
    int code = sqlite3_exec(db, tableStatement.constData(), nullptr, nullptr, nullptr) & 0xff;
    if (code == SQLITE_OK)
        code = addLaterSchema(db, BusyFile::Wait);
    if (KeptConnection* kept = keptConnectionOf(db))
        kept->laterSchema = code;
    return code;
}

// Why a file cannot be changed, in the operator's words, and what to do about it.
struct UnchangeableFile
{
    QString reason;
    QString remedy;
};

UnchangeableFile unchangeableFile(const QString& fileName, int code)
{
    const QString file = QStringLiteral("file database ") + fileName;
    switch (code) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return {file + QStringLiteral(" hanya dapat dibaca"),
            QStringLiteral("minta teknisi mengizinkan program mengubah file itu, lalu jalankan program lagi")};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {file + QStringLiteral(" sedang ditulis program lain"),
            QStringLiteral("tunggu program itu selesai, lalu coba lagi")};
    case SQLITE_FULL:
        return {QStringLiteral("disk tempat ") + file + QStringLiteral(" penuh"),
            QStringLiteral("kosongkan tempat di disk itu, lalu coba lagi")};
    default:
        return {file + QStringLiteral(" tidak dapat diubah (") + QString::fromUtf8(sqlite3_errstr(code)) + QLatin1Char(')'),
            QStringLiteral("hubungi teknisi")};
    }
}

// What a failed statement is told with: the system's words, or where the file itself stops it (a
// read-only file), the operator's.
QString failureText(sqlite3* db)
{
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_READONLY) {
        const UnchangeableFile file = unchangeableFile(fileNameOf(db), code);
        return file.reason + QStringLiteral("; ") + file.remedy;
    }
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// A statement that needs a table a later version adds, which the file could not take (`code`).
QString addedTableMissingText(sqlite3* db, const QString& table, int code)
{
    const UnchangeableFile file = unchangeableFile(fileNameOf(db), code);
    return QStringLiteral("tabel ") + table + QStringLiteral(" yang dibutuhkan versi program ini belum dapat dibuat karena ")
        + file.reason + QStringLiteral("; ") + file.remedy;
}

// Why the file at `path` cannot be opened (`code`; SQLITE_NOTFOUND: there is none), in the
// operator's words and what to do about it.
QString unopenableFileText(const QString& path, int code)
{
    const QString fileName = QFileInfo(path).fileName();
    const QString file = QStringLiteral("file database ") + fileName;
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: {
        const UnchangeableFile busy = unchangeableFile(fileName, code);
        return busy.reason + QStringLiteral("; ") + busy.remedy;
    }
    case SQLITE_NOTFOUND:
        return file + QStringLiteral(" tidak ditemukan; minta teknisi memasang file itu, lalu coba lagi");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
        return file + QStringLiteral(" tidak dapat dibuka; minta teknisi memeriksa file itu, lalu coba lagi");
    default:
        return file + QStringLiteral(" tidak dapat dibuka (") + QString::fromUtf8(sqlite3_errstr(code))
            + QStringLiteral("); hubungi teknisi");
    }
}

// A file that cannot be opened is told with its path as the failure's source, for the technician.
[[noreturn]] void throwUnopenableFile(const QString& path, int code)
{
    throwDatabaseError(unopenableFileText(path, code & 0xff), QDir::toNativeSeparators(path));
}

// A transaction left open on a file that the routines leave is rolled back, as closing its
// connection did when every routine opened its file anew.
void rollBackOpenTransaction(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen())
        return;
    sqlite3* handle = handleOf(db);
    if (handle && sqlite3_get_autocommit(handle) == 0)
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Before a connection closes, its write-ahead log is written into the file and emptied. When the
// file was replaced or removed, SQLite leaves the log beside the path; emptied, it cannot lend
// the old file's pages to the file now there.
void closeKeptConnection(const QString& path)
{
    const auto found = keptConnections().find(path);
    if (found == keptConnections().end())
        return;
    const QString name = found->db.connectionName();
    if (found->db.isOpen()) {
        rollBackOpenTransaction(found->db);
        if (sqlite3* handle = handleOf(found->db)) {
            dropStatementsOf(handle);
            sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        }
        found->db.close();
    }
    keptConnections().erase(found);
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}

QSqlDatabase openNewConnection(const QString& path, int& laterSchema)
{
    static int opened = 0;
    const QString name = QStringLiteral("%1_%2").arg(kConnectionName).arg(++opened);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // mode=rw: SQLite never creates a file in place of a missing one.
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    try {
        if (!db.open())
            throwUnopenableFile(path, db.lastError().nativeErrorCode().toInt());
        sqlite3* handle = handleOf(db);
        if (!handle)
            throwDatabaseError(QStringLiteral("the connection is not an SQLite connection"), kSource);
        if (!prepareConnection(handle))
            throwUnopenableFile(path, sqlite3_errcode(handle));
        laterSchema = addLaterSchema(handle, BusyFile::Skip);
        keepStatementsOf(handle);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw;
    }
    return db;
}

} // namespace

// A statement prepared on the shared connection's SQLite handle, every value bound as text.
class PreparedStatement
{
public:
    PreparedStatement(const QString& sql, const QVariantList& values)
        : m_db(sqliteHandle())
        , m_sql(sql.toUtf8())
    {
        takeOrPrepare();
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& value = values.at(i);
            const int rc = value.isNull()
                ? sqlite3_bind_null(m_statement, i + 1)
                : bindText(i + 1, value.toString().toUtf8());
            if (rc != SQLITE_OK)
                fail();
        }
    }
    ~PreparedStatement() { giveBack(); }
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    sqlite3_stmt* statement() const { return m_statement; }
    // True while a row is current.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail();
        return rc == SQLITE_ROW;
    }
    int run()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail();
        return sqlite3_changes(m_db);
    }
    qint64 insertedRowId() const { return sqlite3_last_insert_rowid(m_db); }

private:
    void takeOrPrepare()
    {
        const auto kept = keptStatements().find(m_db);
        if (kept != keptStatements().end()) {
            m_opening = kept->opening;
            m_statement = kept->bySql.take(m_sql);
            if (m_statement)
                return;
        }
        if (prepared())
            return;
        QString description = failureText(m_db);
        const QString table = missingTableOf(m_db);
        if (!table.isEmpty() && isAddedTable(m_db, table)) {
            const int code = addLaterSchemaForStatement(m_db, table);
            if (code == SQLITE_OK && prepared())
                return;
            description = code == SQLITE_OK ? failureText(m_db) : addedTableMissingText(m_db, table, code);
        }
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        throwDatabaseError(description, kSource);
    }
    bool prepared()
    {
        return sqlite3_prepare_v3(m_db, m_sql.constData(), int(m_sql.size()), SQLITE_PREPARE_PERSISTENT, &m_statement,
                   nullptr)
            == SQLITE_OK;
    }
    // Kept again only on the connection it was prepared on, while that connection stays open.
    void giveBack()
    {
        if (!m_statement)
            return;
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        const auto kept = keptStatements().find(m_db);
        const bool keepable = kept != keptStatements().end() && kept->opening == m_opening && !kept->bySql.contains(m_sql);
        if (!keepable) {
            sqlite3_finalize(m_statement);
            return;
        }
        if (kept->bySql.size() >= kKeptStatementsPerConnection)
            finalizeAll(*kept);
        kept->bySql.insert(m_sql, m_statement);
    }
    int bindText(int index, const QByteArray& text)
    {
        return sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    [[noreturn]] void fail() { throwDatabaseError(failureText(m_db), kSource); }

    sqlite3* m_db = nullptr;
    QByteArray m_sql;
    quint64 m_opening = 0;
    sqlite3_stmt* m_statement = nullptr;
};

SharedDatabase& SharedDatabase::instance()
{
    static SharedDatabase* shared = [] {
        auto* made = new SharedDatabase;
        SharedRecords::madeWith([] { SharedDatabase::reset(); });
        return made;
    }();
    return *shared;
}

void SharedDatabase::reset()
{
    closeDatabaseFiles();
    SharedDatabase& s = instance();
    s.dbRecordset = ResultSet();
    faults() = FaultInjection();
    busyWaitWatcher() = {};
}

void closeSharedConnection()
{
    connection() = QSqlDatabase();
}

void closeDatabaseFiles()
{
    closeSharedConnection();
    const QStringList paths = keptConnections().keys();
    for (const QString& path : paths)
        closeKeptConnection(path);
}

void openSharedDatabase(const QString& relativePath)
{
    QSqlDatabase& shared = connection();
    rollBackOpenTransaction(shared);
    shared = QSqlDatabase();
    countOperation(QStringLiteral("open"));
    const FileNames::FoundFile file = ProgramFolder::findFile(relativePath);
    const QString& path = file.path;
    const std::optional<FileStamp>& identity = file.stamp;
    const auto kept = keptConnections().find(path);
    if (kept != keptConnections().end() && identity && kept->identity.sameFile(*identity) && kept->db.isOpen()) {
        if (kept->laterSchema != SQLITE_OK)
            kept->laterSchema = addLaterSchema(handleOf(kept->db), BusyFile::Skip);
        shared = kept->db;
        return;
    }
    closeKeptConnection(path);
    // Something that is no regular file (a folder) in the file's place cannot be opened.
    if (!identity)
        throwUnopenableFile(path, QFileInfo::exists(path) ? SQLITE_CANTOPEN : SQLITE_NOTFOUND);
    int laterSchema = SQLITE_OK;
    QSqlDatabase db = openNewConnection(path, laterSchema);
    keptConnections().insert(path, KeptConnection{db, *identity, laterSchema});
    shared = db;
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

QueryRows::QueryRows(const QString& sql, const QVariantList& values)
{
    countOperation(QStringLiteral("query"));
    m_prepared = std::make_unique<PreparedStatement>(sql, values);
}

QueryRows::~QueryRows() = default;

bool QueryRows::next()
{
    return m_prepared->step();
}

int QueryRows::columnIndex(QLatin1StringView name) const
{
    sqlite3_stmt* statement = m_prepared->statement();
    const int count = sqlite3_column_count(statement);
    for (int column = 0; column < count; ++column) {
        if (name.compare(QLatin1StringView(sqlite3_column_name(statement, column)), Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

QString QueryRows::text(int column) const
{
    if (column < 0)
        return QString();
    sqlite3_stmt* statement = m_prepared->statement();
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column)) : QString();
}

QUtf8StringView QueryRows::utf8(int column) const
{
    if (column < 0)
        return QUtf8StringView();
    sqlite3_stmt* statement = m_prepared->statement();
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return bytes ? QUtf8StringView(bytes, sqlite3_column_bytes(statement, column)) : QUtf8StringView();
}

qint64 QueryRows::integer(int column) const
{
    return column < 0 ? 0 : sqlite3_column_int64(m_prepared->statement(), column);
}

qint64 insertRow(const QString& sql, const QVariantList& values)
{
    countOperation(QStringLiteral("change"));
    PreparedStatement prepared(sql, values);
    prepared.run();
    return prepared.insertedRowId();
}

// Begin and commit run as kept statements of the connection, as every other statement does; the
// driver's own transaction calls prepare them anew each time.
void beginTransaction()
{
    countOperation(QStringLiteral("begin"));
    PreparedStatement(QStringLiteral("BEGIN"), {}).run();
}

void commitTransaction()
{
    countOperation(QStringLiteral("commit"));
    PreparedStatement(QStringLiteral("COMMIT"), {}).run();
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

void watchBusyWaits(std::function<void()> waited)
{
    busyWaitWatcher() = std::move(waited);
}

QVariantList textsBeginningWith(const QString& prefix)
{
    QString after = prefix;
    if (!after.isEmpty())
        after.back() = QChar(char16_t(after.back().unicode() + 1));
    return {prefix, after};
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
