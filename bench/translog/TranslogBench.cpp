// The monthly recap and the export on a log of 1,000,000 rows over two years (about 42,000 rows a
// month, every postpaid payment with its detail row), each measured as a ratio to a bare floor run
// in the same process, on a connection and statements kept as the program keeps its own:
//  - the monthly recap (queries, report layout, PDF file) against the same two statements run
//    through SQLite's C API and the same strings drawn with QPainter into a PDF file written beside
//    the target, synced and renamed, as the program writes its PDF files;
//  - the export of a 31-day list against the same statement and the same bytes written with
//    stdio's buffered writes into a file beside the target, synced and renamed.
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRA_BUILD_BENCH=ON
//   cmake --build build --target bench_translog
//   build/bench/translog/bench_translog

#include "support/QtBenchMain.h"
#include "platform/Clock.h"
#include "platform/PainterReportCanvas.h"
#include "platform/ProgramFolder.h"
#include "core/Provisioning.h"
#include "translog/RecapReportLayouts.h"
#include "translog/RecapReports.h"
#include "core/ResultSet.h"
#include "core/SharedDatabase.h"
#include "translog/TransactionExport.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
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
    if (runProvision(coreProvisioning(), {"--home", setup->home.path(), "--registry", setup->home.filePath("registry")}, output) != 0) {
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

// The monthly recap's two statements through the C API, then every string of the report drawn
// with QPainter into a PDF file: what any program must do to print this recap.
void bareRecap(bench::KeptStatements& kept, const QString& pdfPath)
{
    const std::string month = recapDay().toString("yyyy-MM").toStdString();
    const std::string nextMonth = bench::afterTextsBeginningWith(month);
    const std::string join = " FROM tblAddDataTrxPLN d JOIN tblTransactionLog l ON l.Tanggal_Transaksi = d.Tanggal_Transaksi"
                             " AND trim(l.LogID) = trim(d.LogID) WHERE l.Tanggal_Transaksi >= ? AND l.Tanggal_Transaksi < ?"
                             " AND l.status = 'Sukses'";
    QStringList strings;
    sqlite3_stmt* statement = kept.bound("SELECT substr(d.Tanggal_Transaksi, 1, 10) AS date, count(d.admFee) AS totalTrx,"
                                         " sum(d.admFee) / 1600.0 AS totalLbr, sum(d.admFee) AS totalFee,"
                                         " sum(d.Tagihan) AS jumTagihan, sum(d.Total) AS totalBayar" + join
                                             + " GROUP BY substr(d.Tanggal_Transaksi, 1, 10) ORDER BY 1",
                                         {month, nextMonth});
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < 6; ++c)
            strings << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
    sqlite3_reset(statement);
    statement = kept.bound("SELECT d.admFee AS fee, d.Tagihan AS bill, d.Total AS paid" + join, {month, nextMonth});
    double sums[3] = {};
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < 3; ++c)
            sums[c] += sqlite3_column_double(statement, c);
    sqlite3_reset(statement);
    for (double sum : sums)
        strings << QString::number(sum, 'f', 0);

    QSaveFile file(pdfPath);
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Arial"), 10));
        int y = 300;
        for (int i = 0; i < strings.size(); ++i) {
            painter.drawText(300 + (i % 6) * 1200, y, strings.at(i));
            if (i % 6 == 5)
                y += 200;
        }
    }
    if (!file.commit())
        std::abort();
}

void BM_MonthlyRecap_Bare(benchmark::State& state)
{
    const QString pdf = setup->home.filePath("bare.pdf");
    bench::timedBare(state, setup->dbPath, "recap", [&](bench::KeptStatements& kept) { bareRecap(kept, pdf); });
}

void BM_MonthlyRecap(benchmark::State& state)
{
    const QString pdf = setup->home.filePath("recap.pdf");
    int days = 0;
    timed(state, "recap", false, [&] {
        const MonthlyRecap recap = monthlyRecap(RecapVariant::Postpaid, recapDay());
        const MonthlyRecapTexts texts = monthlyRecapTexts("POSTPAID", recapDay(), recap.totals, Clock::currentDate());
        exportReportToPdf(monthlyRecapReport(texts), monthlyRecapRows(recap), pdf, {});
        days = int(recap.days.size());
    });
    state.counters["days"] = days;
}

// The export's statement through the C API and its bytes written with stdio's buffered writes:
// the header, every value followed by three blanks, tabs between values, CR LF after each row.
void bareExport(bench::KeptStatements& kept, const std::string& from, const std::string& to, const std::string& path)
{
    sqlite3_stmt* statement =
        kept.bound("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi BETWEEN ? AND ?", {from, to});
    bench::replaceFileDurably(path, [&](FILE* file) {
        std::fputs("logID\tTanggal Transaksi\tType Transaksi\tProduk\tAmount\tNo Tujuan\tNo Struk\tVoucher SN\t"
                   "referenceNo\tID Pelanggan\tStatus\tDeposit sebelum Trx\tDeposit setelah Trx\tStaff ID\t"
                   "Terminal ID\r\n", file);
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
    });
    sqlite3_reset(statement);
}

void BM_Export31Days_Bare(benchmark::State& state)
{
    const std::string from = Clock::currentDate().addDays(-30).toString("yyyy-MM-dd").toStdString();
    const std::string to = Clock::currentDate().toString("yyyy-MM-dd").toStdString() + "%";
    const std::string path = setup->home.filePath("bare.xls").toStdString();
    bench::timedBare(state, setup->dbPath, "export31", [&](bench::KeptStatements& kept) { bareExport(kept, from, to, path); });
}

void BM_Export31Days(benchmark::State& state)
{
    const TransactionFilter filter{"Semua Trx", {}, {}, Clock::currentDate().addDays(-30), Clock::currentDate()};
    const QString path = setup->home.filePath("export.xls");
    int rows = 0;
    timed(state, "export31", false, [&] {
        const ResultSet* result = exportRows(filter);
        writeExportFile(path, exportFileBytes(*result), {});
        rows = result->rowCount();
    });
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_MonthlyRecap_Bare)->UseManualTime()->MeasureProcessCPUTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyRecap)->UseManualTime()->MeasureProcessCPUTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export31Days_Bare)->UseManualTime()->MeasureProcessCPUTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export31Days)->UseManualTime()->MeasureProcessCPUTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv, makeSetup, [] { SharedDatabase::reset(); });
}
