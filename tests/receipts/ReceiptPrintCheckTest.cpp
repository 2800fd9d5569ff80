#include "LayoutSteps.h"
#include "PrinterPageSurface.h"
#include "ReceiptPrintCheck.h"
#include "ReceiptTestEnvironment.h"

#include <gtest/gtest.h>

TEST(ReceiptPrintCheck, MissingPrinterIsLoggedAndToldAsNotPrinted)
{
    ReceiptTestEnvironment env;
    PrinterPageSurface noPrinter("kavra-no-such-printer");
    PageSurface::setInstance(&noPrinter);
    ReceiptPrintCheck check;
    {
        PageLayoutSteps run;
        run([&] { run.page().setScaleMode(PageSurface::ScaleMode::Millimetres); });
        run([&] { run.page().print("STRUK"); });
    }
    EXPECT_TRUE(check.reportIfNotPrinted("printStrukPaymentKolektif"));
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

    ReceiptPrintCheck check;
    {
        LinePrinterSteps run;
        run([&] { run.writer().open("LPT1"); });
        run([&] { run.writer().print({"STRUK"}); });
    }
    EXPECT_FALSE(check.reportIfNotPrinted("printStruk"));
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());

    LinePort::setDevicePath("LPT1", env.filePath("no/such/folder/LPT1"));
    ReceiptPrintCheck second;
    {
        LinePrinterSteps run;
        run([&] { run.writer().open("LPT1"); });
    }
    EXPECT_TRUE(second.reportIfNotPrinted("printStruk"));
    EXPECT_TRUE(QString::fromLatin1(env.readFile("errorLog.txt")).contains("Error Number      : 75"));
}
