#pragma once

#include "gateway/GatewayTimeouts.h"

// The time-outs (ms) the main window's panels give their gateway calls: one table for the run.
// Tests shorten it through table() and put the panels' own values back with reset().
struct PanelCallTimeouts
{
    GatewayTimeouts billInquiry{60000, 60000, 60000};
    // The bill payment keeps the frame's default for its send phase.
    int billPaymentConnectMs = 60000;
    int billPaymentReceiveMs = 60000;
    GatewayTimeouts prepaidInquiry{60000, 60000, 60000};
    // The token purchase of the prepaid products ("PPLN", "DEV2"), and of every other product.
    GatewayTimeouts prepaidPurchase{160000, 3000, 160000};
    GatewayTimeouts otherPurchase{50000, 3000, 50000};

    static PanelCallTimeouts& table();
    static void reset();
};
