#pragma once

#include "ClientRegistry.h"
#include "Provisioning.h"
#include "SharedDatabase.h"
#include "StoredKeys.h"
#include "TestEnvironment.h"
#include "support/GatewaySimulatorProcess.h"

#include <gtest/gtest.h>

// A terminal as the panels' tests need it: the databases provisioned in the program folder, the
// terminal id, the registry pointing at the gateway simulator, trace number 57 stored, and the
// installation and terminal keys. Call with ASSERT_NO_FATAL_FAILURE.
inline void setUpGatewayTerminal(const TestEnvironment& environment, const GatewaySimulatorProcess& gateway)
{
    ProvisionRun run;
    run.home = environment.folder();
    provisionDatabases(run);
    ASSERT_FALSE(run.failed) << run.said.join('\n').toStdString();
    SharedDatabase::reset();
    writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("12345678"));
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), gateway.portText());
    writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
    ASSERT_TRUE(StoredKeys::storeInstallationKey(QStringLiteral("00112233445566778899AABBCCDDEEFF")));
    ASSERT_TRUE(StoredKeys::storeTerminalKey(GatewaySimulatorProcess::testTerminalKey()));
}
