#pragma once

#include "platform/ErrorNumbers.h"

#include <QString>

#include <stdexcept>

// A failure of an output device (printer page surface, line-printer port), with the run-time error
// number the operator's error log shows (ErrorNumbers): PrinterError, InvalidPicture,
// FileNotFound, PathFileAccessError (a device that cannot be opened), BadFileNameOrNumber (a port
// written before it was opened), DeviceIoError (a write that failed).
// Platform code cannot raise the program's KavraError (core sits above it); the receipt layer
// turns this one into it where a driver reports the failure.
class DeviceError : public std::runtime_error, public ErrorNumbers
{
public:
    DeviceError(int number, const QString& description);
    int number() const { return m_number; }
    QString description() const { return QString::fromUtf8(what()); }

private:
    int m_number;
};
