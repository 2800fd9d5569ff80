// The transaction report window on a log of 1,000,000 rows over one year (about 2,700 rows a day),
// each measured as a ratio to a bare floor run in the same process:
//  - the print's listing of one day (the query, ListView1 filled, the report's rows kept) against
//    two floors: the same statement (the day as a range of stored times, which the time index
//    serves) stepped through SQLite's C API with every column read, on a connection and a statement
//    kept as the program keeps its own ("ratio", "ratio_cpu"); and the listing's own work done in
//    bare Qt: the same statement through a kept QSqlQuery, every row kept as texts, its date and
//    its three amounts formatted as the list shows them by QDate, QTime and QLocale ("ratio_qt",
//    "ratio_qt_cpu");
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
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "BenchLog.h"
#include "BenchTiming.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <optional>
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

// The listing's work in bare Qt: the day's rows through a QSqlQuery kept from call to call (forward
// only, the day bound as a range of stored times), each row kept as its texts, and beside them the
// line's twelve texts with the date ("May/04/2026 09:08:07") and the three amounts ("1,234,567")
// formatted by QDate, QTime and QLocale.
class QtListingFloor
{
public:
    explicit QtListingFloor(const std::string& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(QString::fromStdString(path));
        if (!db.open())
            std::abort();
        m_query.emplace(db);
        m_query->setForwardOnly(true);
        if (!m_query->prepare(QStringLiteral("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?")))
            std::abort();
    }
    ~QtListingFloor()
    {
        m_query.reset();
        QSqlDatabase::removeDatabase(kConnection);
    }
    QtListingFloor(const QtListingFloor&) = delete;
    QtListingFloor& operator=(const QtListingFloor&) = delete;

    int list(const QString& day, const QString& after)
    {
        m_rows.clear();
        m_lines.clear();
        m_query->bindValue(0, day);
        m_query->bindValue(1, after);
        if (!m_query->exec())
            std::abort();
        const QSqlRecord record = m_query->record();
        const int columns = record.count();
        static const char* const shown[] = {"LogID", "Tanggal_Transaksi", "Type_Transaksi", "ProductID", "amount", "No_Tujuan",
                                            "VoucherSN", "referenceNo", "customer_ID", "status", "Deposit_Sebelum_Trx",
                                            "Deposit_Setelah_Trx"};
        int shownColumn[12];
        for (int c = 0; c < 12; ++c)
            shownColumn[c] = record.indexOf(QLatin1String(shown[c]));
        while (m_query->next()) {
            QStringList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(m_query->value(c).toString());
            QStringList line;
            line.reserve(12);
            for (int c = 0; c < 12; ++c) {
                const QString& stored = row.at(shownColumn[c]);
                if (c == 1)
                    line.append(shownDate(stored));
                else if (c == 4 || c >= 10)
                    line.append(m_english.toString(stored.toLongLong()));
                else
                    line.append(stored);
            }
            m_rows.append(std::move(row));
            m_lines.append(std::move(line));
        }
        m_query->finish();
        return int(m_rows.size());
    }

    const QList<QStringList>& lines() const { return m_lines; }

private:
    // The stored time as a date and a time of day, with no time zone to look up.
    QString shownDate(const QString& stored) const
    {
        const QDate date = QDate::fromString(QStringView(stored).left(10), Qt::ISODate);
        const QTime time = QTime::fromString(QStringView(stored).mid(11), Qt::ISODate);
        return m_english.toString(date, QStringLiteral("MMM/dd/yyyy")) + QLatin1Char(' ')
            + m_english.toString(time, QStringLiteral("HH:mm:ss"));
    }

    static inline const QString kConnection = QStringLiteral("qt listing floor");
    std::optional<QSqlQuery> m_query;
    const QLocale m_english{QLocale::English, QLocale::UnitedStates};
    QList<QStringList> m_rows;
    QList<QStringList> m_lines;
};

void BM_PrintListing_BareQt(benchmark::State& state)
{
    const QString day = setup->day.toString("yyyy-MM-dd");
    const QString after = QString::fromStdString(bench::afterTextsBeginningWith(day.toStdString()));
    int rows = 0;
    {
        QtListingFloor floor(setup->dbPath);
        timed(state, "listing in Qt", true, [&] { rows = floor.list(day, after); });
    }
    state.counters["rows"] = rows;
}

// The listing's ratios to the bare Qt floor, beside those to the C API floor.
void reportRatiosToQtFloor(benchmark::State& state)
{
    const auto floor = bench::bareTotals().find("listing in Qt");
    if (floor == bench::bareTotals().end())
        return;
    state.counters["ratio_qt"] = state.counters["ms"].value / (floor->second.meanWall() * 1000);
    state.counters["ratio_qt_cpu"] = state.counters["cpu_ms"].value / (floor->second.meanCpu() * 1000);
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
    reportRatiosToQtFloor(state);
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

BENCHMARK(BM_PrintListing_Bare)->UseManualTime()->MeasureProcessCPUTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintListing_BareQt)->UseManualTime()->MeasureProcessCPUTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintListing)->UseManualTime()->MeasureProcessCPUTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayExport_Bare)->UseManualTime()->MeasureProcessCPUTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayExport)->UseManualTime()->MeasureProcessCPUTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv, makeSetup, [] { SharedDatabase::reset(); });
}
