/*
 * Builds the program's errors, keeping the description as UTF-8 bytes too, so that what() can
 * return a pointer that stays valid as long as the error object.
 */
#include "core/KavraError.h"

#include <cerrno>

KavraError::KavraError(int number, const QString& description, const QString& source, int lastSystemError)
    : m_number(number)
    , m_description(description)
    , m_source(source)
    , m_lastSystemError(lastSystemError)
    , m_what(description.toUtf8())
{
}

KavraError KavraError::typeMismatch(const QString& source)
{
    return KavraError(TypeMismatch, QStringLiteral("Type mismatch"), source);
}

KavraError KavraError::overflow(const QString& source)
{
    return KavraError(Overflow, QStringLiteral("Overflow"), source);
}

KavraError KavraError::permissionDenied(const QString& source)
{
    return KavraError(PermissionDenied, QStringLiteral("Permission denied"), source);
}

// errno is read here, when the body runs, so calls made after the failure can change it.
KavraError KavraError::fromSystem(int number, const QString& description, const QString& source)
{
    return KavraError(number, description, source, errno);
}
