#pragma once

#include "core/ResultSet.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

// The one current connection to a local database file and the one current result set of the
// program. Every data routine first opens the file it needs (openKavraDb, openPaymentDb,
// openTerpaduDb), which makes that file's connection the current one; every query replaces
// dbRecordset. Each file's connection is opened once and kept while the program runs; a file that
// was replaced, removed or given other permissions since is opened anew (or fails) at the next
// routine.
struct SharedDatabase
{
    QSqlDatabase dbConnection;
    ResultSet dbRecordset;
    // The retail point-of-sale connection; opened, used and closed by the point-of-sale link only.
    QSqlDatabase posConnection;

    static SharedDatabase& instance();
    // Closes the connection and forgets the result set (test fixtures, the main window's unload).
    static void reset();
};

// The files, relative to the program folder.
inline constexpr const char* kKavraDbFile = "DB/Kavradb.db";
inline constexpr const char* kPaymentDbFile = "DB/KavraPayment.db";
inline constexpr const char* kTerpaduDbFile = "DB/KavraTerpadu.db";

// Makes the file's connection the shared one, opening it when it is not kept yet. A missing or
// unreadable file is a failure, told in the operator's words with the file's path as its source,
// and the shared connection is then closed until the next opener succeeds; no file is ever
// created. A transaction the previous routine left open is rolled back. Busy time-out 1000 ms;
// write-ahead log, synchronous FULL (one sync per commit). What a later version adds to a file's
// schema is made at its opening without waiting for a file another program writes, or, where the
// file could not take it then, at each later opening, and at the statement that needs a table of
// it, which waits for the file as every statement waits.
void openKavraDb();
void openPaymentDb();
void openTerpaduDb();
void openSharedDatabase(const QString& relativePath);
// Leaves no shared connection until an opener names a file again (the file's connection is kept).
void closeSharedConnection();
// Closes every kept connection, their logs written into their files (the program's end, tests).
void closeDatabaseFiles();

// Runs a query on the shared connection with every value bound by position and makes its whole
// result the shared result set.
ResultSet& openRecordset(const QString& sql, const QVariantList& values = {});
// Runs a change on the shared connection; returns the number of rows it changed.
int executeStatement(const QString& sql, const QVariantList& values = {});
// Runs an INSERT on the shared connection; returns the identity (rowid) of the row it wrote, by
// which later updates find that very row.
qint64 insertRow(const QString& sql, const QVariantList& values = {});

class PreparedStatement;

// The rows of one query on the shared connection, read one at a time and kept nowhere: for
// routines that turn each row into a value of their own. A failing step throws.
class QueryRows
{
public:
    explicit QueryRows(const QString& sql, const QVariantList& values = {});
    ~QueryRows();
    QueryRows(const QueryRows&) = delete;
    QueryRows& operator=(const QueryRows&) = delete;

    // Moves to the next row; false after the last.
    bool next();
    // The column of that name without regard to case; -1 when the query has none.
    int columnIndex(QLatin1StringView name) const;
    // The current row's value as text: a null text for NULL or for column -1.
    QString text(int column) const;
    // The same value as UTF-8 bytes, valid until the next row; empty for NULL or column -1.
    QUtf8StringView utf8(int column) const;
    qint64 integer(int column) const;

private:
    std::unique_ptr<PreparedStatement> m_prepared;
};

void beginTransaction();
void commitTransaction();
void rollbackTransaction();

// begin ... commit on the shared connection. A transaction that is not committed (a statement
// failed and the failure left the routine) is rolled back, so nothing of it is half-written.
class SharedTransaction
{
public:
    SharedTransaction();
    ~SharedTransaction();
    SharedTransaction(const SharedTransaction&) = delete;
    SharedTransaction& operator=(const SharedTransaction&) = delete;
    void commit();

private:
    bool m_finished = false;
};

// Test seam: the k-th database operation from now (open, query, change, begin, commit; counting
// from 1) fails as the database would. 0 switches it off.
void failDatabaseOperationAt(int k);
// Test seam: `waited` is called each time a statement on a kept connection begins to wait for a file
// another program holds (once per wait, however long it lasts); an empty function switches it off.
void watchBusyWaits(std::function<void()> waited);

// A LIKE pattern that matches the text exactly (its "%", "_" and "\" escaped), for values that come
// from a stored row or the gateway and name one record. Use with ESCAPE '\'.
QString exactLikeText(const QString& text);

// The bounds of the texts that begin with the prefix, for "column >= ? AND column < ?": the same rows
// as "column LIKE 'prefix%'" for a prefix without letters or wildcards (a day or month of the request
// time), but served by the column's index.
QVariantList textsBeginningWith(const QString& prefix);
