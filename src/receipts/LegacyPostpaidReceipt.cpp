#include "LegacyPostpaidReceipt.h"

#include "SharedRecords.h"

LegacyPostpaidReceipt& LegacyPostpaidReceipt::instance()
{
    return SharedRecords::instanceOf<LegacyPostpaidReceipt>();
}

void LegacyPostpaidReceipt::reset()
{
    instance() = LegacyPostpaidReceipt{};
}
