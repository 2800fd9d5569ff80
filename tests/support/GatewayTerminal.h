#pragma once

#include "core/ClientRegistry.h"
#include "crypto/StoredKeys.h"
#include "support/GatewaySimulatorProcess.h"

#include <gtest/gtest.h>

// The terminal the exchange tests run: terminal id 12345678, the registry pointing at the gateway
// simulator, trace number 57 stored, and the installation and terminal keys the simulator knows.
// Call with ASSERT_NO_FATAL_FAILURE.
inline void pointTerminalAtGateway(const GatewaySimulatorProcess& gateway)
{
    writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("12345678"));
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), gateway.portText());
    writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
    ASSERT_TRUE(StoredKeys::storeInstallationKey(QStringLiteral("00112233445566778899AABBCCDDEEFF")));
    ASSERT_TRUE(StoredKeys::storeTerminalKey(GatewaySimulatorProcess::testTerminalKey()));
}
