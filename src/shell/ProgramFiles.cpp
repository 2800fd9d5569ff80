#include "shell/ProgramFiles.h"

#include "core/ErrorLog.h"
#include "shell/PosLink.h"
#include "shell/ShellSettings.h"
#include "shell/UpdateDownload.h"
#include "receipts/ReceiptLogos.h"

namespace {

// The update programs the client starts, their signatures, and the trust anchor it checks them
// against: an export over any of them would change what the client runs.
QStringList updateFiles()
{
    QStringList files;
    for (const QString& program : {UpdateDownload::updateFileName(), UpdateDownload::profileUpdaterFileName()})
        files << program << program + UpdateDownload::signatureSuffix();
    return files << ShellSettings::updateTrustAnchor();
}

} // namespace

QStringList programOwnFiles()
{
    return QStringList{errorLogFilePath()} + receiptLogoFiles() + standInFiles() + updateFiles();
}
