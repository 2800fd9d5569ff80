#include "PosFixture.h"

#include "shell/PosLink.h"
#include "prepaid/TopupReceiptDrivers.h"
#include "collective/frmData.h"
#include "shell/frmMain1.h"

// The main window's top-up sales print through the receipt drivers, so "Cetak Struk?" answered Yes
// after a sale reaches a receipt.
TEST(MainWindowReceiptLinks, TheMainWindowsSalesPrintThroughTheTopupReceiptDrivers)
{
    PosFixture env;
    frmMain1* window = frmMain1::instance();
    EXPECT_NE(dynamic_cast<TopupReceiptPrinter*>(window->topupReceipts.get()), nullptr);
    delete window;
}

// The collective window the main window opens asks the main window for its staff id and its list
// refresh, and its unload releases the main window's toolbar button 13.
TEST(MainWindowReceiptLinks, TheMainWindowPassesItsPartsDownToTheCollectiveWindow)
{
    PosFixture env;
    frmMain1* window = frmMain1::instance();
    frmData& collective = window->collectiveWindow();
    ASSERT_TRUE(collective.host.staffId && collective.host.refreshMainTransactions);
    EXPECT_EQ(collective.host.staffId(), getStaffId());
    window->setButtonPressed(13, true);
    EXPECT_TRUE(frmData::unloadWindow());
    EXPECT_FALSE(window->isButtonPressed(13));
    delete window;
}
