// The legacy reprint window's "OK" on one day of a log of 1,000,000 rows over two years (about
// 1,370 rows a day), measured as a ratio to the same statement run through SQLite's C API in the
// same process, every column read as text, on a connection and a statement kept as the program
// keeps its own.
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRA_BUILD_BENCH=ON
//   cmake --build build --target bench_legacy
//   build/bench/legacy/bench_legacy

#include "support/QtBenchMain.h"
#include "platform/Clock.h"
#include "legacy/LegacyTransactionList.h"
#include "platform/ProgramFolder.h"
#include "core/Provisioning.h"
#include "core/SharedDatabase.h"
#include "legacy/frmStrukKavraClient.h"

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
    if (runProvision(coreProvisioning(), {"--home", setup->home.path(), "--registry", setup->home.filePath("registry")}, output) != 0) {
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

// The statement the window runs, through the C API.
void BM_LegacyDayList_Bare(benchmark::State& state)
{
    const LegacyListQuery query = legacyListQuery(LegacyListStatement::AllSuccessful, todayFilter(), {});
    const std::string sql = query.sql.toStdString();
    const std::string day = query.values.at(0).toString().toStdString();
    const std::string nextDay = query.values.at(1).toString().toStdString();
    int rows = 0;
    bench::timedBare(state, setup->dbPath, "day",
                     [&](bench::KeptStatements& kept) { rows = kept.readEveryColumn(sql, {day, nextDay}); });
    state.counters["rows"] = rows;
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

BENCHMARK(BM_LegacyDayList_Bare)->UseManualTime()->MeasureProcessCPUTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegacyDayList)->UseManualTime()->MeasureProcessCPUTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegacyDayList_Shown)->UseManualTime()->MeasureProcessCPUTime()->Iterations(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv, makeSetup, [] {
        setup->window.reset();
        SharedDatabase::reset();
    });
}
