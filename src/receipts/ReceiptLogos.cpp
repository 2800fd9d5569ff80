/*
 * Decides which logo goes where on a page receipt, and draws it. The placement functions return a
 * file name and a position without touching a device; drawLogo loads the file and paints it on the
 * given surface. printBankLogo joins both steps for the main window.
 */
#include "receipts/ReceiptLogos.h"

#include "core/KavraError.h"
#include "receipts/MainReceiptRecords.h"
#include "platform/OutputFile.h"
#include "platform/PageSurface.h"
#include "platform/ProgramFolder.h"
#include "receipts/ReceiptLogoArtwork.h"

namespace {

// The logos are the program's files: no export may replace one.
[[maybe_unused]] const bool logosAreProgramFiles = addProgramFileSource([] {
    // Built from the installer's own list, so a logo added there is protected here as well.
    QStringList files;
    for (const QString& name : receiptLogoFileNames())
        files << ProgramFolder::filePath(name);
    return files;
});

} // namespace

std::optional<LogoPlacement> bankLogoFor(const QString& bankName, PrintingWindow window, bool knowsBri)
{
    const double y = window == PrintingWindow::Collective ? 5 : 3;
    if (bankName == QLatin1String("BII"))
        return LogoPlacement{ReceiptLogo::BiiMayBank, 5, y};
    if (bankName == QLatin1String("VOR"))
        return LogoPlacement{ReceiptLogo::Vor46, 5, y};
    if (knowsBri && bankName == QLatin1String("BRI"))
        return LogoPlacement{ReceiptLogo::Bri01, 5, y};
    return std::nullopt;
}

QList<LogoPlacement> electricityLogoPositions(int format, int billCount)
{
    const double x = format == 2 ? 165 : 161;
    QList<LogoPlacement> logos{{ReceiptLogo::Vor46, x, format == 2 ? 42.0 : 35.0}};
    double top = format == 2 ? 20 : 14;
    for (int month = 2; month <= billCount; ++month) {
        // Format 1 starts with top = 14, so month 2 lands at 14 + 89 = 103 and month 3 at 81 + 89
        // = 170. A bill count of 1 or less leaves just the first logo.
        logos.append({ReceiptLogo::Vor46, x, top + 89});
        top += 67;
    }
    return logos;
}

LogoPlacement electricityProductLogo()
{
    return {ReceiptLogo::Vor46, 5, 5};
}

LogoPlacement pgnLogo()
{
    return {ReceiptLogo::Vor46Pgn, 5, 5};
}

void drawLogo(PageSurface& surface, const LogoPlacement& logo)
{
    QImage picture;
    try {
        // Loading comes before any change to the surface, so a failed load leaves its scale mode
        // as it was.
        picture = PageSurface::loadPicture(ProgramFolder::filePath(logo.file));
    } catch (const DeviceError& error) {
        throw KavraError(error.number(), error.description(), QStringLiteral("drawLogo"));
    }
    surface.setScaleMode(PageSurface::ScaleMode::Millimetres);
    surface.paintPicture(picture, logo.x, logo.y, logo.file);
}

void printBankLogo()
{
    if (const auto logo = bankLogoFor(MainReceiptRecords::window().messageReceipt.bankName, PrintingWindow::Main))
        drawLogo(PageSurface::printer(), *logo);
}
