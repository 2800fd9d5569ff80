#include "LegacyReprintLayouts.h"

#include "AppMessages.h"
#include "ErrorLog.h"
#include "ReceiptPrintCheck.h"
#include "KavraError.h"
#include "LegacyInstalmentPages.h"
#include "LegacyPostpaidCopyPages.h"
#include "LegacyPostpaidMonthPages.h"
#include "LegacyPostpaidStepPages.h"
#include "LegacyTokenPages.h"

LegacyReprintLayouts& LegacyReprintLayouts::instance()
{
    static LegacyReprintLayouts layouts;
    return layouts;
}

void installLegacyReprintLayouts()
{
    installLegacyPostpaidStepPages();
    installLegacyPostpaidCopyPages();
    installLegacyPostpaidMonthPages();
    installLegacyTokenPages();
    installLegacyInstalmentPages();
}

bool legacyLayoutAvailable(const LegacyLayout& layout, const QString& source)
{
    if (LegacyReprintLayouts::instance().*layout.member)
        return true;
    reportError(KavraError(KavraError::InvalidProcedureCall,
                           QStringLiteral("Bentuk cetak ulang struk ini belum tersedia (%1)")
                               .arg(QString::fromLatin1(layout.name)),
                           source),
                ErrorNotice::DescriptionFirst);
    return false;
}

void runLegacyLayout(const LegacyLayout& layout, LegacyReceiptRecord& record)
{
    (LegacyReprintLayouts::instance().*layout.member)(record);
}

void reportReceiptNotPrinted(const std::exception& error, const QString& source)
{
    ErrorRecord record = ErrorRecord::from(error);
    if (record.source.isEmpty())
        record.source = source;
    const bool logWritten = writeErrorLog(record);
    showInformation(ReceiptNotPrintedMessage + record.description + QStringLiteral("\r\n") + errorLogNoticeText(logWritten));
}

LegacyReprintLayouts::Layout toldWhenNotPrinted(LegacyReprintLayouts::Layout layout, const QString& name)
{
    return [layout = std::move(layout), name](LegacyReceiptRecord& record) {
        ReceiptPrintCheck check;
        layout(record);
        check.reportIfNotPrinted(name);
    };
}
