#pragma once

#include "core/Provisioning.h"

// kavra-provision's part of the receipt settings. The biller's web address of the postpaid
// receipts ([Profile] plnWebAddress) is written with ProvisionedPlnWebAddress when Setting.ini has
// none; an address the operator set is kept.
// The --receipt option: the receipt switches of section [struk] of Setting.ini, named
// by their keys ("default1,menurun,printer2"), written as the main window's menu writes them.
ProvisionPlan receiptProvisioning();

inline constexpr const char* ProvisionedPlnWebAddress = "www.contoh-listrik.example";
