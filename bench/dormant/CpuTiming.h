#pragma once

// Timing by the CPU time of the whole process, every thread's (loopback clients included, which
// the base run has as well); the machine's other load does not count. Each run is timed after its preparation; a base run keeps
// its mean under a name, any other run of that name reports its ratio to it.

#include "BenchTiming.h"

#include <ctime>
#include <string>

namespace bench {

inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

template<typename Prepare, typename Run>
void cpuTimedRuns(benchmark::State& state, const std::string& name, bool isBase, Prepare prepare, Run run)
{
    double total = 0;
    for (auto _ : state) {
        auto prepared = prepare();
        const double start = processCpuSeconds();
        run(*prepared);
        const double seconds = processCpuSeconds() - start;
        total += seconds;
        state.SetIterationTime(seconds);
    }
    const double mean = total / double(state.iterations());
    state.counters["ms"] = mean * 1000;
    if (isBase)
        bareSeconds()[name] = mean;
    else if (bareSeconds().count(name))
        state.counters["ratio"] = mean / bareSeconds()[name];
}

} // namespace bench
