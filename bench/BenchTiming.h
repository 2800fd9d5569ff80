#pragma once

// What the benchmarks share: a failed SQLite call ends the run, a bare connection opened as the
// program opens its own and kept with its prepared statements as the program keeps them, a file
// replaced as the program replaces its output files, and each measured routine timed against its
// bare baseline of the same run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include <unistd.h>

namespace bench {

inline void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// The program keeps one connection per database file, opened as Qt's driver opens it (no mutex of
// SQLite's own, a cache of its own), in write-ahead log mode with full synchronous commits; a floor
// keeps its own the same way.
inline sqlite3* openBare(const std::string& path)
{
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE,
                          nullptr), db);
    sqlite3_busy_timeout(db, 1000);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), db);
    return db;
}

// Statements prepared once per connection and reset after each use, as the program keeps its own.
class KeptStatements
{
public:
    explicit KeptStatements(sqlite3* db)
        : m_db(db)
    {
    }
    ~KeptStatements()
    {
        for (auto& [sql, statement] : m_bySql)
            sqlite3_finalize(statement);
    }
    KeptStatements(const KeptStatements&) = delete;
    KeptStatements& operator=(const KeptStatements&) = delete;

    // The statement of `sql`, reset, its values cleared and the texts bound (1, 2, ...).
    sqlite3_stmt* bound(const std::string& sql, std::initializer_list<std::string> texts = {})
    {
        sqlite3_stmt*& statement = m_bySql[sql];
        if (!statement)
            check(sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr), m_db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        int index = 1;
        for (const std::string& text : texts)
            sqlite3_bind_text(statement, index++, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        return statement;
    }

    // Runs a statement that gives no rows.
    void run(const std::string& sql, std::initializer_list<std::string> texts = {})
    {
        sqlite3_stmt* statement = bound(sql, texts);
        check(sqlite3_step(statement), m_db);
        sqlite3_reset(statement);
    }

    // Steps through the rows, every column of every row read as text; gives the rows.
    int readEveryColumn(const std::string& sql, std::initializer_list<std::string> texts = {})
    {
        sqlite3_stmt* statement = bound(sql, texts);
        const int columns = sqlite3_column_count(statement);
        int rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                bytes += size_t(sqlite3_column_bytes(statement, c));
            }
            ++rows;
        }
        benchmark::DoNotOptimize(bytes);
        sqlite3_reset(statement);
        return rows;
    }

    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db;
    std::map<std::string, sqlite3_stmt*> m_bySql;
};

// The upper end of the range of texts that begin with `prefix`: the prefix with its last character
// one higher, as the program bounds a day or a month of stored times.
inline std::string afterTextsBeginningWith(std::string prefix)
{
    if (!prefix.empty())
        ++prefix.back();
    return prefix;
}

// Writes a file as the program writes its output files: into a new file beside the target, synced,
// then renamed over the target, so a failed write leaves the old file whole.
inline void replaceFileDurably(const std::string& path, const std::function<void(FILE*)>& write)
{
    const std::string temporary = path + ".new";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        std::abort();
    write(file);
    if (std::fflush(file) != 0 || ::fdatasync(::fileno(file)) != 0 || std::fclose(file) != 0
        || std::rename(temporary.c_str(), path.c_str()) != 0)
        std::abort();
}

inline double cpuSecondsOf(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The CPU time of the whole process: every thread's, a worker that posts a request among them.
inline double processCpuSeconds()
{
    return cpuSecondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

inline double threadCpuSeconds()
{
    return cpuSecondsOf(CLOCK_THREAD_CPUTIME_ID);
}

// The wall and process CPU time of every iteration of each bare baseline, by name, over all of
// its runs (each repetition, and the short runs that choose the number of iterations).
struct BareTotals
{
    double wall = 0;
    double cpu = 0;
    double iterations = 0;

    double meanWall() const { return wall / iterations; }
    double meanCpu() const { return cpu / iterations; }
};

inline std::map<std::string, BareTotals>& bareTotals()
{
    static std::map<std::string, BareTotals> totals;
    return totals;
}

// Times the body per iteration, its wall time and the whole process's CPU time ("ms", "cpu_ms"); a
// bare run adds its times to those of `name`, a measured run reports its ratios to their means
// ("ratio" of the wall times, "ratio_cpu"; the bare run is registered first).
template <typename Body>
void timed(benchmark::State& state, const std::string& name, bool isBare, Body body)
{
    double wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        body();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += processCpuSeconds() - cpuStart;
        wall += seconds;
        state.SetIterationTime(seconds);
    }
    const double iterations = double(state.iterations());
    state.counters["ms"] = wall / iterations * 1000;
    state.counters["cpu_ms"] = cpu / iterations * 1000;
    if (isBare) {
        BareTotals& totals = bareTotals()[name];
        totals.wall += wall;
        totals.cpu += cpu;
        totals.iterations += iterations;
    } else if (const auto bare = bareTotals().find(name); bare != bareTotals().end()) {
        state.counters["ratio"] = wall / iterations / bare->second.meanWall();
        state.counters["ratio_cpu"] = cpu / iterations / bare->second.meanCpu();
    }
}

// Times a floor run on its own connection to the database file at `path`, with statements kept,
// as the baseline of `name`.
template <typename Body>
void timedBare(benchmark::State& state, const std::string& path, const std::string& name, Body body)
{
    sqlite3* db = openBare(path);
    {
        KeptStatements kept(db);
        timed(state, name, true, [&] { body(kept); });
    }
    sqlite3_close(db);
}

} // namespace bench
