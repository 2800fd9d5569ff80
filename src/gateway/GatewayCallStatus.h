#pragma once

// How the XML-RPC layer classes an answer (the numbers are the protocol library's own).
enum class GatewayCallStatus : int {
    NotInitialised = 0,
    HttpError = 1,
    Fault = 2,
    Success = 3,
    ParseError = 4,
};
