#pragma once

#include <QStringList>

// The program's files that only their owners can name: the error log, the receipt logos and the
// stand-in database the settings name, with its journals. The windows that export pass them to the
// export's check (isProgramOwnFile), which knows the rest by their folders; read at each export,
// as the settings name them then.
QStringList programOwnFiles();
