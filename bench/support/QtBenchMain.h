#pragma once

// The main of a benchmark program that runs Qt: offscreen unless a platform is chosen, the
// application object of type App, then the benchmarks between an optional set-up and tear-down.

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <functional>

template<typename App>
int runQtBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {},
                    const std::function<void()>& tearDown = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (setUp)
        setUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tearDown)
        tearDown();
    return 0;
}
