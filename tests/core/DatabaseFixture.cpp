/*
 * Gives each test a freshly provisioned program folder and the means to look into its databases.
 * SetUp creates the environment and then runs the provisioning in its folder; the path and SQL
 * helpers work only between that point and TearDown, which destroys the environment. Statements go
 * through withConnection, which opens the named file on a connection of its own, so a test can
 * prepare or check data without touching the connection of the code under test.
 */
#include "DatabaseFixture.h"

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "core/Provisioning.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

void DatabaseFixture::SetUp()
{
    // Called here and not in a constructor, where a derived fixture's override would not be
    // reached.
    env = makeEnvironment();
    QString output;
    // A fatal failure here makes googletest skip the test body, so no test runs on a half-made
    // folder.
    ASSERT_EQ(runProvision(coreProvisioning(), {QStringLiteral("--home"), env->folder(), QStringLiteral("--terminal-id"), QStringLiteral("T0001")},
                           output),
              0)
        << output.toStdString();

    // Read after the environment is made, because that is what fixes the clock.
    from = to = Clock::currentDate();
}

std::unique_ptr<TestEnvironment> DatabaseFixture::makeEnvironment()
{
    return std::make_unique<TestEnvironment>();
}

void DatabaseFixture::TearDown()
{
    env.reset();
}

QString DatabaseFixture::dbPath(const QString& fileName) const
{
    return env->filePath(QStringLiteral("DB/") + fileName);
}

namespace {

template <typename Use>
void withConnection(const QString& path, Use use)
{
    // The name is fixed, so calls must not be nested: an inner call would take over the outer
    // one's connection.
    const QString name = QStringLiteral("fixture_connection");
    {
        // The inner block ends the life of db before removeDatabase is called; Qt warns that the
        // connection is still in use if a copy is alive by then.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        use(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

void DatabaseFixture::exec(const QString& fileName, const QString& sql, const QVariantList& values)
{
    // A failed ASSERT leaves only this lambda, so the connection is still closed and removed
    // afterwards, and the calling test goes on, marked as failed.
    withConnection(dbPath(fileName), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    });
}

QString DatabaseFixture::scalar(const QString& fileName, const QString& sql, const QVariantList& values)
{
    // Stays empty when the query gives no row; a NULL reads as empty too. The ASSERT macros need a
    // function that returns nothing, which the lambda is and scalar is not.
    QString result;
    withConnection(dbPath(fileName), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.prepare(sql));
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        if (query.next())
            result = query.value(0).toString();
    });
    return result;
}

void DatabaseFixture::insertLog(const LogRow& row)
{
    // The statement names no columns, so the values must follow the table's column order. The last
    // one equals the terminal id that SetUp provisions.
    exec(QStringLiteral("Kavradb.db"),
         QStringLiteral("INSERT INTO tblTransactionLog VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
         {row.logId, row.time, row.type, row.product, row.amount, row.destination, QStringLiteral("none"),
          row.voucherSn, row.referenceNo, row.customerId, row.status, row.depositBefore, row.depositAfter,
          QStringLiteral("STAFF1"), QStringLiteral("T0001")});
}

void DatabaseFixture::setPickers(const QString& fromDay, const QString& toDay)
{
    from = QDate::fromString(fromDay, QStringLiteral("yyyy-MM-dd"));
    to = QDate::fromString(toDay, QStringLiteral("yyyy-MM-dd"));
}

TransactionFilter DatabaseFixture::filter(const QString& type, const QString& product, const QString& detail) const
{
    return {type, product, detail, from, to};
}

QStringList DatabaseFixture::logIds(const ResultSet& rows)
{
    return rows.columnTexts(QStringLiteral("LogID"));
}
