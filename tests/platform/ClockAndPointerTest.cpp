/*
 * Checks that a test's clock stands still until moved and gives way to the system's afterwards,
 * and that the busy pointer is either on or off, however often it is set.
 */
#include "platform/BusyPointer.h"
#include "platform/Clock.h"
#include "PlatformTestEnvironment.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(Clock, AFixedClockHoldsUntilMovedAndTheSystemClockReturns)
{
    {
        PlatformTestEnvironment env;
        env.clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
        EXPECT_EQ(Clock::currentDate(), QDate(2026, 12, 31));
        env.clock.advanceSeconds(1);
        EXPECT_EQ(Clock::currentDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)));
    }
    EXPECT_LE(std::abs(Clock::currentDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(BusyPointer, BusyTwiceIsOneOverrideAndNormalRestoresTheArrow)
{
    BusyPointer::setBusy(true);
    // Qt stacks override cursors; a second one here would survive the single setNormal below and
    // leave the hourglass showing.
    BusyPointer::setBusy(true);
    EXPECT_TRUE(BusyPointer::isBusy());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    BusyPointer::setNormal();
    EXPECT_FALSE(BusyPointer::isBusy());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        BusyPointer::Guard busy;
        EXPECT_TRUE(BusyPointer::isBusy());
    }
    EXPECT_FALSE(BusyPointer::isBusy());
}
