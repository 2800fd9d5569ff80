/*
 * Keeps one shared postpaid receipt record and empties it by assigning a default-built one.
 */
#include "receipts/LegacyPostpaidReceipt.h"

#include "core/SharedRecords.h"

LegacyPostpaidReceipt& LegacyPostpaidReceipt::instance()
{
    return SharedRecords::instanceOf<LegacyPostpaidReceipt>();
}

void LegacyPostpaidReceipt::reset()
{
    instance() = LegacyPostpaidReceipt{};
}
