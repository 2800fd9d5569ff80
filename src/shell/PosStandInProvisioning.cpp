#include "shell/PosStandInProvisioning.h"

#include "core/ClientRegistry.h"
#include "crypto/DbSettings.h"
#include "crypto/FieldEncryption.h"
#include "core/GatewayAddress.h"
#include "crypto/KeyProvisioning.h"
#include "shell/PosStandIn.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"
#include "shell/ShellSettings.h"
#include "crypto/StoredKeys.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString StandInOption = QStringLiteral("pos-stand-in");
const QString StaffOption = QStringLiteral("pos-staff");
const QString StaffPinOption = QStringLiteral("pos-staff-pin");

// How a value names a server: not at all, by its host, or by its host and an optional port.
enum class HostForm { NotAHost, Host, HostWithOptionalPort };

// One row ties a command-line option to the registry value it fills. A row that leaves out
// hostForm is only checked for not being blank.
struct ShellValueOption {
    QString option;
    QString valueName;
    QString registryName;
    QString help;
    HostForm hostForm = HostForm::NotAHost;
};

// A new row here is enough to add an option, its check and its storing. The first four fields are
// all strings, so a swapped pair still compiles; keep the order option, value name, registry name,
// help.
const QList<ShellValueOption>& shellValueOptions()
{
    static const QList<ShellValueOption> options{
        {QStringLiteral("service-feed-host"), QStringLiteral("HOST"), QStringLiteral("serviceFeedHost"),
         QStringLiteral("host of the service-message server (port 6168)"), HostForm::Host},
        {QStringLiteral("report-host"), QStringLiteral("HOST[:PORT]"), QStringLiteral("ReportHost"),
         QStringLiteral("host of the web report (/KavraReport/)"), HostForm::HostWithOptionalPort},
        {QStringLiteral("update-host"), QStringLiteral("HOST[:PORT]"), QStringLiteral("UpdateHost"),
         QStringLiteral("host of the update program (/vendo21/updatevendo21.exe and its .p7s signature)"),
         HostForm::HostWithOptionalPort},
        {QStringLiteral("update-publisher"), QStringLiteral("NAME"), QStringLiteral("UpdatePublisher"),
         QStringLiteral("common name the update program's signer must carry")},
        {QStringLiteral("update-anchor"), QStringLiteral("FILE"), QStringLiteral("UpdateTrustAnchor"),
         QStringLiteral("PEM certificates the update signature must chain to")},
        {QStringLiteral("pos-odbc-driver"), QStringLiteral("NAME"), QStringLiteral("PosOdbcDriver"),
         QStringLiteral("ODBC driver of the point-of-sale database (default FreeTDS)")},
    };
    return options;
}

// An absent value and a stored empty one both read as empty, so provisionShellValues fills either
// without --force.
QString readShellValue(const QString& name)
{
    const std::optional<RegistryValue> value = RegistryStore::value(ShellSettings::keyPath(), name);
    return value ? value->data : QString();
}

// Options that were not given leave their registry values alone. Values are stored one at a time,
// and a failure stops the loop with the earlier ones already written; a repeated run then reports
// those as kept unless it has --force.
void provisionShellValues(ProvisionRun& run)
{
    for (const ShellValueOption& option : shellValueOptions()) {
        if (!run.has(option.option))
            continue;
        if (!readShellValue(option.registryName).isEmpty() && !run.force) {
            run.say(QStringLiteral("kept %1 (it exists; --force replaces it)").arg(option.registryName));
            continue;
        }
        if (!RegistryStore::setString(ShellSettings::keyPath(), option.registryName, run.value(option.option)))
            return run.fail(QStringLiteral("cannot store %1").arg(option.registryName));
        run.say(QStringLiteral("stored %1").arg(option.registryName));
    }
}

// An empty cipher text counts as failure and is not written, so a failed encryption leaves the
// present entry as it was. Only the value is enciphered; the key name stays readable.
bool writeDbValue(const QString& key, const QString& plain)
{
    const QString cipher = encryptWithInstallationKey(plain);
    return !cipher.isEmpty()
        && PrivateProfile::writeString(DbSettingsSection, key, cipher, ProgramFolder::filePath(QStringLiteral("Setting.ini")));
}

void provisionStandIn(ProvisionRun& run)
{
    if (!run.has(StandInOption))
        return;
    // Asked before anything is made, because writeDbValue enciphers with this key and would
    // otherwise fail after the database file already exists.
    if (StoredKeys::installationKey().isEmpty())
        return run.fail(QStringLiteral("--pos-stand-in needs the installation key (--installation-key) to encipher "
                                       "section db of Setting.ini"));
    PosStandInSetup setup;
    // A relative name lands in the run's home folder, while an absolute path stays as it is: with
    // home /opt/shop, "pos.db" becomes /opt/shop/pos.db. The database setting written further down
    // gets the option's text as typed, not this joined path.
    setup.file = QDir(run.home).filePath(run.value(StandInOption));
    setup.terminalId = run.has(QStringLiteral("terminal-id")) ? run.value(QStringLiteral("terminal-id"))
                                                              : readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
    if (run.has(StaffOption))
        setup.staffId = run.value(StaffOption);
    if (run.has(StaffPinOption))
        setup.staffPin = run.value(StaffPinOption);
    // Must be read before createPosStandIn, which returns an empty text both for a kept and for a
    // new file. An existing file without --force is reported as kept, and the staff and terminal
    // values gathered above do not reach it; with --force it is reported as made.
    const bool existed = QFileInfo::exists(setup.file);
    const QString failure = createPosStandIn(setup, run.force);
    if (!failure.isEmpty())
        return run.fail(QStringLiteral("cannot make the point-of-sale stand-in %1: %2").arg(setup.file, failure));
    run.say(existed && !run.force
                ? QStringLiteral("kept the point-of-sale stand-in %1 (it exists; --force replaces it)").arg(setup.file)
                : QStringLiteral("made the point-of-sale stand-in %1 (staff %2, terminal %3)")
                      .arg(setup.file, setup.staffId, setup.terminalId));
    // The client reaches it through the SQLite ODBC driver; the database value names the file.
    const bool written = writeDbValue(DbServerKey, QStringLiteral("stand-in")) && writeDbValue(DbUserKey, QStringLiteral("kasir"))
        && writeDbValue(DbPasswordKey, QStringLiteral("stand-in")) && writeDbValue(DbNameKey, run.value(StandInOption));
    // The chained writes stop at the first failure, so the keys before it already hold their new
    // values. They are written for a kept file too, and without asking for --force.
    if (!written)
        return run.fail(QStringLiteral("cannot write section db of Setting.ini"));
    // Replaces any driver stored before, whether or not --force is given, since the section just
    // written only fits the SQLite driver.
    if (!RegistryStore::setString(ShellSettings::keyPath(), QStringLiteral("PosOdbcDriver"), QStringLiteral("SQLite3")))
        return run.fail(QStringLiteral("cannot store PosOdbcDriver"));
    run.say(QStringLiteral("pointed section db of Setting.ini at it (driver SQLite3)"));
}

// Needs the whole run, because an option's own check sees nothing but its value. An empty text
// means no objection, as in the other checks here.
QString checkStandInOptions(const ProvisionRun& run)
{
    if (run.has(StandInOption) && !provisionHasInstallationKey(run))
        return QStringLiteral("--pos-stand-in needs the installation key (--installation-key) to encipher "
                              "section db of Setting.ini");
    return QString();
}

// Trimming serves the test only: "  " is refused, but " FreeTDS" passes and is stored with its
// leading space.
QString checkNotEmpty(const QString& option, const QString& value)
{
    return value.trimmed().isEmpty() ? QStringLiteral("--%1 needs a value").arg(option) : QString();
}

// A host is stored only in a form the client reaches as written.
QString checkShellValue(const ShellValueOption& option, const QString& value)
{
    const QString hostRule =
        QStringLiteral("a host name, an IPv4 address in four decimal parts or an IPv6 address in brackets");
    // Without a default branch, a compiler that warns about unhandled enum values can point here
    // when HostForm grows.
    switch (option.hostForm) {
    case HostForm::NotAHost:
        return checkNotEmpty(option.option, value);
    case HostForm::Host:
        // The + binds tighter than ?:, so numberFormNote is added to the refusal alone and an
        // accepted host still returns an empty text.
        return isUsableGatewayHost(value)
            ? QString()
            : QStringLiteral("--%1 takes HOST: %2").arg(option.option, hostRule) + numberFormNote(value);
    case HostForm::HostWithOptionalPort:
        // The note is asked about the part before the first colon: for "10.1:8080" it gets "10.1",
        // without the port.
        return isUsableHostWithOptionalPort(value)
            ? QString()
            : QStringLiteral("--%1 takes HOST[:PORT]: %2, and a port from 1 to 65535").arg(option.option, hostRule)
                + numberFormNote(value.section(QLatin1Char(':'), 0, 0));
    }
    return QString();
}

} // namespace

ProvisionPlan shellProvisioning()
{
    ProvisionPlan plan;
    for (const ShellValueOption& option : shellValueOptions()) {
        // Each check captures its own copy of the row, so it keeps the right hostForm and option
        // name after the loop has moved on.
        plan.options.append({option.option, option.valueName, option.help,
                             [option](const QString& value) { return checkShellValue(option, value); }});
    }
    plan.options.append({StandInOption, QStringLiteral("FILE"),
                         QStringLiteral("make the point-of-sale stand-in (SQLite, reached through the SQLite ODBC "
                                        "driver) in the program folder and point section db of Setting.ini at it"),
                         [](const QString& value) { return checkNotEmpty(StandInOption, value); }});
    plan.options.append({StaffOption, QStringLiteral("ID"), QStringLiteral("staff id of the stand-in (default KASIR01)"),
                         [](const QString& value) { return checkNotEmpty(StaffOption, value); }});
    plan.options.append({StaffPinOption, QStringLiteral("PIN"), QStringLiteral("that staff's PIN (default 1234)"),
                         [](const QString& value) { return checkNotEmpty(StaffPinOption, value); }});
    plan.checks = {{QStringLiteral("point-of-sale stand-in"), checkStandInOptions}};
    plan.steps = {{QStringLiteral("shell settings"), provisionShellValues},
                  {QStringLiteral("point-of-sale stand-in"), provisionStandIn}};
    return plan;
}
