#include "PosFixture.h"

#include "shell/MenuControl.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "shell/frmMain1.h"
#include "dormant/frmSettingHost.h"
#include "support/TimerDriving.h"

#include <QTest>

// The menu key of the gateway host settings: no menu item carries it, and an item that did would
// open the window modally beside the main window.
TEST(HostSettingsMenuKeyTest, NoItemCarriesTheKeyAndAnItemThatDidOpensTheWindow)
{
    PosFixture env;
    frmMain1::endProcess = [] {};
    frmMain1* window = frmMain1::instance();
    window->move(40, 30);
    window->show();
    EXPECT_EQ(window->menuControl->indexOf(QStringLiteral("keyRuravodKavraGateway")), 0);

    window->menuControl->addItem(QString(), QStringLiteral("keyRuravodKavraGateway"), MenuControl::Command,
                                 QStringLiteral("Setting Host"));
    QPoint offset;
    WhenModalShown<frmSettingHost> whileOpen([&](frmSettingHost& host) {
        offset = host.pos() - window->pos();
        QTest::mouseClick(host.cmdBatal, Qt::LeftButton);
    });
    window->menuItemClick(window->menuControl->indexOf(QStringLiteral("keyRuravodKavraGateway")));
    EXPECT_TRUE(whileOpen.acted());
    EXPECT_EQ(offset, QPoint(60, 53));
    EXPECT_TRUE(window->isEnabled());
    delete window;
}
