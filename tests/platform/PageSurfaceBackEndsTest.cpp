/*
 * Runs the PDF and printer surfaces through whole jobs. A PDF is written to a temporary folder and
 * its words are read back with their boxes in points, while a bad path and an unknown printer name
 * drive the failure path. A failure shows twice: as a DeviceError from the drawing call and as a
 * job failure collected later with takeJobFailure.
 */
#include "platform/PdfPageSurface.h"
#include "platform/PrinterPageSurface.h"
#include "support/PdfWords.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PdfPageSurface, PlacesTextAtTheMillimetrePosition)
{
    QTemporaryDir dir;
    PdfPageSurface surface(dir.filePath("page-%1.pdf"));
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.setFont("Courier New", 10);
    surface.moveTo(20, 30);
    surface.print("STRUK");
    // print has already ended the line, so only x is set here; y stays one line below STRUK, which
    // the 11.328 pt check depends on.
    surface.setCurrentX(50);
    surface.printKeep("PEMBAYARAN");
    surface.newPage();
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.moveTo(5, 5);
    surface.printKeep("HALAMAN2");
    surface.endDocument();
    EXPECT_FALSE(surface.takeJobFailure());
    // The %1 in the given name became 1 for this first document.
    ASSERT_EQ(surface.lastFileName(), dir.filePath("page-1.pdf"));

    const QList<PdfWord> words = pdfWords(surface.lastFileName());
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(words[0].text, "STRUK");
    EXPECT_NEAR(words[0].xMin, 20 * PdfPointsPerMm, 0.5);
    // The cell's top is at y; pdftotext's box starts at the font's ascent line (about the cell top).
    EXPECT_NEAR(words[0].yMin, 30 * PdfPointsPerMm, 1.5);
    EXPECT_NEAR(words[0].xMax - words[0].xMin, 5 * 6.0, 0.3); // five characters of 6 pt
    EXPECT_EQ(words[1].text, "PEMBAYARAN");
    EXPECT_NEAR(words[1].xMin, 50 * PdfPointsPerMm, 0.5);
    // One line of 10 pt lower: 2320/2048 of 10 pt.
    EXPECT_NEAR(words[1].yMin - words[0].yMin, 11.328, 0.2);
    EXPECT_EQ(words[2].text, "HALAMAN2");
    EXPECT_NEAR(words[2].xMin, 5 * PdfPointsPerMm, 0.5);
}

TEST(PdfPageSurface, UnwritableFileIsAJobFailure)
{
    PdfPageSurface surface("/nonexistent-folder/receipt.pdf");
    EXPECT_THROW(surface.printKeep("A"), DeviceError);
    EXPECT_FALSE(surface.documentOpen());
    EXPECT_TRUE(surface.takeJobFailure());
    // The failed start left no document open, so ending must be harmless.
    EXPECT_NO_THROW(surface.endDocument());
}

TEST(PrinterPageSurface, MissingPrinterSkipsTheJobWithoutCrashing)
{
    PrinterPageSurface surface("kavra-no-such-printer");
    ASSERT_FALSE(surface.printerAvailable());
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.moveTo(5, 5);
    try {
        surface.print("A");
        FAIL() << "printing without a printer must fail";
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.number(), 482);
    }
    EXPECT_THROW(surface.newPage(), DeviceError);
    EXPECT_NO_THROW(surface.endDocument());
    EXPECT_TRUE(surface.takeJobFailure());
    // Taking the failure clears it, so a second call finds none.
    EXPECT_FALSE(surface.takeJobFailure());
}
