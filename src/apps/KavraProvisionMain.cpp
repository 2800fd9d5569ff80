#include "crypto/KeyProvisioning.h"
#include "shell/PosStandInProvisioning.h"
#include "core/Provisioning.h"
#include "receipts/ReceiptLogoArtwork.h"
#include "core/SharedDatabase.h"
#include "receipts/StrukProvisioning.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    addKeyProvisioning();
    addShellProvisioning();
    addReceiptProvisioning();
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << provisionUsage();
        return 0;
    }
    addProvisionStep({QStringLiteral("receipt logos"), provisionReceiptLogos});
    QString output;
    const int code = runProvision(arguments, output);
    closeDatabaseFiles();
    QTextStream(code == 0 ? stdout : stderr) << output;
    return code;
}
