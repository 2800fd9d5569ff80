#pragma once

#include <QtGlobal>

// The number of files (descriptors: files, sockets, pipes, the event objects of Qt's threads) the
// process may hold open at once. The system starts a program with a low soft limit (often 1024)
// under a much higher hard one; past the soft limit any open fails, and Qt ends the process when
// a thread it starts cannot get its event object. Listeners size what peers may take by it.
namespace OpenFileLimit {

// Raises the soft limit to the hard limit, as far as the system allows (the program's start-up).
// Returns the soft limit in effect afterwards.
qint64 raiseToHardLimit();

// The soft limit in effect; a very large number when there is none.
qint64 softLimit();

// The descriptors the process holds now; -1 when the system does not tell.
int openCount();

} // namespace OpenFileLimit
