#pragma once

#include "core/Provisioning.h"

// kavra-provision's part of the shell: the point-of-sale stand-in with section db of
// Setting.ini pointing at it, and the shell's installation settings (feed, report and update
// hosts, update publisher and its trust anchor).
ProvisionPlan shellProvisioning();
