#pragma once

#include <QString>

// The first routine of the client. Refuses a second running copy unless the per-user setting
// CanRun is "YES" (and then writes nothing), writes "NO" into CanRun, writes the two timing
// defaults when they are empty and opens the login window. Returns false when the process must
// end at once.
bool startClient();

// The program's name for the per-user settings and the single-instance lock: the executable's
// file name without its extension.
QString programName();

// "  Kavra Client ver.1.2.9"
QString refusalTitle();
