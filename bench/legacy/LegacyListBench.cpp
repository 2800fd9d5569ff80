// The legacy reprint window's "OK" on one day of a log of 1,000,000 rows over two years (about
// 1,370 rows a day), measured as a ratio to the same statement run through SQLite's C API in the
// same process, every column read as text.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRA_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_legacy
//   build-bench/bench/legacy/bench_legacy

#include "support/QtBenchMain.h"
#include "Clock.h"
#include "LegacyTransactionList.h"
#include "ProgramFolder.h"
#include "Provisioning.h"
#include "SharedDatabase.h"
#include "frmStrukKavraClient.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QPixmap>
#include <QTreeView>

#include "BenchLog.h"
#include "BenchTiming.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using bench::check;
using bench::openBare;
using bench::timed;

constexpr int kRows = 1000000;
constexpr int kDays = 730;

struct Setup
{
    QTemporaryDir home;
    std::string dbPath;
    std::unique_ptr<frmStrukKavraClient> window;
};

Setup* setup = nullptr;

void makeSetup()
{
    setup = new Setup;
    QString output;
    if (runProvision({"--home", setup->home.path(), "--registry", setup->home.filePath("registry")}, output) != 0) {
        std::fprintf(stderr, "%s", output.toUtf8().constData());
        std::abort();
    }
    ProgramFolder::setPath(setup->home.path());
    setup->dbPath = setup->home.filePath("DB/Kavradb.db").toStdString();
    bench::generateLog(setup->dbPath, kRows, kDays, false);
    setup->window = std::make_unique<frmStrukKavraClient>();
    setup->window->cboTypeTransaksi->setEditText(QStringLiteral("Semua Trx"));
    // The first opening of the generated file syncs what its generation left unwritten; the
    // program meets its files already on the disk.
    setup->window->listTransactions();
}

LegacyListFilter todayFilter()
{
    return {QStringLiteral("Semua Trx"), {}, {}, Clock::currentDate()};
}

// The statement through the C API, every column of every row read as text; on a connection kept
// open (the baseline) or, for comparison, on a new connection each time as the program opens one.
int bareDayList(sqlite3* db, const std::string& sql, const std::string& day, const std::string& nextDay)
{
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db);
    sqlite3_bind_text(statement, 1, day.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, nextDay.c_str(), -1, SQLITE_TRANSIENT);
    int rows = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

struct BareQuery
{
    std::string sql;
    std::string day;
    std::string nextDay;
};

BareQuery bareQuery()
{
    const LegacyListQuery query = legacyListQuery(LegacyListStatement::AllSuccessful, todayFilter(), {});
    return {query.sql.toStdString(), query.values.at(0).toString().toStdString(),
            query.values.at(1).toString().toStdString()};
}

void BM_LegacyDayList_Bare(benchmark::State& state)
{
    const BareQuery query = bareQuery();
    sqlite3* db = openBare(setup->dbPath);
    int rows = 0;
    timed(state, "day", true, [&] { rows = bareDayList(db, query.sql, query.day, query.nextDay); });
    state.counters["rows"] = rows;
    sqlite3_close(db);
}

void BM_LegacyDayList_BareNewConnection(benchmark::State& state)
{
    const BareQuery query = bareQuery();
    timed(state, "day", false, [&] {
        sqlite3* db = openBare(setup->dbPath);
        bareDayList(db, query.sql, query.day, query.nextDay);
        sqlite3_close(db);
    });
}

// "OK" as the operator presses it: the product code resolved, the day's statement run, ListView1 filled.
void BM_LegacyDayList(benchmark::State& state)
{
    timed(state, "day", false, [] { setup->window->listTransactions(); });
    state.counters["lines"] = setup->window->ListView1->model()->rowCount();
}

// The same "OK" on the window as the operator sees it: the list laid out (its columns sized to their
// contents) and the lines in sight painted.
void BM_LegacyDayList_Shown(benchmark::State& state)
{
    setup->window->show();
    QCoreApplication::processEvents();
    timed(state, "day", false, [] {
        setup->window->listTransactions();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(setup->window->ListView1->grab());
    });
    setup->window->hide();
}

} // namespace

BENCHMARK(BM_LegacyDayList_Bare)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegacyDayList_BareNewConnection)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegacyDayList)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegacyDayList_Shown)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv, makeSetup, [] {
        setup->window.reset();
        SharedDatabase::reset();
    });
}
