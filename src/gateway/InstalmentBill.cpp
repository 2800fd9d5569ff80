/*
 * Gives access to one shared bill record, which reset() overwrites with default values.
 */
#include "gateway/InstalmentBill.h"

#include "core/SharedRecords.h"

InstalmentBill& InstalmentBill::instance()
{
    return SharedRecords::instanceOf<InstalmentBill>();
}

void InstalmentBill::reset()
{
    instance() = InstalmentBill{};
}
