#pragma once

// The libraries the client loads on first use (gateway, database, cipher) are loaded ahead of
// that use once the first window has been painted: the login window reaches the screen without
// them, and a library missing from the system ends the program at start, not in the middle of a
// transaction.
void loadFirstUseLibrariesAfterFirstPaint();
