// The monthly recap and the export on a log of 1,000,000 rows over two years (about 42,000 rows a
// month, every postpaid payment with its detail row), each measured as a ratio to a bare baseline run in the same process:
//  - the monthly recap (queries, report layout, PDF file) against the same aggregate run through
//    SQLite's C API and the same strings drawn with QPainter into a PDF file;
//  - the export of a 31-day list against the same bytes written with a plain buffered file write.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRA_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_translog
//   build-bench/bench/translog/bench_translog

#include "support/QtBenchMain.h"
#include "Clock.h"
#include "PainterReportCanvas.h"
#include "ProgramFolder.h"
#include "Provisioning.h"
#include "RecapReportLayouts.h"
#include "RecapReports.h"
#include "ResultSet.h"
#include "SharedDatabase.h"
#include "TransactionExport.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "BenchLog.h"
#include "BenchTiming.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

using bench::check;
using bench::openBare;
using bench::timed;

// KAVRA_BENCH_ROWS sets the log's size (default 1,000,000); the days grow with it, so that a month
// holds the same rows in a small log as in a large one.
int logRows()
{
    const int rows = qEnvironmentVariableIntValue("KAVRA_BENCH_ROWS");
    return rows > 0 ? rows : 1000000;
}

int logDays()
{
    return qMax(62, int(qint64(logRows()) * 730 / 1000000));
}

struct Setup
{
    QTemporaryDir home;
    std::string dbPath;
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
    bench::generateLog(setup->dbPath, logRows(), logDays(), true);
    // The first opening of the generated file syncs what its generation left unwritten; the
    // program meets its files already on the disk.
    openKavraDb();
    closeSharedConnection();
}

QDate recapDay()
{
    return Clock::currentDate().addMonths(-1);
}

// The monthly recap's two queries through the C API, then every string of the report drawn with
// QPainter into a PDF file: what any program must do to print this recap.
void bareRecap(sqlite3* db, const QString& pdfPath)
{
    const std::string month = recapDay().toString("yyyy-MM").toStdString();
    const std::string nextMonth = recapDay().addMonths(1).toString("yyyy-MM").toStdString();
    const char* join = " FROM tblAddDataTrxPLN d JOIN tblTransactionLog l ON l.Tanggal_Transaksi = d.Tanggal_Transaksi"
                       " AND trim(l.LogID) = trim(d.LogID) WHERE l.Tanggal_Transaksi >= ?1 AND l.Tanggal_Transaksi < ?2"
                       " AND l.status = 'Sukses'";
    const std::string perDay = std::string("SELECT substr(d.Tanggal_Transaksi, 1, 10), count(d.admFee), sum(d.admFee) / 1600,"
                                           " sum(d.admFee), sum(d.Tagihan), sum(d.Total)") + join
        + " GROUP BY substr(d.Tanggal_Transaksi, 1, 10) ORDER BY 1";
    QStringList strings;
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, perDay.c_str(), -1, &statement, nullptr), db);
    sqlite3_bind_text(statement, 1, month.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, nextMonth.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < 6; ++c)
            strings << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
    sqlite3_finalize(statement);
    const std::string all = std::string("SELECT d.admFee, d.Tagihan, d.Total") + join;
    check(sqlite3_prepare_v2(db, all.c_str(), -1, &statement, nullptr), db);
    sqlite3_bind_text(statement, 1, month.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, nextMonth.c_str(), -1, SQLITE_TRANSIENT);
    double sums[3] = {};
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < 3; ++c)
            sums[c] += sqlite3_column_double(statement, c);
    sqlite3_finalize(statement);
    for (double sum : sums)
        strings << QString::number(sum, 'f', 0);

    QPdfWriter writer(pdfPath);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Arial"), 10));
    int y = 300;
    for (int i = 0; i < strings.size(); ++i) {
        painter.drawText(300 + (i % 6) * 1200, y, strings.at(i));
        if (i % 6 == 5)
            y += 200;
    }
}

void BM_MonthlyRecap_Bare(benchmark::State& state)
{
    sqlite3* db = openBare(setup->dbPath);
    const QString pdf = setup->home.filePath("bare.pdf");
    timed(state, "recap", true, [&] { bareRecap(db, pdf); });
    sqlite3_close(db);
}

void BM_MonthlyRecap(benchmark::State& state)
{
    const QString pdf = setup->home.filePath("recap.pdf");
    int days = 0;
    timed(state, "recap", false, [&] {
        const MonthlyRecap recap = monthlyRecap(RecapVariant::Postpaid, recapDay());
        const MonthlyRecapTexts texts = monthlyRecapTexts("POSTPAID", recapDay(), recap.totals, Clock::currentDate());
        exportReportToPdf(monthlyRecapReport(texts), monthlyRecapRows(recap), pdf);
        days = int(recap.days.size());
    });
    state.counters["days"] = days;
}

// The export's query through the C API and its bytes written with stdio's buffered writes.
void bareExport(sqlite3* db, const std::string& from, const std::string& to, const std::string& path)
{
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi BETWEEN ? AND ?", -1,
                             &statement, nullptr), db);
    sqlite3_bind_text(statement, 1, from.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, to.c_str(), -1, SQLITE_TRANSIENT);
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs("logID\tTanggal Transaksi\tType Transaksi\tProduk\tAmount\tNo Tujuan\tVoucher SN\treferenceNo\t"
               "ID Pelanggan\tStatus\tDeposit sebelum Trx\tDeposit setelah Trx\t\r\n", file);
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                std::fputc('\t', file);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            if (text)
                std::fputs(text, file);
            std::fputs("   ", file);
        }
        std::fputs("\r\n", file);
    }
    std::fclose(file);
    sqlite3_finalize(statement);
}

void BM_Export31Days_Bare(benchmark::State& state)
{
    sqlite3* db = openBare(setup->dbPath);
    const std::string from = Clock::currentDate().addDays(-30).toString("yyyy-MM-dd").toStdString();
    const std::string to = Clock::currentDate().toString("yyyy-MM-dd").toStdString() + "%";
    const std::string path = setup->home.filePath("bare.xls").toStdString();
    timed(state, "export31", true, [&] { bareExport(db, from, to, path); });
    sqlite3_close(db);
}

void BM_Export31Days(benchmark::State& state)
{
    const TransactionFilter filter{"Semua Trx", {}, {}, Clock::currentDate().addDays(-30), Clock::currentDate()};
    const QString path = setup->home.filePath("export.xls");
    int rows = 0;
    timed(state, "export31", false, [&] {
        const ResultSet* result = exportRows(filter);
        writeExportFile(path, exportFileBytes(*result));
        rows = result->rowCount();
    });
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_MonthlyRecap_Bare)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyRecap)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export31Days_Bare)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export31Days)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv, makeSetup, [] { SharedDatabase::reset(); });
}
