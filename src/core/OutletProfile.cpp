#include "OutletProfile.h"

#include "SharedRecords.h"

OutletProfile& OutletProfile::instance()
{
    return SharedRecords::instanceOf<OutletProfile>();
}

void OutletProfile::reset()
{
    instance() = OutletProfile{};
}
