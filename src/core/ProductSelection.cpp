/*
 * Shares one product selection; assigning a fresh one empties its fields.
 */
#include "core/ProductSelection.h"

#include "core/SharedRecords.h"

ProductSelection& ProductSelection::instance()
{
    return SharedRecords::instanceOf<ProductSelection>();
}

void ProductSelection::reset()
{
    instance() = ProductSelection{};
}
