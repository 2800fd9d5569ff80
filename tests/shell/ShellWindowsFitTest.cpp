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
#include <QImage>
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

namespace {

bool isFrameOrange(QRgb pixel)
{
    return qAlpha(pixel) > 128 && qRed(pixel) >= 220 && qGreen(pixel) >= 90 && qGreen(pixel) <= 160 && qBlue(pixel) <= 60;
}

// The controls that lie over the picture's card and touch its orange edge: each one named.
QStringList controlsOverTheOrangeEdge(const frmTerminalBalance& window)
{
    const QImage card = window.Picture1->pixmap().toImage();
    const QRect picture = window.Picture1->geometry();
    QStringList faults;
    const QList<QPair<QString, QWidget*>> controls = {{"Label1", window.Label1}, {"Label2", window.Label2},
                                                     {"Label3", window.Label3}, {"txtDate", window.txtDate},
                                                     {"txtTerminalBalance", window.txtTerminalBalance}};
    for (const auto& [name, control] : controls) {
        if (!picture.contains(control->geometry())) {
            faults << name + QStringLiteral(" leaves the card");
            continue;
        }
        // One pixel of the card's face around the control, too: a box flush with the edge sits on it.
        const QRect under = control->geometry().translated(-picture.topLeft()).adjusted(-1, -1, 1, 1) & card.rect();
        for (int y = under.top(); y <= under.bottom() && !faults.contains(name); ++y) {
            for (int x = under.left(); x <= under.right(); ++x) {
                if (isFrameOrange(card.pixel(x, y))) {
                    faults << name;
                    break;
                }
            }
        }
    }
    return faults;
}

} // namespace

// The date and the balance stay inside the orange edge of the card they are shown on, at this
// machine's fonts, for the widest month and the largest balance.
TEST(ShellWindowsFit, BalanceWindowsValuesStayInsideTheOrangeFrame)
{
    PosFixture env;
    for (const char* balance : {"0", "1250000", "999999999999"}) {
        DepositBalance::instance().terminalBalance = QString::fromLatin1(balance);
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::string(balance) + " month " + std::to_string(month));
            env.clock.set(QDateTime(QDate(2026, month, 28), QTime(8, 8, 8)));
            frmTerminalBalance window;
            window.show();
            EXPECT_EQ(controlsOverTheOrangeEdge(window), QStringList());
            expectWindowFits(&window);
        }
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
