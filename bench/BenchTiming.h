#pragma once

// What the benchmarks share: a failed SQLite call ends the run, a bare connection opened as the
// program opens its own, and each measured routine timed against its bare baseline of the same run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace bench {

inline void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

inline sqlite3* openBare(const std::string& path)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    sqlite3_busy_timeout(db, 1000);
    check(sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), db);
    return db;
}

// The mean time of each bare baseline, by name.
inline std::map<std::string, double>& bareSeconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

// Times the body per iteration; a bare run keeps its mean under `name`, a measured run reports
// its ratio to it (the bare run is registered first).
template <typename Body>
void timed(benchmark::State& state, const std::string& name, bool isBare, Body body)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    const double mean = total / double(state.iterations());
    state.counters["ms"] = mean * 1000;
    if (isBare)
        bareSeconds()[name] = mean;
    else if (bareSeconds().count(name))
        state.counters["ratio"] = mean / bareSeconds()[name];
}

} // namespace bench
