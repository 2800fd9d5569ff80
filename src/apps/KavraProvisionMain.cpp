#include "KeyProvisioning.h"
#include "PosStandInProvisioning.h"
#include "Provisioning.h"
#include "ReceiptLogoArtwork.h"
#include "SharedDatabase.h"
#include "StrukProvisioning.h"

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
