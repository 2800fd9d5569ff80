/*
 * Holds one process-wide set of default time-outs, which defaults() copies out and setDefaults()
 * overwrites for later callers.
 */
#include "gateway/GatewayTimeouts.h"

namespace {
GatewayTimeouts& defaultStorage()
{
    static GatewayTimeouts timeouts;
    return timeouts;
}
}

GatewayTimeouts GatewayTimeouts::defaults()
{
    return defaultStorage();
}

void GatewayTimeouts::setDefaults(const GatewayTimeouts& timeouts)
{
    defaultStorage() = timeouts;
}
