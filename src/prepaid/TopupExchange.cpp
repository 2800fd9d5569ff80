#include "TopupExchange.h"

#include "SharedRecords.h"

TopupExchange& TopupExchange::instance()
{
    return SharedRecords::instanceOf<TopupExchange>();
}

void TopupExchange::reset()
{
    instance() = TopupExchange{};
}
