#pragma once

// What a floor measured in the same run as a routine is made of: the wall and CPU time of the
// timed parts of each iteration, and row writes done bare, each in its own committed transaction,
// through SQLite's C API on a connection in the program's journal mode (write-ahead log,
// synchronous FULL), statements prepared once.

#include "BenchTiming.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

namespace bench {

// Wall time, the whole process's CPU time and, beside it, the timing thread's CPU time of the
// timed parts of each iteration.
struct Timings
{
    double wall = 0;
    double cpu = 0;
    double threadCpu = 0;

    // Times the body; gives its wall time.
    template<typename Body>
    double time(Body body)
    {
        const double cpuStart = processCpuSeconds();
        const double threadStart = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        body();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        threadCpu += threadCpuSeconds() - threadStart;
        cpu += processCpuSeconds() - cpuStart;
        wall += seconds;
        return seconds;
    }

    void report(benchmark::State& state, const std::string& prefix) const
    {
        const double n = double(state.iterations());
        state.counters[prefix + "_wall_ms"] = wall / n * 1000;
        state.counters[prefix + "_cpu_ms"] = cpu / n * 1000;
        state.counters[prefix + "_thread_cpu_ms"] = threadCpu / n * 1000;
    }
};

// Row writes on one database file, each statement run in its own committed transaction, on a
// connection kept as the program keeps its own (its begin and commit kept statements too).
class BareWrites
{
public:
    explicit BareWrites(const std::string& path)
        : m_db(openBare(path))
        , m_kept(m_db)
    {
    }
    ~BareWrites()
    {
        for (sqlite3_stmt* statement : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close_v2(m_db); // closes once the kept statements are finalized
    }
    BareWrites(const BareWrites&) = delete;
    BareWrites& operator=(const BareWrites&) = delete;

    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        ok = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK && ok;
        m_statements.push_back(statement);
        return statement;
    }

    // Binds the texts (a null pointer binds rowId), runs the statement in its own committed
    // transaction and gives the new row's id.
    sqlite3_int64 commit(sqlite3_stmt* statement, std::initializer_list<const char*> values, sqlite3_int64 rowId = 0)
    {
        m_kept.run("BEGIN");
        int index = 1;
        for (const char* value : values) {
            if (value)
                sqlite3_bind_text(statement, index++, value, -1, SQLITE_STATIC);
            else
                sqlite3_bind_int64(statement, index++, rowId);
        }
        ok = sqlite3_step(statement) == SQLITE_DONE && ok;
        sqlite3_reset(statement);
        const sqlite3_int64 inserted = sqlite3_last_insert_rowid(m_db);
        m_kept.run("COMMIT");
        return inserted;
    }

    bool ok = true;

private:
    sqlite3* m_db = nullptr;
    KeptStatements m_kept;
    std::vector<sqlite3_stmt*> m_statements;
};

// Runs the floor of one iteration timed, then removes its rows untimed; false (the benchmark
// skipped) when its request or writes failed.
template<typename Floor>
bool floorRan(benchmark::State& state, Timings& timings, Floor& floor)
{
    bool ran = false;
    timings.time([&] { ran = floor.ready() && floor.run(); });
    if (!ran) {
        state.SkipWithError("the floor's request or writes failed");
        return false;
    }
    floor.removeRows();
    return true;
}

// The floor's and the routine's times per iteration and the ratios of their totals.
inline void reportAgainstFloor(benchmark::State& state, const Timings& floor, const Timings& routine,
                               const std::string& routineName)
{
    floor.report(state, "floor");
    routine.report(state, routineName);
    state.counters["ratio_wall"] = routine.wall / floor.wall;
    state.counters["ratio_cpu"] = routine.cpu / floor.cpu;
    if (floor.threadCpu > 0)
        state.counters["ratio_thread_cpu"] = routine.threadCpu / floor.threadCpu;
}

} // namespace bench
