#include "PosFixture.h"

#include "shell/PosLink.h"
#include "prepaid/TopupReceiptLinks.h"
#include "collective/frmData.h"
#include "shell/frmMain1.h"

// The main window installs the top-up family's receipt drivers, so "Cetak Struk?" answered Yes
// after a sale reaches a receipt.
TEST(MainWindowReceiptLinks, TheMainWindowInstallsTheTopupReceiptDrivers)
{
    PosFixture env;
    const std::function<void()> savedEnd = frmMain1::endProcess;
    frmMain1::endProcess = [] {};
    TopupReceiptLinks& links = TopupReceiptLinks::instance();
    links = {};
    frmMain1* window = frmMain1::instance();
    EXPECT_TRUE(links.printTopupReceipt && links.printTokenReceipt && links.printTopupStatusReceipt &&
                links.reprintTopupReceipt && links.reprintTokenReceipt);
    delete window;
    links = {};
    frmMain1::endProcess = savedEnd;
}

// The collective window the main window opens asks the main window for its staff id and its list
// refresh, and its unload releases the main window's toolbar button 13.
TEST(MainWindowReceiptLinks, TheMainWindowPassesItsPartsDownToTheCollectiveWindow)
{
    PosFixture env;
    const std::function<void()> savedEnd = frmMain1::endProcess;
    frmMain1::endProcess = [] {};
    frmMain1* window = frmMain1::instance();
    frmData& collective = window->collectiveWindow();
    ASSERT_TRUE(collective.host.staffId && collective.host.refreshMainTransactions);
    EXPECT_EQ(collective.host.staffId(), getStaffId());
    window->setButtonPressed(13, true);
    EXPECT_TRUE(frmData::unloadWindow());
    EXPECT_FALSE(window->isButtonPressed(13));
    delete window;
    frmMain1::endProcess = savedEnd;
}
