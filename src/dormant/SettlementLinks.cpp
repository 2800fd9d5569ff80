/*
 * Gives all callers the same SettlementLinks object, built on first use.
 */
#include "SettlementLinks.h"

SettlementLinks& SettlementLinks::instance()
{
    static SettlementLinks links;
    return links;
}
