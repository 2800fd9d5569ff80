#include "ReceiptDriver.h"

#include "ErrorLog.h"
#include "ReceiptPrintCheck.h"

bool runReceiptDriver(const QString& source, const std::function<void()>& body)
{
    ReceiptPrintCheck check;
    try {
        body();
    } catch (const std::exception& error) {
        ErrorRecord record = ErrorRecord::from(error);
        if (record.source.isEmpty())
            record.source = source;
        reportError(record);
        return false;
    }
    return !check.reportIfNotPrinted(source);
}
