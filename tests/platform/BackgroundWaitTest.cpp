#include "platform/BackgroundWait.h"

#include "platform/BusyPointer.h"
#include "platform/Dialogs.h"
#include "ScriptedDialogs.h"

#include "support/ProbeWindow.h"

#include <QTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A job that runs until the window thread lets it go (or five seconds have passed).
struct HeldJob
{
    std::atomic<bool> released{false};
    void operator()() const
    {
        for (auto waited = 0ms; !released && waited < 5000ms; waited += 5ms)
            std::this_thread::sleep_for(5ms);
    }
};

// Runs `during` on the window thread every 20 ms while `job` runs; it returns true to let the job go,
// and is not run again: a tick queued before the job's end would otherwise act after the wait.
template<typename During>
void runWhile(HeldJob& job, During during)
{
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (during()) {
            job.released = true;
            tick.stop();
        }
    });
    tick.start();
    BackgroundWait::run([&job] { job(); });
}

} // namespace

TEST(BackgroundWait, WindowsPaintAndTimersRunUnderTheHourglassWhileTheJobRuns)
{
    ProbeWindow window;
    HeldJob job;
    int ticks = 0;
    const int paintsBefore = window.paints;
    bool busyMeanwhile = false;
    bool inProgressMeanwhile = false;
    runWhile(job, [&] {
        busyMeanwhile = BusyPointer::isBusy();
        inProgressMeanwhile = BackgroundWait::inProgress();
        window.update();
        return ++ticks >= 3 && window.paints > paintsBefore;
    });
    EXPECT_GE(ticks, 3);
    EXPECT_GT(window.paints, paintsBefore);
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_TRUE(inProgressMeanwhile);
    EXPECT_FALSE(BusyPointer::isBusy());
    EXPECT_FALSE(BackgroundWait::inProgress());
}

// Keys, clicks and the closing of a window are dropped while the job runs, not held back for
// later; afterwards the window takes them again.
TEST(BackgroundWait, TheOperatorsInputIsRefusedWhileTheJobRuns)
{
    ProbeWindow window;
    HeldJob job;
    runWhile(job, [&] {
        window.operatorActs();
        return true;
    });
    QTest::qWait(50);
    EXPECT_EQ(window.edit->text(), QString());
    EXPECT_EQ(window.clicks, 0);
    EXPECT_FALSE(window.closedByOperator);
    EXPECT_TRUE(window.isVisible());

    window.edit->setFocus(); // a click sent straight to a widget moves the focus before any filter
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
    QTest::mouseClick(window.button, Qt::LeftButton);
    EXPECT_EQ(window.edit->text(), QStringLiteral("45"));
    EXPECT_EQ(window.clicks, 1);
}

// A box that a timer opens during the job could not be answered then: it opens once the job has
// ended, and it does not take the arming that belongs to the box of the code that armed it.
TEST(BackgroundWait, ABoxAskedForDuringTheJobOpensAfterItWithoutTheArmingOfAnother)
{
    ScriptedDialogs dialogs;
    dialogs.install();
    bool jobRanWhenTheBoxOpened = true;
    dialogs.onBox = [&](const DialogRecord&) { jobRanWhenTheBoxOpened = BackgroundWait::inProgress(); };
    Dialogs::armAutoConfirm(2000);
    HeldJob job;
    QTimer::singleShot(20, [&] {
        QTimer::singleShot(100, [&] { job.released = true; }); // ends the job while the box waits
        Dialogs::messageBox(QStringLiteral("Pesan layanan"), DialogButtons::Ok, DialogIcon::None, QString());
    });
    BackgroundWait::run([&job] { job(); });
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_FALSE(jobRanWhenTheBoxOpened);
    EXPECT_FALSE(dialogs.boxes().first().autoConfirmAfterMs);

    Dialogs::messageBox(QStringLiteral("Transaksi Sukses. Terima Kasih"), DialogButtons::Ok, DialogIcon::Information, QString());
    EXPECT_EQ(dialogs.last().autoConfirmAfterMs, 2000);
}

TEST(BackgroundWait, TheJobsFailureReachesTheCallerAndOneJobRunsAtATime)
{
    EXPECT_THROW(BackgroundWait::run([] { throw std::runtime_error("no answer"); }), std::runtime_error);
    EXPECT_FALSE(BackgroundWait::inProgress());

    HeldJob job;
    bool secondRefused = false;
    runWhile(job, [&] {
        try {
            BackgroundWait::run([] {});
        } catch (const std::logic_error&) {
            secondRefused = true;
        }
        return true;
    });
    EXPECT_TRUE(secondRefused);
}

// The jobs run off the window thread on one worker made once: a job that failed leaves it to take
// the next job.
TEST(BackgroundWait, EveryJobRunsOnTheOneKeptWorkerAlsoAfterAFailure)
{
    std::thread::id first;
    BackgroundWait::run([&first] { first = std::this_thread::get_id(); });
    EXPECT_THROW(BackgroundWait::run([] { throw std::runtime_error("no answer"); }), std::runtime_error);
    std::thread::id afterFailure;
    BackgroundWait::run([&afterFailure] { afterFailure = std::this_thread::get_id(); });

    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_EQ(first, BackgroundWait::workerThreadId());
    EXPECT_EQ(afterFailure, first);
}
