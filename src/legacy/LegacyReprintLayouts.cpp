#include "LegacyReprintLayouts.h"

#include "AppMessages.h"
#include "ErrorLog.h"
#include "ReceiptPrintCheck.h"

void reportReceiptNotPrinted(const std::exception& error, const QString& source)
{
    ErrorRecord record = ErrorRecord::from(error);
    if (record.source.isEmpty())
        record.source = source;
    const bool logWritten = writeErrorLog(record);
    showInformation(ReceiptNotPrintedMessage + record.description + QStringLiteral("\r\n") + errorLogNoticeText(logWritten));
}
