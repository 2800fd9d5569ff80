#pragma once

#include "core/Provisioning.h"
#include "core/SharedDatabase.h"
#include "TestEnvironment.h"
#include "support/GatewayTerminal.h"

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
    ASSERT_NO_FATAL_FAILURE(pointTerminalAtGateway(gateway));
}
