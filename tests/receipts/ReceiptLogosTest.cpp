/*
 * Checks where receipt logos go, which bank gets one, and how a logo file is loaded and drawn. The
 * position and choice functions return plain LogoPlacement values, a file name with millimetre
 * coordinates, and drawLogo puts such a value on the recording page of ReceiptTestEnvironment. The
 * drawing test takes the program folder through three states in a fixed order: no logo files,
 * installed files, and one file overwritten with text.
 */
#include "core/KavraError.h"
#include "receipts/ReceiptLogoArtwork.h"
#include "receipts/ReceiptLogos.h"
#include "ReceiptTestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(ReceiptLogos, ElectricityLogosOnePerBillMonth)
{
    using L = QList<LogoPlacement>;
    const QString v = ReceiptLogo::Vor46;
    // The first argument is the page format and the second the number of bill months. The x
    // position stays at 161 while y moves down 67 or 68 mm per month: 35, 103, 170 and, with four
    // months, 237.
    EXPECT_EQ(electricityLogoPositions(1, 3), (L{{v, 161, 35}, {v, 161, 103}, {v, 161, 170}}));
    EXPECT_EQ(electricityLogoPositions(1, 4).last(), (LogoPlacement{v, 161, 237}));
    EXPECT_EQ(electricityLogoPositions(2, 4), (L{{v, 165, 42}, {v, 165, 109}, {v, 165, 176}, {v, 165, 243}}));
    EXPECT_EQ(electricityLogoPositions(1, 1).size(), 1);
    // Zero months still gives one logo, the same as one month.
    EXPECT_EQ(electricityLogoPositions(1, 0).size(), 1);
}

TEST(ReceiptLogos, BankLogoByExactNameAndWindow)
{
    EXPECT_EQ(bankLogoFor("BII", PrintingWindow::Collective), (LogoPlacement{ReceiptLogo::BiiMayBank, 5, 5}));
    EXPECT_EQ(bankLogoFor("VOR", PrintingWindow::Main), (LogoPlacement{ReceiptLogo::Vor46, 5, 3}));
    EXPECT_EQ(bankLogoFor("BRI", PrintingWindow::Main), (LogoPlacement{ReceiptLogo::Bri01, 5, 3}));
    EXPECT_FALSE(bankLogoFor("BRI", PrintingWindow::Main, false)); // SUF and ADR know BII and VOR only
    // Case and trailing blanks count in the comparison, so "vor" and "VOR " find no placement.
    EXPECT_FALSE(bankLogoFor("vor", PrintingWindow::Collective));
    EXPECT_FALSE(bankLogoFor("VOR ", PrintingWindow::Collective));
    EXPECT_FALSE(bankLogoFor("", PrintingWindow::Collective));
    EXPECT_EQ(pgnLogo(), (LogoPlacement{ReceiptLogo::Vor46Pgn, 5, 5}));
    EXPECT_EQ(electricityProductLogo(), (LogoPlacement{ReceiptLogo::Vor46, 5, 5}));
}

TEST(ReceiptLogos, DrawnFromTheProgramFolderAtTheirOwnSize)
{
    ReceiptTestEnvironment env;
    try {
        drawLogo(env.page, electricityProductLogo());
        FAIL() << "a missing logo must fail the driver";
    } catch (const KavraError& error) {
        EXPECT_EQ(error.number(), 53);
    }
    // The failed draw must leave no half-made entry on the page.
    EXPECT_TRUE(env.page.entries().isEmpty());

    EXPECT_EQ(installReceiptLogos(env.folder()), receiptLogoFileNames());
    for (const QString& name : receiptLogoFileNames()) {
        const LogoPlacement logo{name, 161, 103};
        drawLogo(env.page, logo);
        const auto drawn = env.page.entriesOf(RecordingPageSurface::Entry::Picture).last();
        EXPECT_EQ(drawn.text, name);
        EXPECT_NEAR(drawn.xMm(), 161, 1e-9);
        EXPECT_NEAR(drawn.yMm(), 103, 1e-9);
        // 150 x 46 pixels at 96 dpi
        EXPECT_NEAR(drawn.sizeTwips.width(), 150 * 15, 2) << name.toStdString();
        // At 1440 twips to the inch, 96 dpi makes 15 twips per pixel, so 46 pixels are 690 twips;
        // the tolerance of 2 leaves room for rounding.
        EXPECT_NEAR(drawn.sizeTwips.height(), 46 * 15, 2) << name.toStdString();
    }

    env.writeFile(ReceiptLogo::Vor46, "not a picture");
    EXPECT_TRUE(installReceiptLogos(env.folder()).isEmpty()); // existing files are kept
    try {
        drawLogo(env.page, electricityProductLogo());
        FAIL() << "a file that is no picture must fail the driver";
    } catch (const KavraError& error) {
        EXPECT_EQ(error.number(), 481);
    }
    // With true as second argument existing files are replaced too, so the list names the whole
    // set and the broken logo can be drawn again.
    EXPECT_EQ(installReceiptLogos(env.folder(), true).size(), receiptLogoFileNames().size());
    EXPECT_NO_THROW(drawLogo(env.page, electricityProductLogo()));
}
