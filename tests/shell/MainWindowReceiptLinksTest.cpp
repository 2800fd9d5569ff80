#include "PosFixture.h"

#include "TopupReceiptLinks.h"
#include "frmMain1.h"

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
