/*
 * Empties the stored values behind a receipt copy, keeps the program-wide pad widths and builds
 * right-aligned amounts.
 */
#include "receipts/StoredReceiptRow.h"

#include "core/SharedRecords.h"
#include "core/WindowHelpers.h"

void clearStoredReceiptRow(StoredReceiptRow& row, ReceiptFooter& footer)
{
    footer.footerDate.clear();
    footer.footerTime.clear();
    // Assigning a new row also empties fields added to the struct later.
    row = StoredReceiptRow{};
}

ReceiptPadWidths& ReceiptPadWidths::instance()
{
    return SharedRecords::instanceOf<ReceiptPadWidths>();
}

void ReceiptPadWidths::reset()
{
    instance() = ReceiptPadWidths{};
}

QString paddedAmount(const QString& amountText, qint16& pad)
{
    pad = getStrukPadding(amountText);
    return QString(pad, QLatin1Char(' ')) + amountText;
}
