#include "platform/SingleInstanceLock.h"

#include "platform/ProgramFolder.h"

#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs a child process that takes the lock and then waits; returns its pid once it holds the lock.
pid_t childHoldingLock(const QString& programName)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const char answer = SingleInstanceLock::acquire(programName) ? '1' : '0';
        (void)!::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = '0';
    (void)!::read(ready[0], &answer, 1);
    ::close(ready[0]);
    return answer == '1' ? child : -1;
}

} // namespace

TEST(SingleInstanceLockTest, ASecondCopyIsRefusedAndAKilledCopyReleasesTheLock)
{
    const QString name = QStringLiteral("kavra-lock-test-") + QUuid::createUuid().toString(QUuid::Id128);
    const pid_t first = childHoldingLock(name);
    ASSERT_GT(first, 0);

    EXPECT_FALSE(SingleInstanceLock::acquire(name));

    ::kill(first, SIGKILL); // a crash: nothing is cleaned up by the program
    ::waitpid(first, nullptr, 0);
    EXPECT_TRUE(SingleInstanceLock::acquire(name));
    EXPECT_TRUE(SingleInstanceLock::acquire(name)); // this process holds it now
}

TEST(SingleInstanceLockTest, ACopyOnAnotherProgramFolderIsNotAnotherInstance)
{
    const QString name = QStringLiteral("kavra-lock-test-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString before = ProgramFolder::path();
    QTemporaryDir shop;
    QTemporaryDir demo;
    ProgramFolder::setPath(shop.path());
    const pid_t shopCopy = childHoldingLock(name);
    ASSERT_GT(shopCopy, 0);

    ProgramFolder::setPath(demo.path());
    EXPECT_TRUE(SingleInstanceLock::acquire(name));
    ProgramFolder::setPath(shop.path() + QStringLiteral("/."));
    EXPECT_FALSE(SingleInstanceLock::acquire(name)); // the same folder, however it is written

    ::kill(shopCopy, SIGKILL);
    ::waitpid(shopCopy, nullptr, 0);
    ProgramFolder::setPath(before);
}
