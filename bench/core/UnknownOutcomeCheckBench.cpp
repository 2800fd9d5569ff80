// The unknown-outcome check every sale and payment asks before it is sent (`earliestUnknownOutcome`)
// on the shop's log of 1,000,000 rows, 1,000 a day, a few of unknown outcome (ShopLog.h): for a
// top-up's destination and a bill's customer, each time another one that the log holds (nothing
// to settle: the common case). Its floor: the same statement stepped through SQLite's C API on a
// bare connection, every column read. Beside them, untimed against a floor: the same check on the
// same log without the index (a file that could not take it, as every file before it), and the
// first opening of such a file, which makes the index.

#include "BenchTiming.h"
#include "support/QtBenchMain.h"
#include "support/ShopLog.h"
#include "core/Provisioning.h"
#include "core/SharedDatabase.h"
#include "core/UnknownOutcomes.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(10, 0));

struct Road
{
    const char* name;
    OutcomeRoad road;
    QString (*key)(int);
};

const Road kRoads[] = {
    {"topup", OutcomeRoad::TopupFamily, bench::shopDestination},
    {"bill", OutcomeRoad::BillPanelPayment, bench::shopCustomer},
};

// A provisioned program folder on the shop's log.
struct Shop
{
    Shop()
    {
        environment.clock.set(kNow);
        ProvisionRun run;
        run.home = environment.folder();
        provisionDatabases(run);
        closeDatabaseFiles();
        bench::placeShopLog(path(), kNow.date());
    }
    QString path() const { return environment.filePath(QStringLiteral("DB/Kavradb.db")); }

    TestEnvironment environment;
};

Shop& shop()
{
    static Shop instance;
    return instance;
}

void BM_BareCheck(benchmark::State& state)
{
    const Road& road = kRoads[state.range(0)];
    const std::string path = shop().path().toStdString();
    int n = 0;
    bench::timedBare(state, path, road.name, [&](bench::KeptStatements& kept) {
        const UnknownOutcomeQuery query = unknownOutcomeQuery(road.road, road.key(n++), kNow);
        sqlite3_stmt* statement = kept.bound(query.sql.toStdString());
        for (int i = 0; i < query.values.size(); ++i) {
            const QByteArray text = query.values.at(i).toString().toUtf8();
            sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
        sqlite3_reset(statement);
    });
    state.SetLabel(road.name);
}

void BM_Check(benchmark::State& state)
{
    const Road& road = kRoads[state.range(0)];
    shop();
    int n = 0;
    bench::timed(state, road.name, false, [&] {
        benchmark::DoNotOptimize(earliestUnknownOutcome(road.road, road.key(n++)));
    });
    state.SetLabel(road.name);
}

// Another program writes the file while the program opens it: the index cannot be made and the
// check reads every row of its period, as it did before the index.
void BM_CheckWithoutTheIndex(benchmark::State& state)
{
    const Road& road = kRoads[state.range(0)];
    Shop& s = shop();
    closeDatabaseFiles();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other_program"));
        other.setDatabaseName(s.path());
        other.open();
        QSqlQuery(other).exec(QStringLiteral("DROP INDEX ") + unknownOutcomeIndexName());
        QSqlQuery(other).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE"));
        openKavraDb();
        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other_program"));
    int n = 0;
    bench::timed(state, std::string("without index ") + road.name, false, [&] {
        benchmark::DoNotOptimize(earliestUnknownOutcome(road.road, road.key(n++)));
    });
    state.SetLabel(road.name);
    closeDatabaseFiles(); // the next opening makes the index again
}

// The first opening of a shop's file made before the index: the index made over its 1,000,000
// rows, once.
void BM_FirstOpeningMakesTheIndex(benchmark::State& state)
{
    Shop& s = shop();
    for (auto _ : state) {
        state.PauseTiming();
        closeDatabaseFiles();
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other_program"));
            other.setDatabaseName(s.path());
            other.open();
            QSqlQuery(other).exec(QStringLiteral("DROP INDEX IF EXISTS ") + unknownOutcomeIndexName());
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other_program"));
        state.ResumeTiming();
        openKavraDb();
    }
}

} // namespace

BENCHMARK(BM_BareCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Check)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CheckWithoutTheIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(50)->MeasureProcessCPUTime();
BENCHMARK(BM_FirstOpeningMakesTheIndex)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    return runQtBenchmarks<QCoreApplication>(argc, argv);
}
