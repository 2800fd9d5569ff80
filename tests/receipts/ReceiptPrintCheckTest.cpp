/*
 * Checks that a receipt which never reached its printer is logged and told to the user. A
 * ReceiptPrintCheck is made first, the printing steps run in an inner block, and
 * reportIfNotPrinted is asked after that block has ended. It returns true when the receipt failed,
 * and then the error log holds the error number and the name passed in as the source.
 */
#include "receipts/LayoutSteps.h"
#include "platform/PrinterPageSurface.h"
#include "receipts/ReceiptPrintCheck.h"
#include "ReceiptTestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include "support/UnreadPipe.h"

TEST(ReceiptPrintCheck, MissingPrinterIsLoggedAndToldAsNotPrinted)
{
    ReceiptTestEnvironment env;
    PrinterPageSurface noPrinter("kavra-no-such-printer");
    PageSurface::setInstance(&noPrinter);
    ReceiptPrintCheck check;
    {
        PageLayoutSteps run;
        // Neither step throws out of run, so the test reaches the check although the printer does
        // not exist.
        run([&] { run.page().setScaleMode(PageSurface::ScaleMode::Millimetres); });
        run([&] { run.page().print("STRUK"); });
    }
    EXPECT_TRUE(check.reportIfNotPrinted("printStrukPaymentKolektif"));
    // The recording page goes back in as the shared instance, because noPrinter is a local object
    // and must not stay registered after the test.
    PageSurface::setInstance(&env.page);

    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_TRUE(env.dialogs.last().text.startsWith(ReceiptNotPrintedMessage));
    EXPECT_TRUE(env.dialogs.last().text.endsWith(errorLogNoticeText()));
    const QString log = QString::fromLatin1(env.readFile("errorLog.txt"));
    EXPECT_TRUE(log.contains("Error Number      : 482")) << log.toStdString();
    EXPECT_TRUE(log.contains("Error Source      : printStrukPaymentKolektif")) << log.toStdString();
}

TEST(ReceiptPrintCheck, PortNotOpenedIsReportedAndEarlierFailuresAreForgotten)
{
    ReceiptTestEnvironment env;
    env.port.failAtOperation(1);
    EXPECT_THROW(env.port.open("LPT1"), DeviceError); // a failure from before the receipt

    // Made after the failure above, so that failure must not count against this receipt; the
    // expected result is false and no box.
    ReceiptPrintCheck check;
    {
        LinePrinterSteps run;
        run([&] { run.writer().open("LPT1"); });
        run([&] { run.writer().print({"STRUK"}); });
    }
    EXPECT_FALSE(check.reportIfNotPrinted("printStruk"));
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());

    // The folder does not exist, so the open fails and is logged as error 75.
    LinePort::setDevicePath("LPT1", env.filePath("no/such/folder/LPT1"));
    ReceiptPrintCheck second;
    {
        LinePrinterSteps run;
        run([&] { run.writer().open("LPT1"); });
    }
    EXPECT_TRUE(second.reportIfNotPrinted("printStruk"));
    EXPECT_TRUE(QString::fromLatin1(env.readFile("errorLog.txt")).contains("Error Number      : 75"));
}

// A line printer that never opens (a pipe nobody reads stands for it) is a receipt not printed:
// logged and told, within the port's limit, instead of holding the counter.
TEST(ReceiptPrintCheck, ALinePrinterThatNeverOpensIsToldAsNotPrinted)
{
    ReceiptTestEnvironment env;
    UnreadPipe pipe(env.folder());
    LinePort::setDevicePath("LPT1", pipe.path());
    // Opening a pipe for writing blocks until somebody reads it, so the limit of 300 ms is what
    // ends the wait here.
    env.port.setOpenLimitMs(300);

    ReceiptPrintCheck check;
    {
        LinePrinterSteps run;
        run([&] { run.writer().open("LPT1"); });
        run([&] { run.writer().print({"STRUK"}); });
    }
    EXPECT_TRUE(check.reportIfNotPrinted("printStrukPaymentKolektif"));

    ASSERT_EQ(env.dialogs.boxes().size(), 1);
    EXPECT_TRUE(env.dialogs.last().text.startsWith(ReceiptNotPrintedMessage));
    const QString log = QString::fromLatin1(env.readFile("errorLog.txt"));
    EXPECT_TRUE(log.contains("Error Number      : 75")) << log.toStdString();
}
