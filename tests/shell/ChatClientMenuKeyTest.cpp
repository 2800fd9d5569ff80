/*
 * Drives the main window's menu by key to show the chat client and checks that it opens on top of
 * other windows. The test adds a menu item for the key itself, because the menu has none.
 */
#include "PosFixture.h"

#include "shell/MenuControl.h"
#include "dormant/frmKavraChatClient.h"
#include "shell/frmMain1.h"
#include "support/TimerDriving.h"

#include <gtest/gtest.h>

// The chat client opens for the menu key keyLayananInfoKavra, which no menu item carries.
TEST(ChatClientMenuKey, NoItemCarriesTheKeyAndTheKeyShowsTheChatClientModally)
{
    PosFixture env;
    const auto savedEnd = frmMain1::endProcess;
    // An empty function stands in so that the window cannot end the test process; the saved one is
    // put back last.
    frmMain1::endProcess = [] {};
    frmMain1* window = frmMain1::instance();
    EXPECT_EQ(window->menuControl->indexOf(QStringLiteral("keyLayananInfoKavra")), 0);

    window->menuControl->addItem(QStringLiteral("keySetting"), QStringLiteral("keyLayananInfoKavra"), MenuControl::Command,
                                 QStringLiteral("Layanan"));
    bool wasTopMost = false;
    // Has to be set up before the click, since a modal window holds that call until it is closed.
    WhenModalShown<frmKavraChatClient> whileOpen([&](frmKavraChatClient& chat) {
        wasTopMost = chat.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        chat.close();
    });
    window->menuItemClick(window->menuControl->indexOf(QStringLiteral("keyLayananInfoKavra")));
    EXPECT_TRUE(whileOpen.acted());
    EXPECT_TRUE(wasTopMost);
    delete window;
    frmMain1::endProcess = savedEnd;
}
