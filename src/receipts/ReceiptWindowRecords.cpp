/*
 * Reloads a window's own receipt switches from the stored settings.
 */
#include "receipts/ReceiptWindowRecords.h"

#include "core/Settings.h"

void ReceiptWindowRecords::readStrukOptions()
{
    readStrukSettings(strukOptions);
}
