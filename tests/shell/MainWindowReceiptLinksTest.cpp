#include "PosFixture.h"

#include "KolektifLinks.h"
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

// Every successful collective payment reaches the collective window's receipt drivers.
TEST(MainWindowReceiptLinks, TheMainWindowInstallsTheCollectiveReceiptDrivers)
{
    PosFixture env;
    const std::function<void()> savedEnd = frmMain1::endProcess;
    frmMain1::endProcess = [] {};
    KolektifLinks& links = KolektifLinks::instance();
    links.printStruk = {};
    frmMain1* window = frmMain1::instance();
    EXPECT_TRUE(bool(links.printStruk));
    delete window;
    EXPECT_FALSE(bool(links.printStruk));
    frmMain1::endProcess = savedEnd;
}
