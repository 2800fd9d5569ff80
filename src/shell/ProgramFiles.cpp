#include "shell/ProgramFiles.h"

#include "core/ErrorLog.h"
#include "shell/PosLink.h"
#include "shell/ShellSettings.h"
#include "shell/UpdateDownload.h"
#include "receipts/ReceiptLogos.h"

namespace {

// The update programs the client starts, their signatures, and the trust anchor it checks them
// against: an export over any of them would change what the client runs.
ProgramFiles updateFiles()
{
    ProgramFiles files;
    for (const QString& program : {UpdateDownload::updateFileName(), UpdateDownload::profileUpdaterFileName()}) {
        files.append(ProgramFile(program, QStringLiteral("program pembaruan Kavra Client")));
        files.append(ProgramFile(program + UpdateDownload::signatureSuffix(),
            QStringLiteral("tanda tangan program pembaruan Kavra Client")));
    }
    files.append(ProgramFile(ShellSettings::updateTrustAnchor(),
        QStringLiteral("sertifikat pemeriksa program pembaruan Kavra Client")));
    return files;
}

ProgramFiles namedAs(const QStringList& paths, const QString& what)
{
    ProgramFiles files;
    for (const QString& path : paths)
        files.append(ProgramFile(path, what));
    return files;
}

} // namespace

ProgramFiles programOwnFiles()
{
    return ProgramFiles{ProgramFile(errorLogFilePath(), QStringLiteral("catatan kesalahan (error log) program"))}
        + namedAs(receiptLogoFiles(), QStringLiteral("logo struk program")) + ProgramFiles(standInFiles())
        + updateFiles();
}
