/*
 * Turns a device failure during a layout into a log entry and an operator message. Construction
 * discards old failures, so the check must be created before the layout runs and asked afterwards.
 */
#include "receipts/ReceiptPrintCheck.h"

#include "core/AppMessages.h"
#include "core/ErrorLog.h"

ReceiptPrintCheck::ReceiptPrintCheck(PageSurface& surface, LinePort& port)
    : m_surface(surface)
    , m_port(port)
{
    m_surface.takeJobFailure();
    m_port.takeJobFailure();
}

std::optional<DeviceError> ReceiptPrintCheck::failure()
{
    // Both devices are emptied before choosing, so no port failure is left behind when the page
    // failure wins.
    std::optional<DeviceError> page = m_surface.takeJobFailure();
    std::optional<DeviceError> port = m_port.takeJobFailure();
    return page ? page : port;
}

void reportReceiptNotPrinted(ErrorRecord error, const QString& source)
{
    if (error.source.isEmpty())
        error.source = source;
    const bool logWritten = writeErrorLog(error);
    showInformation(ReceiptNotPrintedMessage + error.description + QStringLiteral("\r\n") + errorLogNoticeText(logWritten));
}

bool ReceiptPrintCheck::reportIfNotPrinted(const QString& source)
{
    const std::optional<DeviceError> failed = failure();
    if (!failed)
        return false;
    ErrorRecord record;
    record.number = failed->number();
    record.description = failed->description();
    // The record's source is not set here; reportReceiptNotPrinted fills an empty one from this
    // argument.
    reportReceiptNotPrinted(record, source);
    return true;
}
