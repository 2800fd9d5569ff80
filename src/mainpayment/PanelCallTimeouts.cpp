/*
 * Keeps one shared time-out table, built on first use; reset overwrites it in place.
 */
#include "mainpayment/PanelCallTimeouts.h"

PanelCallTimeouts& PanelCallTimeouts::table()
{
    static PanelCallTimeouts timeouts;
    return timeouts;
}

void PanelCallTimeouts::reset()
{
    table() = PanelCallTimeouts{};
}
