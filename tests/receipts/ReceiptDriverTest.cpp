/*
 * Runs a sample receipt driver from its settings file to the printed bytes and checks what the
 * operator is told. The driver reads the switches, chooses a layout, prints it through a step
 * runner and then does its end actions, all inside one lambda given to runReceiptDriver. Two kinds
 * of failure part ways here: an exception outside a step runner abandons the rest of the lambda,
 * while one inside a layout step is skipped and the end actions still run.
 */
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "receipts/LayoutSteps.h"
#include "receipts/ReceiptDriver.h"
#include "receipts/ReceiptPrintCheck.h"
#include "ReceiptTestEnvironment.h"
#include "core/Settings.h"
#include "receipts/StrukChoice.h"

#include <gtest/gtest.h>

namespace {

// A driver as the windows write them: switches, table, layout, end actions.
QStringList runDriver()
{
    // Stays empty unless the lambda reaches its last statement, so the tests can tell a finished
    // driver from one that stopped early.
    QStringList done;
    runReceiptDriver("printStrukTest", [&] {
        const StrukOptions options = readStrukSettings();
        const BillReceiptChoice choice = chooseBillReceipt(options, BillReceiptFamily::Message);
        if (choice.formatNotFound) {
            showFormatNotFound();
            // Leaves only the lambda; runDriver still returns its empty list.
            return;
        }
        if (choice.lineWide) {
            // The runner lives in this block, so its cleanup is done before the end actions below.
            LinePrinterSteps run;
            run([&] { run.writer().open("LPT1"); });
            run([&] { run.writer().print({"STRUK"}); });
        }
        if (choice.page != BillPage::None) {
            PageLayoutSteps run;
            run([&] { run.page().print("STRUK"); });
        }
        done << "end actions";
    });
    return done;
}

} // namespace

TEST(ReceiptDriver, PrintsAndRunsItsEndActions)
{
    ReceiptTestEnvironment env;
    env.writeFile("Setting.ini", "[struk]\r\ndefault1=True\r\nmendatar=True\r\nprinter1=True\r\n");
    EXPECT_EQ(runDriver(), QStringList{"end actions"});
    EXPECT_EQ(env.lptBytes(), "STRUK\r\n");
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
}

TEST(ReceiptDriver, NoLayoutShowsTheMessageAndSkipsTheEndActions)
{
    ReceiptTestEnvironment env;
    // These switches convert properly but match no layout for the Message family, so the only box
    // is the format message, without the not-printed text.
    env.writeFile("Setting.ini", "[struk]\r\ndefault2=True\r\nmendatar=True\r\nprinter3=True\r\n");
    EXPECT_TRUE(runDriver().isEmpty());
    EXPECT_EQ(env.dialogs.texts(), QStringList{"Format cetak Struk tidak ditemukan"});
}

TEST(ReceiptDriver, SwitchThatDoesNotConvertIsTheDriversFailure)
{
    ReceiptTestEnvironment env;
    // "Ya" is not accepted as a boolean, so reading the settings throws before a layout is chosen.
    // That is why nothing reaches the port.
    env.writeFile("Setting.ini", "[struk]\r\ndefault1=Ya\r\nmendatar=True\r\nprinter1=True\r\n");
    EXPECT_TRUE(runDriver().isEmpty());
    // The operator reads that the receipt was not printed, and the key and value at fault.
    EXPECT_EQ(env.dialogs.texts(),
              QStringList{ReceiptNotPrintedMessage + "Type mismatch: Setting.ini [struk] default1=Ya (True atau False)\r\n"
                          + errorLogNoticeText()});
    EXPECT_TRUE(env.readFile("errorLog.txt").contains("Error Number      : 13"));
    EXPECT_TRUE(env.lptBytes().isEmpty());
}

TEST(ReceiptDriver, PortThatDoesNotOpenIsToldAsNotPrinted)
{
    ReceiptTestEnvironment env;
    env.writeFile("Setting.ini", "[struk]\r\ndefault1=True\r\nmendatar=True\r\nprinter1=True\r\n");
    LinePort::setDevicePath("LPT1", env.filePath("no/such/folder/LPT1"));
    EXPECT_EQ(runDriver(), QStringList{"end actions"}); // the layout skipped its statements
    // Both the open and the print fail, yet the operator gets a single box.
    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_TRUE(env.dialogs.last().text.startsWith(ReceiptNotPrintedMessage));
    EXPECT_FALSE(env.port.isOpen());
}
