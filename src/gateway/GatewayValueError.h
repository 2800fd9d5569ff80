#pragma once

#include <stdexcept>
#include <string>

// A gateway answer member that cannot be read as its method reads it (a code that is no number).
class GatewayValueError : public std::runtime_error
{
public:
    explicit GatewayValueError(const std::string& what) : std::runtime_error(what) {}
};
