#pragma once

// Timing by the CPU time of the whole process, every thread's (loopback clients included, which
// the base run has as well); the machine's other load does not count. Each run is timed after its
// preparation; a base run adds its times under a name, any other run of that name reports its ratio
// to their mean.

#include "BenchTiming.h"

#include <string>

namespace bench {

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
    const double iterations = double(state.iterations());
    state.counters["ms"] = total / iterations * 1000;
    if (isBase) {
        BareTotals& totals = bareTotals()[name];
        totals.cpu += total;
        totals.iterations += iterations;
    } else if (const auto base = bareTotals().find(name); base != bareTotals().end()) {
        state.counters["ratio"] = total / iterations / base->second.meanCpu();
    }
}

} // namespace bench
