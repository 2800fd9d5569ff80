#include "core/DatabaseError.h"

#include "core/KavraError.h"

namespace {
// The number the database layer reports its failures with (an unspecified provider error).
constexpr int kDatabaseErrorNumber = -2147467259;
} // namespace

void throwDatabaseError(const QString& description, const QString& source)
{
    throw KavraError(kDatabaseErrorNumber, description, source);
}
