// A frame of 40 controls (20 text boxes, 10 combo boxes, 5 lists, 5 date boxes) repainted whole,
// restyled by FormatInnerControls, as a ratio to the same frame unstyled in the same run.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRA_BUILD_BENCH=ON -DKAVRA_BUILD_TESTS=OFF
//   cmake --build build-bench --target bench_borders
//   build-bench/bench/controls/bench_borders --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "support/QtBenchMain.h"
#include "BorderMod.h"
#include "xFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>

#include "BenchTiming.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench::timed;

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

void repaintFrame(benchmark::State& state, int style, bool isBare)
{
    FrameOf40 made = makeFrame(style);
    made.frame->repaint(); // the combos' fields have told their colours
    QApplication::processEvents();
    timed(state, "frame", isBare, [&] { made.frame->repaint(); });
}

void BM_Frame40_Unstyled(benchmark::State& state)
{
    repaintFrame(state, -1, true);
}

void BM_Frame40_FlatTwoColor(benchmark::State& state)
{
    repaintFrame(state, BorderMod::FLAT_TWO_COLOR, false);
}

void BM_Frame40_SunkenCustom(benchmark::State& state)
{
    repaintFrame(state, BorderMod::SUNKEN_CUSTOM, false);
}

void BM_Frame40_RaisedSystemColor(benchmark::State& state)
{
    repaintFrame(state, BorderMod::RAISED_SYSTEM_COLOR, false);
}

} // namespace

BENCHMARK(BM_Frame40_Unstyled)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame40_FlatTwoColor)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame40_SunkenCustom)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame40_RaisedSystemColor)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
