#include "core/TextNumbers.h"

#include <QLocale>
#include <QString>
#include <benchmark/benchmark.h>

// Amount formatting runs for every row of the transaction list and every receipt line; a gateway
// answer's amount fields are read as numbers. Floors: Qt's own grouped number text of the same
// values ("1,234,567"), and Qt's own reading of the same field.

static void NumberTextBaseline(benchmark::State& state)
{
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    double value = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grouped.toString(value, 'f', 0));
        value += 1.0;
    }
}
BENCHMARK(NumberTextBaseline)->MeasureProcessCPUTime();

static void FormatNumberGrouped(benchmark::State& state)
{
    double value = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatNumber(value, QStringLiteral("##,##0")));
        value += 1.0;
    }
}
BENCHMARK(FormatNumberGrouped)->MeasureProcessCPUTime();

static void NumericValueBaseline(benchmark::State& state)
{
    const QString field = QStringLiteral("000000150000");
    for (auto _ : state)
        benchmark::DoNotOptimize(field.toDouble());
}
BENCHMARK(NumericValueBaseline)->MeasureProcessCPUTime();

static void NumericValueOfAnswerField(benchmark::State& state)
{
    const QString field = QStringLiteral("000000150000");
    for (auto _ : state)
        benchmark::DoNotOptimize(numericValue(field));
}
BENCHMARK(NumericValueOfAnswerField)->MeasureProcessCPUTime();
