#include "PosFixture.h"

#include "core/ErrorLog.h"
#include "shell/PosLink.h"
#include "shell/ProgramFiles.h"
#include "receipts/ReceiptLogos.h"
#include "collective/frmData.h"
#include "shell/frmMain1.h"
#include "prepaid/TopupReceiptDrivers.h"

// The main window's top-up sales print through the receipt drivers, so "Cetak Struk?" answered Yes
// after a sale reaches a receipt.
TEST(MainWindowReceiptLinks, TheMainWindowsSalesPrintThroughTheTopupReceiptDrivers)
{
    PosFixture env;
    frmMain1* window = frmMain1::instance();
    EXPECT_NE(dynamic_cast<TopupReceiptPrinter*>(window->topupReceipts.get()), nullptr);
    delete window;
}

// The collective window the main window opens asks the main window for its staff id, its list
// refresh, its error number and "Batal" flag and the program's files, and its unload releases the
// main window's toolbar button 13.
TEST(MainWindowReceiptLinks, TheMainWindowPassesItsPartsDownToTheCollectiveWindow)
{
    PosFixture env;
    frmMain1* window = frmMain1::instance();
    frmData& collective = window->collectiveWindow();
    ASSERT_TRUE(collective.host.staffId && collective.host.refreshMainTransactions);
    EXPECT_EQ(collective.host.staffId(), getStaffId());

    // What the inquiry response window reads and sets of the main window, whichever opens it.
    ASSERT_TRUE(collective.host.mainErrnumber && collective.host.setMainStatusBatalInq);
    window->errnumber = 40;
    EXPECT_EQ(collective.host.mainErrnumber(), 40);
    collective.host.setMainStatusBatalInq(true);
    EXPECT_TRUE(window->statusBatalInq);
    window->errnumber = 0;
    window->statusBatalInq = false;

    // The program's files that only their owners name, which no export of the window may replace.
    ASSERT_TRUE(collective.host.programFiles);
    const ProgramFiles files = collective.host.programFiles();
    EXPECT_EQ(files, programOwnFiles());
    QStringList paths;
    for (const ProgramFile& file : files)
        paths << file.path;
    EXPECT_TRUE(paths.contains(errorLogFilePath()));
    for (const QString& logo : receiptLogoFiles())
        EXPECT_TRUE(paths.contains(logo)) << logo.toStdString();

    window->setButtonPressed(13, true);
    EXPECT_TRUE(frmData::unloadWindow());
    EXPECT_FALSE(window->isButtonPressed(13));
    delete window;
}
