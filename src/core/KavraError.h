#pragma once

#include "platform/ErrorNumbers.h"

#include <QByteArray>
#include <QString>

#include <exception>

// The one error type of the program: what an event handler catches, logs with writeErrorLog and
// tells the operator. Numbers follow the run-time error numbers the texts were written for
// (ErrorNumbers).
class KavraError : public std::exception, public ErrorNumbers
{
public:
    KavraError(int number, const QString& description, const QString& source = QString(), int lastSystemError = 0);

    // Standard errors with their usual descriptions.
    static KavraError typeMismatch(const QString& source = QString());
    static KavraError overflow(const QString& source = QString());
    static KavraError permissionDenied(const QString& source = QString());
    // An error after a failed system call: lastSystemError is the current errno.
    static KavraError fromSystem(int number, const QString& description, const QString& source = QString());

    int number() const { return m_number; }
    QString description() const { return m_description; }
    QString source() const { return m_source; }
    int lastSystemError() const { return m_lastSystemError; }
    int helpContext() const { return 0; }
    QString helpFile() const { return QString(); }

    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    int m_lastSystemError;
    QByteArray m_what;
};
