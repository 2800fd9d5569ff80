/*
 * Resets the shared exchange by assigning over it, so held references stay valid.
 */
#include "prepaid/TopupExchange.h"

#include "core/SharedRecords.h"

TopupExchange& TopupExchange::instance()
{
    return SharedRecords::instanceOf<TopupExchange>();
}

void TopupExchange::reset()
{
    instance() = TopupExchange{};
}
