/*
 * Drives startClient() with a fake single-instance lock and checks the settings it writes, the
 * dialogs it shows and whether the login window opens. The tests cover a first start, a start
 * refused because another copy runs, and a start let through by a stored CanRun value of YES. That
 * value is spent by the start it permits, so the order of calls matters in the last test.
 */
#include "shell/StartUp.h"

#include "core/ClientRegistry.h"
#include "platform/SingleInstanceLock.h"
#include "TestEnvironment.h"
#include "shell/frmLogin.h"
#include "FakeSingleInstanceLock.h"

#include <gtest/gtest.h>

namespace {

// Swaps in the fake lock for the length of a test and puts the previous one back afterwards.
struct StartUpFixture : TestEnvironment {
    StartUpFixture() { previousLock = SingleInstanceLock::setInstance(&lock); }
    ~StartUpFixture() override
    {
        // The destructor body runs before the members and the base are destroyed, so the login
        // window goes while the lock and environment still exist. The check is needed because a
        // test may have opened no login or already deleted it.
        if (frmLogin::isLoaded())
            delete frmLogin::instance();
        SingleInstanceLock::setInstance(previousLock);
    }
    FakeSingleInstanceLock lock;
    SingleInstanceLock* previousLock = nullptr;
};

} // namespace

TEST(StartUpTest, FirstStartWritesTheDefaultsAndOpensTheLogin)
{
    StartUpFixture env;
    EXPECT_TRUE(startClient());
    EXPECT_EQ(readCanRun(programName()), QStringLiteral("NO"));
    EXPECT_EQ(readClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi")), QStringLiteral("3"));
    EXPECT_EQ(readClientValue(QStringLiteral("t"), QStringLiteral("t_CekInfoTagihan")), QStringLiteral("1"));
    ASSERT_TRUE(frmLogin::isLoaded());
    EXPECT_TRUE(frmLogin::instance()->isVisible());
}

TEST(StartUpTest, ASecondCopyIsRefusedAndWritesNothing)
{
    StartUpFixture env;
    env.lock.otherCopyRunning = true;
    writeCanRun(QStringLiteral("yes"), programName()); // not "YES": the test runs
    EXPECT_FALSE(startClient());
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_EQ(env.dialogs.last().text,
              QStringLiteral("Another instance of Kavra Client is already running!\rThis program will now exit"));
    EXPECT_EQ(env.dialogs.last().title, QStringLiteral("  Kavra Client ver.1.2.9"));
    EXPECT_EQ(env.dialogs.last().icon, DialogIcon::Critical);
    EXPECT_EQ(readCanRun(programName()), QStringLiteral("yes"));
    // The first start would have stored 3 here; an empty result shows that the refusal came before
    // the defaults were written.
    EXPECT_EQ(readClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi")), QString());
    EXPECT_FALSE(frmLogin::isLoaded());
}

TEST(StartUpTest, CanRunYesLetsOneStartThroughAndTimingValuesStay)
{
    StartUpFixture env;
    env.lock.otherCopyRunning = true;
    writeCanRun(QStringLiteral("YES"), programName());
    // Both values differ from the defaults of 3 and 1, so finding 7 and 0 after the start proves
    // they were kept and not rewritten.
    writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("7"));
    writeClientValue(QStringLiteral("t"), QStringLiteral("t_CekInfoTagihan"), QStringLiteral("0"));
    EXPECT_TRUE(startClient());
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
    EXPECT_EQ(readClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi")), QStringLiteral("7"));
    EXPECT_EQ(readClientValue(QStringLiteral("t"), QStringLiteral("t_CekInfoTagihan")), QStringLiteral("0"));
    // Removes the window the first start opened, so that the second start begins without one.
    delete frmLogin::instance();

    EXPECT_EQ(readCanRun(programName()), QStringLiteral("NO"));
    // The fake lock still reports another copy, and the stored value is now NO, so nothing lets
    // this start through.
    EXPECT_FALSE(startClient()); // honoured once
}
