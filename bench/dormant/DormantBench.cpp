// The transaction report window on a log of 1,000,000 rows over one year (about 2,700 rows a day),
// each measured as a ratio to a bare floor run in the same process:
//  - the print's listing of one day (the query, ListView1 filled, the report's rows kept) against
//    the same statement (the day as a range of stored times, which the time index serves) stepped
//    through SQLite's C API with every column read, on a connection and a statement kept as the
//    program keeps its own;
//  - that day's export file (bytes built, written beside the target, synced and renamed) against
//    the same bytes written with stdio's buffered writes into a file beside the target, synced
//    and renamed.
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRA_BUILD_BENCH=ON
//   cmake --build build --target bench_dormant
//   build/bench/dormant/bench_dormant

#include "support/QtBenchMain.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "core/Provisioning.h"
#include "platform/RegistryStore.h"
#include "core/ResultSet.h"
#include "ScriptedDialogs.h"
#include "dormant/SettlementData.h"
#include "core/SharedDatabase.h"
#include "translog/TransactionExport.h"
#include "dormant/frmSettlement.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "BenchLog.h"
#include "BenchTiming.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using bench::timed;

constexpr int kRows = 1000000;
constexpr int kDays = 365;

struct Setup
{
    QTemporaryDir home;
    std::string dbPath;
    ScriptedDialogs dialogs;
    QDate day;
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
    setup->dialogs.install();
    setup->day = Clock::currentDate().addDays(-10);
}

// The print's statement for "Semua Trx" answered No (every status): the day's rows, every column
// read, through SQLite's C API.
void BM_PrintListing_Bare(benchmark::State& state)
{
    const std::string day = setup->day.toString("yyyy-MM-dd").toStdString();
    const std::string after = bench::afterTextsBeginningWith(day);
    int rows = 0;
    bench::timedBare(state, setup->dbPath, "listing", [&](bench::KeptStatements& kept) {
        rows = kept.readEveryColumn("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?",
                                    {day, after});
    });
    state.counters["rows"] = rows;
}

void BM_PrintListing(benchmark::State& state)
{
    frmSettlement window{SettlementHost()};
    window.cboTypeTrx->setEditText(QStringLiteral("Semua Trx"));
    window.DTPicker1->setDate(setup->day);
    int rows = 0;
    timed(state, "listing", false, [&] {
        setup->dialogs.answerNext(DialogAnswer::No);
        window.listSettlementTransactions();
        rows = window.ListView1->topLevelItemCount();
    });
    state.counters["rows"] = rows;
}

const ResultSet& dayRows()
{
    static const ResultSet rows = *settlementExportRows({QStringLiteral("Semua Trx"), {}, {}, setup->day, setup->day});
    return rows;
}

// The same file written cell by cell with stdio's buffered writes: the header, every value followed
// by three blanks, tabs between values, CR LF after each row; beside the target, synced, renamed.
void BM_DayExport_Bare(benchmark::State& state)
{
    const ResultSet& rows = dayRows();
    const int columns = int(rows.columnNames().size());
    std::vector<std::vector<std::string>> cells(size_t(rows.rowCount()));
    for (int row = 0; row < rows.rowCount(); ++row)
        for (int column = 0; column < columns; ++column)
            cells[size_t(row)].push_back(rows.cell(row, column).toLatin1().toStdString());
    const std::string path = setup->home.filePath("bare.xls").toStdString();
    timed(state, "export", true, [&] {
        bench::replaceFileDurably(path, [&](FILE* file) {
            std::fputs("logID\tTanggal Transaksi\tType Transaksi\tProduk\tAmount\tNo Tujuan\tVoucher SN\treferenceNo\t"
                       "ID Pelanggan\tStatus\tDeposit sebelum Trx\tDeposit setelah Trx\t\r\n", file);
            for (const auto& row : cells) {
                for (size_t c = 0; c < row.size(); ++c) {
                    if (c > 0)
                        std::fputc('\t', file);
                    std::fputs(row[c].c_str(), file);
                    std::fputs("   ", file);
                }
                std::fputs("\r\n", file);
            }
        });
    });
}

void BM_DayExport(benchmark::State& state)
{
    const ResultSet& rows = dayRows();
    const QString path = setup->home.filePath("export.xls");
    timed(state, "export", false, [&] { writeSettlementExport(path, exportFileBytes(rows), {}); });
    state.counters["rows"] = rows.rowCount();
}

} // namespace

BENCHMARK(BM_PrintListing_Bare)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintListing)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayExport_Bare)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayExport)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv, makeSetup, [] { SharedDatabase::reset(); });
}
