/*
 * Supplies kavra-provision with the options, checks and step that store the keys, the PIN and two
 * logins. keyProvisioning hands them over as a plan: the checks judge the options without writing,
 * and provisionKeys calls one function per value or pair. Each of these returns at once when its
 * option is absent, asks keep whether an existing value stays, and reports success or failure
 * through the run. The installation key goes first because the terminal key and the PIN are
 * enciphered with it.
 */
#include "crypto/KeyProvisioning.h"

#include "core/ClientRegistry.h"
#include "crypto/FieldEncryption.h"
#include "crypto/PasswordHash.h"
#include "core/Provisioning.h"
#include "platform/RegistryStore.h"
#include "core/SharedDatabase.h"
#include "crypto/StoredKeys.h"
#include "crypto/ToolLogin.h"

#include <QTextStream>

#include <cstdio>

namespace {

// Names without the leading dashes; the messages put "--" in front themselves.
const QString installationKeyOption = QStringLiteral("installation-key");
const QString terminalKeyOption = QStringLiteral("terminal-key");
const QString pinOption = QStringLiteral("pin");
const QString koneksiUserOption = QStringLiteral("koneksi-user");
const QString koneksiPasswordOption = QStringLiteral("koneksi-password");
const QString resetPasswordOption = QStringLiteral("reset-password");

// Like the other option checks, returns the message that refuses the value, or an empty text when
// it is accepted.
QString checkKeyText(const QString& option, const QString& value)
{
    if (StoredKeys::isUsableKeyText(value))
        return {};
    return QStringLiteral("--%1 takes a key of 1 to 56 bytes as hexadecimal text").arg(option);
}

// Narrower than checkKeyText: the length is fixed, 32 digits for 16 bytes, where an installation
// key may have 1 to 56 bytes.
QString checkTerminalKeyText(const QString& value)
{
    if (StoredKeys::isTerminalKeyText(value))
        return {};
    return QStringLiteral("--%1 takes a key of 32 hexadecimal digits").arg(terminalKeyOption);
}

QString checkNotEmpty(const QString& option, const QString& value)
{
    return value.isEmpty() ? QStringLiteral("--%1 needs a value that is not empty").arg(option) : QString();
}

// true tells the caller to stop and leave the stored value alone. With --force, or when nothing
// exists, it is false and says nothing, and the caller goes on to write.
bool keep(ProvisionRun& run, bool exists, const QString& what)
{
    if (exists && !run.force) {
        run.say(QStringLiteral("kept %1 (it exists; --force replaces it)").arg(what));
        return true;
    }
    return false;
}

void provisionInstallationKey(ProvisionRun& run)
{
    if (!run.has(installationKeyOption))
        return;
    const QString what = QStringLiteral("the installation key (registry id\\gen_id)");
    // Asks just whether some text is stored, not whether it is a usable key; replacing it takes
    // --force.
    if (keep(run, !readClientValue(QStringLiteral("id"), QStringLiteral("gen_id")).isEmpty(), what))
        return;
    if (!StoredKeys::storeInstallationKey(run.value(installationKeyOption)))
        return run.fail(QStringLiteral("cannot store %1").arg(what));
    run.say(QStringLiteral("stored %1").arg(what));
}

void provisionTerminalKey(ProvisionRun& run)
{
    if (!run.has(terminalKeyOption))
        return;
    const QString what = QStringLiteral("the terminal key (registry cKey\\Key, enciphered)");
    if (keep(run, !readClientValue(QStringLiteral("cKey"), QStringLiteral("Key")).isEmpty(), what))
        return;
    // provisionInstallationKey has already run, so a key given in this same run is found here too.
    if (StoredKeys::installationKey().isEmpty())
        return run.fail(QStringLiteral("the terminal key needs an installation key (--installation-key)"));
    if (!StoredKeys::storeTerminalKey(run.value(terminalKeyOption)))
        return run.fail(QStringLiteral("cannot store %1").arg(what));
    run.say(QStringLiteral("stored %1").arg(what));
}

// The option's value; "-" reads it from the first line of standard input.
QString valueOrStandardInput(const ProvisionRun& run, const QString& option)
{
    // Just the exact text "-" switches to standard input; any other value is taken literally.
    const QString value = run.value(option);
    if (value != QLatin1String("-"))
        return value;
    // readLine drops the line end and gives a null string when the input has ended, which the
    // callers refuse as empty.
    QTextStream input(stdin);
    return input.readLine();
}

// Takes the PIN already enciphered, so the plain text does not come near the database code.
// Failures of the database end in the handler below and become a failure of the run.
void storePin(ProvisionRun& run, const QString& cipher)
{
    try {
        openKavraDb();
        if (keep(run, openRecordset(QStringLiteral("SELECT PIN FROM tblPIN")).recordCount() > 0,
                 QStringLiteral("the PIN in tblPIN"))) {
            // The early return needs its own close, as the one after the commit is not reached.
            closeSharedConnection();
            return;
        }
        // Old and new PIN change together: the commit comes after both statements have gone
        // through, so a failed INSERT does not commit the DELETE.
        SharedTransaction transaction;
        executeStatement(QStringLiteral("DELETE FROM tblPIN"));
        executeStatement(QStringLiteral("INSERT INTO tblPIN (PIN) VALUES (?)"), {cipher});
        transaction.commit();
        closeSharedConnection();
        run.say(QStringLiteral("stored the PIN in tblPIN (enciphered with the installation key)"));
    } catch (const std::exception& error) {
        // Unwinding has already destroyed the transaction object here, so the connection is closed
        // after it.
        closeSharedConnection();
        run.fail(QStringLiteral("cannot store the PIN in tblPIN: %1").arg(QString::fromUtf8(error.what())));
    }
}

void provisionPin(ProvisionRun& run)
{
    if (!run.has(pinOption))
        return;
    QString pin = valueOrStandardInput(run, pinOption);
    // checkNotEmpty has seen just the option's own text, and "-" passes it; the line read from
    // standard input is tested here.
    if (pin.isEmpty())
        return run.fail(QStringLiteral("the PIN is empty"));
    if (StoredKeys::installationKey().isEmpty())
        return run.fail(QStringLiteral("the PIN needs an installation key (--installation-key)"));
    const QString cipher = encryptWithInstallationKey(pin);
    pin.fill(QLatin1Char('\0'));
    storePin(run, cipher);
}

// The login is one unit: name and password are stored by one call, and an existing LoginName keeps
// both.
void provisionToolLogin(ProvisionRun& run)
{
    const bool user = run.has(koneksiUserOption);
    const bool password = run.has(koneksiPasswordOption);
    if (!user && !password)
        return;
    if (!user || !password)
        return run.fail(QStringLiteral("--koneksi-user and --koneksi-password go together"));
    const QString what = QStringLiteral("the koneksi login");
    if (keep(run, !readClientValue(QStringLiteral("koneksi"), QStringLiteral("LoginName")).isEmpty(), what))
        return;
    if (!ToolLogin::store(run.value(koneksiUserOption), run.value(koneksiPasswordOption)))
        return run.fail(QStringLiteral("cannot store %1").arg(what));
    run.say(QStringLiteral("stored %1 (the password as a salted hash)").arg(what));
}

// The reset password of the gateway host settings, kept as a salted hash only.
void provisionResetPassword(ProvisionRun& run)
{
    if (!run.has(resetPasswordOption))
        return;
    const QString what = QStringLiteral("the reset password (registry cKey\\PwdResetDB, as a salted hash)");
    if (keep(run, !readClientValue(QStringLiteral("cKey"), QStringLiteral("PwdResetDB")).isEmpty(), what))
        return;
    // Read after the keep test, so that standard input is not consumed when the existing password
    // stays.
    QString password = valueOrStandardInput(run, resetPasswordOption);
    if (password.isEmpty())
        return run.fail(QStringLiteral("the reset password is empty"));
    const QString record = PasswordHash::make(password);
    password.fill(QLatin1Char('\0'));
    if (!writeClientValues(QStringLiteral("cKey"), {{QStringLiteral("PwdResetDB"), record}}))
        return run.fail(QStringLiteral("cannot store %1").arg(what));
    run.say(QStringLiteral("stored %1").arg(what));
}

void provisionKeys(ProvisionRun& run)
{
    // Must come before the steps, as they look up and store their values in the registry.
    if (run.has(QStringLiteral("registry")))
        RegistryStore::setFilePath(run.value(QStringLiteral("registry")));
    // This order matters for the first three calls. No outcome is tested between the calls.
    provisionInstallationKey(run);
    provisionTerminalKey(run);
    provisionPin(run);
    provisionToolLogin(run);
    provisionResetPassword(run);
}

// Looks at the options together, before the step. With no installation key from either source,
// "--pin 1234" alone gets the PIN message; with --terminal-key as well, just the terminal key is
// named.
QString checkKeyOptions(const ProvisionRun& run)
{
    if (provisionHasInstallationKey(run))
        return QString();
    if (run.has(terminalKeyOption))
        return QStringLiteral("the terminal key needs an installation key (--installation-key)");
    if (run.has(pinOption))
        return QStringLiteral("the PIN needs an installation key (--installation-key)");
    return QString();
}

QString checkToolLoginOptions(const ProvisionRun& run)
{
    // Differs when exactly one of the two is given; both or neither passes.
    if (run.has(koneksiUserOption) != run.has(koneksiPasswordOption))
        return QStringLiteral("--koneksi-user and --koneksi-password go together");
    return QString();
}

} // namespace

bool provisionHasInstallationKey(const ProvisionRun& run)
{
    // A key on the command line is enough, as the first step stores it; the stored key is read
    // just when that option is absent.
    return run.has(installationKeyOption) || !StoredKeys::installationKey().isEmpty();
}

ProvisionPlan keyProvisioning()
{
    ProvisionPlan plan;
    // Each entry holds the name, the placeholder for its value, the help text and a check of that
    // value alone. Rules that span several options belong in plan.checks.
    plan.options = {
        {installationKeyOption, QStringLiteral("HEX"), QStringLiteral("installation key, 1 to 56 bytes in hex (registry id\\gen_id)"),
         [](const QString& v) { return checkKeyText(installationKeyOption, v); }},
        {terminalKeyOption, QStringLiteral("HEX"),
         QStringLiteral("terminal key, 32 hexadecimal digits (stored enciphered in cKey\\Key)"),
         [](const QString& v) { return checkTerminalKeyText(v); }},
        {pinOption, QStringLiteral("PIN"), QStringLiteral("the stored PIN of tblPIN; \"-\" reads it from standard input"),
         [](const QString& v) { return checkNotEmpty(pinOption, v); }},
        {koneksiUserOption, QStringLiteral("NAME"), QStringLiteral("login name of the koneksi tool"),
         [](const QString& v) { return checkNotEmpty(koneksiUserOption, v); }},
        {koneksiPasswordOption, QStringLiteral("TEXT"),
         QStringLiteral("login password of the koneksi tool (kept as a salted hash)"),
         [](const QString& v) { return checkNotEmpty(koneksiPasswordOption, v); }},
        {resetPasswordOption, QStringLiteral("TEXT"),
         QStringLiteral("reset password of the gateway host settings (kept as a salted hash); "
                        "\"-\" reads it from standard input"),
         [](const QString& v) { return checkNotEmpty(resetPasswordOption, v); }},
    };
    plan.checks = {{QStringLiteral("keys"), checkKeyOptions}, {QStringLiteral("koneksi login"), checkToolLoginOptions}};
    plan.steps = {{QStringLiteral("keys"), provisionKeys}};
    return plan;
}
