// The transaction list and totals on a log of 1,000,000 rows over two years, each measured as a
// ratio to the same SQL run through SQLite's C API in the same process, on a connection and
// statements kept as the program keeps its own.
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRA_BUILD_BENCH=ON
//   cmake --build build --target bench_transaction_log
//   build/bench/core/bench_transaction_log

#include "support/QtBenchMain.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "core/Provisioning.h"
#include "core/SharedDatabase.h"
#include "core/TransactionList.h"
#include "translog/TransactionTableModel.h"
#include "core/TransactionTotals.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

#include "BenchLog.h"
#include "BenchTiming.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

using bench::timed;

constexpr int kRows = 1000000;
constexpr int kDays = 730;

struct Setup
{
    QTemporaryDir home;
    std::string dbPath;
    // The main window's list: the model of typed rows in its view.
    TransactionTableModel rows{transactionListColumns()};
    QTreeView list;
    QDate from, to;
};

Setup* setup = nullptr;

// KAVRA_BENCH_LOG names a file that keeps the generated log between runs (profiling runs start
// quicker); without it the log is generated in every run.
void placeLog(const QString& dbPath)
{
    const QString kept = qEnvironmentVariable("KAVRA_BENCH_LOG");
    if (!kept.isEmpty() && QFile::exists(kept)) {
        QFile::remove(dbPath);
        if (!QFile::copy(kept, dbPath))
            std::abort();
        return;
    }
    bench::generateLog(dbPath.toStdString(), kRows, kDays, false);
    if (!kept.isEmpty())
        QFile::copy(dbPath, kept);
}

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
    placeLog(QString::fromStdString(setup->dbPath));
    setup->list.setModel(&setup->rows);
}

QString dayText(int daysBack)
{
    return Clock::currentDate().addDays(-daysBack).toString("yyyy-MM-dd");
}

void setRange(int daysBack)
{
    setup->from = Clock::currentDate().addDays(-daysBack);
    setup->to = Clock::currentDate();
}

// The same SQL the routines run, every column of every row read as text.
const std::string kDaySql = "SELECT *, rowid AS LogRowID FROM tblTransactionLog WHERE Tanggal_Transaksi BETWEEN ? AND ?";

// updateTotalTrx and typeTotals of "Semua Trx": the date and the two totals written in one
// committed transaction, then the totals row read.
void bareTotals(bench::KeptStatements& kept, const std::string& from, const std::string& to)
{
    const std::string type = "Semua Trx";
    const std::string successful = "FROM tblTransactionLog WHERE status = 'Sukses' AND Tanggal_Transaksi BETWEEN ? AND ?";
    kept.run("BEGIN");
    kept.run("UPDATE tblTotalTrx SET Tanggal = ? WHERE Type_Transaksi = ?", {from, type});
    kept.run("UPDATE tblTotalTrx SET Total_Transaksi = (SELECT count(*) " + successful + ") WHERE Type_Transaksi = ?",
             {from, to, type});
    kept.run("UPDATE tblTotalTrx SET Total_Amount = (SELECT sum(amount) " + successful + ") WHERE Type_Transaksi = ?",
             {from, to, type});
    kept.run("COMMIT");
    kept.readEveryColumn("SELECT * FROM tblTotalTrx WHERE Type_Transaksi = ?", {type});
}

void BM_TodayList_Bare(benchmark::State& state)
{
    const std::string today = dayText(0).toStdString();
    bench::timedBare(state, setup->dbPath, "today", [&](bench::KeptStatements& kept) { kept.readEveryColumn(kDaySql, {today, today + "%"}); });
}

void BM_TodayList(benchmark::State& state)
{
    timed(state, "today", false, [] {
        setup->rows.clear(); // as the window's list: emptied, then filled
        setup->rows.setRows(todayTransactionList({}));
    });
    state.counters["lines"] = setup->rows.rowCount();
}

void BM_Search31Days_Bare(benchmark::State& state)
{
    const std::string from = dayText(30).toStdString();
    const std::string to = dayText(0).toStdString() + "%";
    bench::timedBare(state, setup->dbPath, "search31", [&](bench::KeptStatements& kept) { kept.readEveryColumn(kDaySql, {from, to}); });
}

void BM_Search31Days(benchmark::State& state)
{
    setRange(30);
    timed(state, "search31", false, [] {
        setup->rows.clear();
        setup->rows.setRows(searchTransactionList({"Semua Trx", {}, {}, setup->from, setup->to}));
    });
    state.counters["lines"] = setup->rows.rowCount();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    setup->rows.clear();
}

void BM_Totals31Days_Bare(benchmark::State& state)
{
    const std::string from = dayText(30).toStdString();
    const std::string to = dayText(0).toStdString() + "%";
    bench::timedBare(state, setup->dbPath, "totals31", [&](bench::KeptStatements& kept) { bareTotals(kept, from, to); });
}

void BM_Totals31Days(benchmark::State& state)
{
    setRange(30);
    timed(state, "totals31", false, [] {
        const TransactionFilter filter{"Semua Trx", {}, {}, setup->from, setup->to};
        benchmark::DoNotOptimize(updateTotalTrx(filter));
        benchmark::DoNotOptimize(typeTotals(filter));
    });
}

} // namespace

// Peak memory is read right after the 31-day search, which runs before the other measured routines.
BENCHMARK(BM_Search31Days_Bare)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search31Days)->UseManualTime()->MeasureProcessCPUTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayList_Bare)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayList)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totals31Days_Bare)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totals31Days)->UseManualTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv, makeSetup, [] {
        SharedDatabase::reset();
        delete setup;
    });
}
