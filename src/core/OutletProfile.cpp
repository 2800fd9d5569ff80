/*
 * Shares one outlet profile; reset blanks both texts in place.
 */
#include "core/OutletProfile.h"

#include "core/SharedRecords.h"

OutletProfile& OutletProfile::instance()
{
    return SharedRecords::instanceOf<OutletProfile>();
}

void OutletProfile::reset()
{
    instance() = OutletProfile{};
}
