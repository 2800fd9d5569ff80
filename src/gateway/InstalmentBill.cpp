#include "InstalmentBill.h"

#include "SharedRecords.h"

InstalmentBill& InstalmentBill::instance()
{
    return SharedRecords::instanceOf<InstalmentBill>();
}

void InstalmentBill::reset()
{
    instance() = InstalmentBill{};
}
