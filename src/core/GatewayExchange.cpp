#include "GatewayExchange.h"

#include "SharedRecords.h"

GatewayExchange& GatewayExchange::instance()
{
    return SharedRecords::instanceOf<GatewayExchange>();
}

void GatewayExchange::reset()
{
    instance() = GatewayExchange{};
}
