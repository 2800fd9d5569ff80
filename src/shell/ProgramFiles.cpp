#include "shell/ProgramFiles.h"

#include "core/ErrorLog.h"
#include "shell/PosLink.h"
#include "receipts/ReceiptLogos.h"

QStringList programOwnFiles()
{
    return QStringList{errorLogFilePath()} + receiptLogoFiles() + standInFiles();
}
