#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class PageSurface;

// The logo pictures of the page receipts: files in the program folder, drawn with their top-left
// corner at a position in millimetres at their own size.
namespace ReceiptLogo {
inline const QString Vor46 = QStringLiteral("LogoVOR46.bmp");               // electricity, NPLN, bank "VOR"
inline const QString Vor46Pgn = QStringLiteral("LogoVOR46-PGN.bmp");        // PGN receipts
inline const QString BiiMayBank = QStringLiteral("logo_bii_v1MayBank.bmp"); // bank "BII"
inline const QString Bri01 = QStringLiteral("logo_bri01.jpg");              // bank "BRI" on bill receipts
inline const QString Bri01Bitmap = QStringLiteral("logo_bri01.bmp");        // the same logo as the reprints name it
} // namespace ReceiptLogo

// The logo files in the program folder: the program's files, which no export may replace.
QStringList receiptLogoFiles();

struct LogoPlacement
{
    QString file; // file name in the program folder
    double x = 0; // millimetres
    double y = 0;
    bool operator==(const LogoPlacement&) const = default;
};

// The printing window decides where a bank logo sits: (5, 5) in the collective window, (5, 3) in
// the main window.
enum class PrintingWindow { Collective, Main };

// The bank logo of a message receipt, by the answer's BankName compared exactly (case counts):
// "BII", "VOR" and "BRI" ("BRI" only where `knowsBri`: the SUF and ADR drivers know only the first
// two). Any other name draws nothing.
std::optional<LogoPlacement> bankLogoFor(const QString& bankName, PrintingWindow window, bool knowsBri = true);

// The postpaid electricity first print's logos, one per bill month: (161, 35) under default1
// (format 1), (165, 42) under default2 (format 2), then for each further month k = 2 .. billCount
// the same x at y = 103, 170, 237 (format 1) or 109, 176, 243 (format 2).
QList<LogoPlacement> electricityLogoPositions(int format, int billCount);

// The fixed logo of the prepaid electricity and NPLN receipts, and of the PGN receipts: (5, 5).
LogoPlacement electricityProductLogo();
LogoPlacement pgnLogo();

// Loads the logo from the program folder and draws it on the surface in millimetres (the surface
// is switched to millimetres first). A file that is missing or no picture throws KavraError
// (53 file not found, 481 invalid picture): the driver's failure, so no receipt prints.
void drawLogo(PageSurface& surface, const LogoPlacement& logo);

// The main window's bank logo (printBankLogo): the logo of its biller receipt's bank name
// (MainReceiptRecords::window().messageReceipt.bankName) drawn on the printer at (5, 3); any other
// name draws nothing and reads no file. A missing logo throws as drawLogo does.
void printBankLogo();
