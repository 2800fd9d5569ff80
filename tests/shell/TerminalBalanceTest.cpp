/*
 * Checks what the deposit window displays once it is built: the terminal's number from the
 * registry, the set clock's time and the balance last kept in DepositBalance. All three are put in
 * place before the window is constructed, because its controls are read straight afterwards
 * without it being shown.
 */
#include "core/ClientRegistry.h"
#include "gateway/DepositBalance.h"
#include "TestEnvironment.h"
#include "shell/frmTerminalBalance.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

TEST(TerminalBalanceTest, ShowsTheTerminalTheTimeAndTheLastBalance)
{
    struct Case {
        QString balance;
        QString shown;
    };
    // The amount reads as whole rupiah with commas between thousands: 98765.4 loses its fraction
    // and gives 98,765, while an empty or non-numeric balance gives 0.
    for (const Case& c : {Case{QStringLiteral("1250000"), QStringLiteral("1,250,000 Rp.")},
                          Case{QString(), QStringLiteral("0 Rp.")},
                          Case{QStringLiteral("98765.4"), QStringLiteral("98,765 Rp.")},
                          Case{QStringLiteral("abc"), QStringLiteral("0 Rp.")}}) {
        TestEnvironment env;
        env.clock.set(QDateTime(QDate(2026, 12, 15), QTime(13, 20, 5)));
        writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("1001"));
        DepositBalance::instance().terminalBalance = c.balance;
        frmTerminalBalance window;
        EXPECT_TRUE(window.loaded());
        EXPECT_EQ(window.Label3->text(), QStringLiteral("TerminalID : 1001"));
        EXPECT_EQ(window.txtDate->text(), QStringLiteral("15/Dec/2026 13:20:05"));
        EXPECT_EQ(window.txtTerminalBalance->text(), c.shown);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Kavra Client-Saldo Deposit"));
    }
}

TEST(TerminalBalanceTest, AMissingTerminalIdShowsNothingAfterTheCaption)
{
    TestEnvironment env;
    frmTerminalBalance window;
    EXPECT_EQ(window.Label3->text(), QStringLiteral("TerminalID : "));
}
