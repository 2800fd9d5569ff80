#pragma once

// The three time-outs of a gateway call in milliseconds: making the connection, sending the
// request and waiting for the answer. A method that sets none runs with the defaults.
struct GatewayTimeouts
{
    int connectMs = 60000;
    int sendMs = 30000;
    int receiveMs = 30000;

    // The time-outs of a call whose method sets none; tests shorten them.
    static GatewayTimeouts defaults();
    static void setDefaults(const GatewayTimeouts& timeouts);
};
