#include "PosFixture.h"

#include "KolektifLinks.h"
#include "LegacyReprintLayouts.h"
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

// The main window installs the legacy reprint window's receipt layouts, so that a legacy window the
// program opens prints every receipt its dispatchers reach.
TEST(MainWindowReceiptLinks, TheMainWindowInstallsTheLegacyWindowsLayouts)
{
    PosFixture env;
    const std::function<void()> savedEnd = frmMain1::endProcess;
    frmMain1::endProcess = [] {};
    LegacyReprintLayouts& layouts = LegacyReprintLayouts::instance();
    layouts = {};
    frmMain1* window = frmMain1::instance();
    const LegacyLayout every[] = {
        LEGACY_LAYOUT(printStrukPLNMendatarResi), LEGACY_LAYOUT(printStrukPLNMendatarNonSub),
        LEGACY_LAYOUT(printStrukPLNMenurun),      LEGACY_LAYOUT(printStrukPLNPerArea),
        LEGACY_LAYOUT(printStrukPLNMendatar2),    LEGACY_LAYOUT(printStrukPLNMendatar1),
        LEGACY_LAYOUT(printStrukPLNMenurun1),     LEGACY_LAYOUT(printStrukPLNMenurun2),
        LEGACY_LAYOUT(printStrukPLNFormatBaru),   LEGACY_LAYOUT(printStrukPLNMenurunLama),
        LEGACY_LAYOUT(printStrukPLNMenurunNonSub), LEGACY_LAYOUT(printStrukPLNNoRef),
        LEGACY_LAYOUT(printStrukPLNAjRef),        LEGACY_LAYOUT(printStrukPLNGspRef),
        LEGACY_LAYOUT(printStrukPPLN),            LEGACY_LAYOUT(printStrukCicilanKTA),
        LEGACY_LAYOUT(printStrukPPLNSatu),        LEGACY_LAYOUT(printStrukPPLNMendatar),
        LEGACY_LAYOUT(printStrukPPLNRataKanan),   LEGACY_LAYOUT(printStrukPPLNLpt),
        LEGACY_LAYOUT(printStrukTelkomWOM),       LEGACY_LAYOUT(printStrukPLNBayar),
    };
    for (const LegacyLayout& layout : every)
        EXPECT_TRUE(bool(layouts.*layout.member)) << layout.name;
    delete window;
    layouts = {};
    frmMain1::endProcess = savedEnd;
}
