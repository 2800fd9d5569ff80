#include "DatabaseError.h"

#include <stdexcept>

void throwDatabaseError(const QString& description, const QString& source)
{
    throw std::runtime_error((source + QStringLiteral(": ") + description).toStdString());
}
