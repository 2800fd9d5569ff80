/*
 * Gives access to one shared bill record, which reset() overwrites with defaults.
 */
#include "gateway/TelkomBill.h"

#include "core/SharedRecords.h"

TelkomBill& TelkomBill::instance()
{
    return SharedRecords::instanceOf<TelkomBill>();
}

void TelkomBill::reset()
{
    instance() = TelkomBill{};
}
