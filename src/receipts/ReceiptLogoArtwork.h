#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The project's own logo artwork for the files the receipts name (ReceiptLogo): a framed block of
// capitals drawn pixel by pixel, so that no font or display is needed to make them. 150 x 46
// pixels at 96 dpi (about 40 x 12 mm), black on white.
QImage receiptLogoArtwork(const QString& fileName);

// The file names written by installReceiptLogos.
QStringList receiptLogoFileNames();

// Writes every logo file into the folder (the program folder). A file that exists is kept unless
// `replace`. Returns the names written; a file that cannot be written is left out.
QStringList installReceiptLogos(const QString& folder, bool replace = false);

// The kavra-provision step: the logos into the program folder (--force replaces them).
struct ProvisionRun;
void provisionReceiptLogos(ProvisionRun& run);
