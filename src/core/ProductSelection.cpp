#include "ProductSelection.h"

#include "SharedRecords.h"

ProductSelection& ProductSelection::instance()
{
    return SharedRecords::instanceOf<ProductSelection>();
}

void ProductSelection::reset()
{
    instance() = ProductSelection{};
}
