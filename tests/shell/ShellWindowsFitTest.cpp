#include "PosFixture.h"

#include "gateway/DepositBalance.h"
#include "crypto/ToolLogin.h"
#include "shell/frmEncription.h"
#include "shell/frmLogin.h"
#include "shell/frmMain1.h"
#include "shell/frmPengaturanWaktuTrx.h"
#include "shell/frmTerminalBalance.h"
#include "shell/frmprogressBar.h"
#include "support/WindowFit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>

// Every caption of the shell's windows reads whole at the window's own size, and no control lies
// outside its parent.

TEST(ShellWindowsFit, LoginWindow)
{
    PosFixture env;
    writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("12345678"));
    QPointer<frmLogin> login = frmLogin::instance();
    expectWindowFits(login, {login->lblInfoKavra}); // the ticker runs in from the right edge
    delete login.data();
}

TEST(ShellWindowsFit, MainWindowAtBothScreenWidths)
{
    PosFixture env;
    frmMain1::endProcess = [] {};
    for (const QSize screen : {QSize(1366, 738), QSize(1024, 738)}) {
        SCOPED_TRACE(screen.width());
        frmMain1* window = frmMain1::instance();
        window->resize(screen);
        // The toolbar is drawn 19230 twips wide; its buttons end inside the window's design width.
        expectWindowFits(window, {window->Toolbar});
        // A window as wide as the screen holds the design width: nothing to scroll sideways.
        EXPECT_TRUE(window->HScroll1->isHidden());
        delete window;
    }
}

TEST(ShellWindowsFit, SmallShellWindows)
{
    PosFixture env;
    DepositBalance::instance().terminalBalance = QStringLiteral("1250000000");
    frmTerminalBalance balance;
    expectWindowFits(&balance);
    frmPengaturanWaktuTrx timing;
    expectWindowFits(&timing);
    frmprogressBar progress;
    expectWindowFits(&progress);
}

TEST(ShellWindowsFit, BalanceWindowShowsWholeDatesOfEveryMonthAndLargeBalances)
{
    PosFixture env;
    DepositBalance::instance().terminalBalance = QStringLiteral("999999999999");
    for (int month : {5, 3, 12}) {
        SCOPED_TRACE(month);
        env.clock.set(QDateTime(QDate(2026, month, 28), QTime(8, 8, 8)));
        frmTerminalBalance balance;
        EXPECT_EQ(balance.txtTerminalBalance->text(), "999,999,999,999 Rp.");
        expectWindowFits(&balance);
    }
}

TEST(ShellWindowsFit, KoneksiWindowInBothStates)
{
    PosFixture env;
    ASSERT_TRUE(ToolLogin::store(QStringLiteral("teknisi"), QStringLiteral("kunci"), 1000));
    frmEncription window;
    expectWindowFits(&window);
    window.txtUser2->setText(QStringLiteral("teknisi"));
    window.txtPass2->setText(QStringLiteral("kunci"));
    window.cmdLogin->click();
    ASSERT_TRUE(window.Frame1->isVisible());
    expectWindowFits(&window);
}
