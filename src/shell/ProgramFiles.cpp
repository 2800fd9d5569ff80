#include "ProgramFiles.h"

#include "ErrorLog.h"
#include "PosLink.h"
#include "ReceiptLogos.h"

QStringList programOwnFiles()
{
    return QStringList{errorLogFilePath()} + receiptLogoFiles() + standInFiles();
}
