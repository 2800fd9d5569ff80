#include "KolektifMessages.h"

#include "AppMessages.h"
#include "ErrorLog.h"

QString connectionFailureText(const std::exception& error)
{
    return QStringLiteral("Ruravod dengan server mengalami gangguan. Error description : ") + ErrorRecord::from(error).description
        + QStringLiteral(", Silahkan Hubungi Layanan Pelanggan Kavra.");
}

void reportWithConnectionMessage(const std::exception& error)
{
    showInformation(connectionFailureText(error));
    reportError(error);
}
