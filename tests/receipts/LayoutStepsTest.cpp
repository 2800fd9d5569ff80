/*
 * Exercises the objects that run a receipt layout statement by statement, against a page and a
 * port that can be told to fail at a chosen operation. Each statement is passed in as a lambda, so
 * an exception costs only that statement: it is counted and the next one still runs. Cleanup
 * happens when the runner's scope ends, which is why document, port and pointer state are read
 * after the closing brace.
 */
#include "platform/BusyPointer.h"
#include "receipts/LayoutSteps.h"
#include "ReceiptTestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(LayoutSteps, PageLayoutSkipsAFailingStatementAndAlwaysEndsTheDocument)
{
    ReceiptTestEnvironment env;
    BusyPointer::setBusy(true);
    env.page.failAtOperation(4); // the fourth surface operation: the first print
    int failures = 0;
    {
        PageLayoutSteps run;
        PageSurface& page = run.page();
        run([&] { page.setScaleMode(PageSurface::ScaleMode::Millimetres); });
        run([&] { page.setFont("Courier New", 9); });
        run([&] { page.moveTo(5, 10); });
        run([&] { page.print("lost line"); });
        run([&] { page.print("kept line"); });
        // Copied out while the runner still exists; the document is only ended at the brace below.
        failures = run.failures();
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(env.page.drawnTexts(), QStringList{"kept line"});
    EXPECT_EQ(env.page.documentCount(), 1);
    EXPECT_FALSE(env.page.documentOpen());
    EXPECT_FALSE(BusyPointer::isBusy());
}

TEST(LayoutSteps, AFailingTestTakesItsBranch)
{
    ReceiptTestEnvironment env;
    PageLayoutSteps run;
    QStringList taken;
    // A condition that throws counts as true, so its branch is taken, and it adds one failure. A
    // plain false adds none.
    if (run.test([]() -> bool { throw std::runtime_error("bad field"); }))
        taken << "guarded";
    if (run.test([] { return false; }))
        taken << "false branch";
    if (run.test([] { return true; }))
        taken << "true branch";
    EXPECT_EQ(taken, (QStringList{"guarded", "true branch"}));
    EXPECT_EQ(run.failures(), 1);
}

TEST(LayoutSteps, LinePortClosedAfterAFailureAndTheRestStillWritten)
{
    ReceiptTestEnvironment env;
    env.port.failAtOperation(3); // open, write, *write*
    bool busyDuringLayout = false;
    {
        LinePrinterSteps run;
        LineWriter& lpt = run.writer();
        busyDuringLayout = BusyPointer::isBusy();
        run([&] { lpt.open("LPT1"); });
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] { lpt.print({"lost"}); });
        run([&] { lpt.print({"kept"}); });
        EXPECT_EQ(run.failures(), 1);
    }
    EXPECT_TRUE(busyDuringLayout);
    EXPECT_FALSE(BusyPointer::isBusy());
    EXPECT_FALSE(env.port.isOpen());
    // 11 bytes: three of line spacing, CR LF, "kept", CR LF. The failed write leaves not even an
    // empty line.
    EXPECT_EQ(env.lptBytes(), QByteArray("\x1b\x41\x05\r\nkept\r\n", 11));
}

TEST(LayoutSteps, PortThatCannotBeOpenedSkipsEveryStatementQuietly)
{
    ReceiptTestEnvironment env;
    LinePort::setDevicePath("LPT1", env.filePath("no/such/folder/LPT1"));
    {
        LinePrinterSteps run;
        LineWriter& lpt = run.writer();
        run([&] { lpt.open("LPT1"); });
        run([&] { lpt.print({"a"}); });
        run([&] { lpt.print({"b"}); });
        EXPECT_EQ(run.failures(), 3);
    }
    EXPECT_FALSE(env.port.isOpen());
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
    // The port still holds the failure after the runner is gone, so a caller can report it later.
    EXPECT_EQ(env.port.takeJobFailure()->number(), 75);
}
