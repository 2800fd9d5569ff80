// A frame of 40 controls (20 text boxes, 10 combo boxes, 5 lists, 5 date boxes) repainted whole,
// restyled by FormatInnerControls, as a ratio to the same frame unstyled repainted in the same
// iterations (CPU time of the window thread).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRA_BUILD_BENCH=ON -DKAVRA_BUILD_TESTS=OFF
//   cmake --build build-bench --target bench_borders
//   build-bench/bench/controls/bench_borders --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "support/QtBenchMain.h"
#include "controls/BorderMod.h"
#include "controls/xFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>

#include "dormant/CpuTiming.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct FrameOf40
{
    std::unique_ptr<QWidget> window;
    xFrame* frame = nullptr;
};

QWidget* placed(QWidget* control, int index)
{
    control->setGeometry(10 + (index % 4) * 150, 30 + (index / 4) * 32, 140, index % 8 == 2 ? 30 : 24);
    return control;
}

FrameOf40 makeFrame(int style)
{
    FrameOf40 made;
    made.window = std::make_unique<QWidget>();
    made.window->resize(640, 380);
    made.frame = new xFrame(made.window.get(), QStringLiteral("xFrame1"));
    made.frame->setGeometry(0, 0, 630, 370);
    for (int i = 0; i < 40; ++i) {
        QWidget* control = nullptr;
        if (i % 8 < 4) {
            auto* edit = new QLineEdit(QStringLiteral("0123456789"), made.frame);
            control = edit;
        } else if (i % 8 < 6) {
            auto* combo = new QComboBox(made.frame);
            combo->setEditable(i % 2 == 0);
            combo->addItems({QStringLiteral("PLN"), QStringLiteral("TELKOM")});
            control = combo;
        } else if (i % 8 == 6) {
            auto* list = new QListWidget(made.frame);
            list->addItems({QStringLiteral("satu"), QStringLiteral("dua")});
            control = list;
        } else {
            control = new QDateEdit(made.frame);
        }
        placed(control, i);
    }
    if (style >= 0)
        made.frame->FormatInnerControls(style, QString(), QString(), QString());
    made.window->show();
    QApplication::processEvents();
    return made;
}

// Each iteration repaints the unstyled frame, then the restyled one, each timed by the CPU time of
// the whole process; the ratio is the sum of the one over the sum of the other, so the machine's
// other load falls on both alike.
void repaintBoth(benchmark::State& state, int style)
{
    FrameOf40 unstyled = makeFrame(-1);
    FrameOf40 restyled = makeFrame(style);
    restyled.frame->repaint(); // the combos' fields have told their colours
    QApplication::processEvents();
    double floorSeconds = 0;
    double restyledSeconds = 0;
    for (auto _ : state) {
        double start = bench::processCpuSeconds();
        unstyled.frame->repaint();
        floorSeconds += bench::processCpuSeconds() - start;
        start = bench::processCpuSeconds();
        restyled.frame->repaint();
        const double seconds = bench::processCpuSeconds() - start;
        restyledSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["floor_ms"] = floorSeconds / double(state.iterations()) * 1000;
    state.counters["ms"] = restyledSeconds / double(state.iterations()) * 1000;
    state.counters["ratio"] = restyledSeconds / floorSeconds;
}

void BM_Frame40_FlatSingleColor(benchmark::State& state)
{
    repaintBoth(state, BorderMod::FLAT_SINGLE_COLOR);
}

void BM_Frame40_FlatTwoColor(benchmark::State& state)
{
    repaintBoth(state, BorderMod::FLAT_TWO_COLOR);
}

void BM_Frame40_SunkenCustom(benchmark::State& state)
{
    repaintBoth(state, BorderMod::SUNKEN_CUSTOM);
}

void BM_Frame40_RaisedSystemColor(benchmark::State& state)
{
    repaintBoth(state, BorderMod::RAISED_SYSTEM_COLOR);
}

} // namespace

BENCHMARK(BM_Frame40_FlatSingleColor)->UseManualTime()->MeasureProcessCPUTime()->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame40_FlatTwoColor)->UseManualTime()->MeasureProcessCPUTime()->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame40_SunkenCustom)->UseManualTime()->MeasureProcessCPUTime()->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame40_RaisedSystemColor)->UseManualTime()->MeasureProcessCPUTime()->Iterations(400)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
