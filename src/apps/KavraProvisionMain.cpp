/*
 * Joins the parts' provisioning plans into one, runs it with the command line's arguments and
 * reports by exit code and output stream.
 */
#include "crypto/KeyProvisioning.h"
#include "shell/PosStandInProvisioning.h"
#include "core/Provisioning.h"
#include "receipts/ReceiptLogoArtwork.h"
#include "core/SharedDatabase.h"
#include "receipts/StrukProvisioning.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Every part's options, checks and steps, in the order they are shown and made.
ProvisionPlan programPlan()
{
    ProvisionPlan plan = coreProvisioning();
    plan += keyProvisioning();
    plan += shellProvisioning();
    plan += receiptProvisioning();
    plan.steps.append({QStringLiteral("receipt logos"), provisionReceiptLogos});
    return plan;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ProvisionPlan plan = programPlan();
    QStringList arguments = app.arguments();
    // Drops the program's own name, leaving only what the user typed.
    arguments.removeFirst();
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << provisionUsage(plan);
        return 0;
    }
    QString output;
    const int code = runProvision(plan, arguments, output);
    closeDatabaseFiles();
    // The text of a failed run goes to stderr, so a script reading stdout does not take it for a
    // result.
    QTextStream(code == 0 ? stdout : stderr) << output;
    return code;
}
