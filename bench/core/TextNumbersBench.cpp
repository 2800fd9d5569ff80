#include "TextNumbers.h"

#include <QString>
#include <benchmark/benchmark.h>

// Amount formatting runs for every row of the transaction list and every receipt line.
// Baseline: Qt's own number text of the same values, without grouping.

static void NumberTextBaseline(benchmark::State& state)
{
    double value = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QString::number(value, 'f', 0));
        value += 1.0;
    }
}
BENCHMARK(NumberTextBaseline);

static void FormatNumberGrouped(benchmark::State& state)
{
    double value = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatNumber(value, QStringLiteral("##,##0")));
        value += 1.0;
    }
}
BENCHMARK(FormatNumberGrouped);

static void NumericValueOfAnswerField(benchmark::State& state)
{
    const QString field = QStringLiteral("000000150000");
    for (auto _ : state)
        benchmark::DoNotOptimize(numericValue(field));
}
BENCHMARK(NumericValueOfAnswerField);
