/*
 * Logs an exception and tells the operator the receipt was not printed; `source` fills in only
 * when the error names none, and the message reports whether logging worked.
 */
#include "legacy/LegacyReprintLayouts.h"

#include "core/AppMessages.h"
#include "core/ErrorLog.h"
#include "receipts/ReceiptPrintCheck.h"

void reportReceiptNotPrinted(const std::exception& error, const QString& source)
{
    ErrorRecord record = ErrorRecord::from(error);
    if (record.source.isEmpty())
        record.source = source;
    const bool logWritten = writeErrorLog(record);
    showInformation(ReceiptNotPrintedMessage + record.description + QStringLiteral("\r\n") + errorLogNoticeText(logWritten));
}
