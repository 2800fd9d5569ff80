#include "crypto/KeyProvisioning.h"
#include "shell/PosStandInProvisioning.h"
#include "core/Provisioning.h"
#include "TestEnvironment.h"
#include "shell/frmLogin.h"
#include "shell/PosLink.h"
#include "shell/frmMain1.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The demo setup's provisioning (as tools/demo.sh runs it) gives a folder where the demo staff logs
// in through the stand-in and reaches the main window.
TEST(DemoSetupTest, TheDemoStaffLogsInThroughTheStandIn)
{
    TestEnvironment env;
    ProvisionPlan plan = coreProvisioning();
    plan += keyProvisioning();
    plan += shellProvisioning();
    QString output;
    const int code = runProvision(plan, {QStringLiteral("--home"), env.folder(), QStringLiteral("--installation-key"),
                                   QStringLiteral("4B61767261446566656E6365496E7374616C6C"), QStringLiteral("--terminal-id"),
                                   QStringLiteral("1001"), QStringLiteral("--pos-stand-in"), QStringLiteral("pos.db")},
                                  output);
    ASSERT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("made the point-of-sale stand-in")));

    frmLogin* login = frmLogin::instance();
    login->txtUserID->setText(QStringLiteral("KASIR01"));
    login->txtPIN->setText(QStringLiteral("1234"));
    login->loginStaff();
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("login sukses")});
    // The fade is stepped by hand, 33 times from 0 to 32, so the test does not wait for a timer.
    for (int tick = 0; tick <= 32; ++tick)
        login->fadeOutStep();
    ASSERT_TRUE(frmMain1::isLoaded());
    frmMain1* window = frmMain1::instance();
    EXPECT_EQ(window->lblStaff->text(), QStringLiteral("KASIR01"));
    EXPECT_EQ(window->lblTID->text(), QStringLiteral("POS-01"));
    // Still the one box from the login: opening the main window added no error message.
    EXPECT_EQ(env.dialogs.boxes().size(), 1) << env.dialogs.texts().join(QLatin1Char('|')).toStdString();
    delete window;
    // The login window is deleted just when it is still loaded.
    if (frmLogin::isLoaded())
        delete frmLogin::instance();
    // The database connection is shared, so it is closed before the test folder goes away.
    closePosDb();
}
