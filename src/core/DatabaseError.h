#pragma once

#include <QString>

// Raises the failure of a database operation to the calling routine.
[[noreturn]] void throwDatabaseError(const QString& description, const QString& source);
