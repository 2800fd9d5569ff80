#pragma once

#include "platform/OutputFile.h"

// The program's files that only their owners can name: the error log, the receipt logos, the
// stand-in database the settings name, with its journals, and the update programs with their
// signatures and the trust anchor the settings name. The windows that export pass them to the
// export's check (isProgramOwnFile), which knows the rest by their folders; read at each export,
// as the settings name them then. Each is named as what it is, as the operator is told when an
// export would replace it (the stand-in database as one of the program's databases).
ProgramFiles programOwnFiles();
