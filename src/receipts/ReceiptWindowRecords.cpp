#include "ReceiptWindowRecords.h"

#include "Settings.h"

void ReceiptWindowRecords::readStrukOptions()
{
    readStrukSettings(strukOptions);
}
