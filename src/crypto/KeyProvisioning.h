#pragma once

#include "core/Provisioning.h"

// kavra-provision's part of the keys: their options, checks and step:
//   --installation-key HEX    installation key (registry id\gen_id)
//   --terminal-key HEX        terminal key (registry cKey\Key, stored enciphered with the
//                             installation key)
//   --pin PIN | --pin -       the stored PIN of tblPIN, enciphered with the installation key;
//                             "-" reads it from the first line of standard input
//   --koneksi-user NAME, --koneksi-password TEXT
//                             the koneksi tool's login (the password kept as a salted hash)
//   --reset-password TEXT | -  the reset password of the gateway host settings (cKey\PwdResetDB,
//                             kept as a salted hash); "-" reads it from standard input
// Values that exist are kept unless --force is given. No PIN, key or password is ever printed.
// A run whose options cannot all be stored (a terminal key or PIN without any installation key,
// one half of the koneksi login) is refused before anything is written.
ProvisionPlan keyProvisioning();

// True when the run gives an installation key or one is stored already.
bool provisionHasInstallationKey(const ProvisionRun& run);
