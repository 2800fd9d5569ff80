/*
 * Keeps one shared transaction record; reset overwrites it in place with defaults.
 */
#include "core/GatewayExchange.h"

#include "core/SharedRecords.h"

GatewayExchange& GatewayExchange::instance()
{
    return SharedRecords::instanceOf<GatewayExchange>();
}

void GatewayExchange::reset()
{
    instance() = GatewayExchange{};
}
