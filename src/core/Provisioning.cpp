/*
 * Sets up a program folder from command-line arguments. runProvision parses them against the
 * plan's options into a ProvisionRun, runs the plan's checks, makes the folder and then performs
 * the steps in order; the steps report through say and fail on that run. Paths are resolved
 * through the shared ProgramFolder, which must point at the new home while checks and steps run.
 * What already exists is kept unless --force is given, except a stored gateway, which
 * --replace-gateway may also overwrite.
 */
#include "core/Provisioning.h"

#include "core/ClientRegistry.h"
#include "core/DatabaseFiles.h"
#include "core/GatewayAddress.h"
#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString checkHostPort(const QString& value)
{
    // The last colon separates the port, so the colons inside brackets stay with the host:
    // "[fd00::7]:8080" gives "[fd00::7]" and "8080".
    const int colon = int(value.lastIndexOf(QLatin1Char(':')));
    // Refuses a missing colon (-1) and an empty host (0). Without a colon, left(-1) is the entire
    // text, so the note below still covers a bare host such as "127.1".
    if (colon <= 0 || !isUsableGatewayHost(value.left(colon)) || !isUsableGatewayPort(value.mid(colon + 1)))
        return QStringLiteral("--gateway takes HOST:PORT: a host name, an IPv4 address or an IPv6 address in "
                              "brackets, and a port from 1 to 65535")
            + numberFormNote(value.left(colon));
    return QString();
}

QString checkNumber(const QString& option, const QString& value, int low, int high)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // A failed conversion gives 0, which is within the ranges used here, so ok must be tested
    // besides the bounds.
    if (!ok || number < low || number > high)
        return QStringLiteral("--%1 takes a whole number from %2 to %3").arg(option).arg(low).arg(high);
    return QString();
}

// An empty value name marks a switch, and an empty check accepts any text. The order here is the
// order of the usage text.
QList<ProvisionOption> builtInOptions()
{
    return {
        {QStringLiteral("home"), QStringLiteral("DIR"), QStringLiteral("the program folder to make (required)"), {}},
        {QStringLiteral("force"), QString(), QStringLiteral("replace database files and values that exist"), {}},
        {QStringLiteral("registry"), QStringLiteral("FILE"),
         QStringLiteral("the registry store's file (default: the program folder's path followed by \".registry\")"), {}},
        {QStringLiteral("terminal-id"), QStringLiteral("TEXT"), QStringLiteral("terminal id (TID)"), {}},
        {QStringLiteral("gateway"), QStringLiteral("HOST:PORT"), QStringLiteral("gateway host and port"), checkHostPort},
        {QStringLiteral("replace-gateway"), QString(),
         QStringLiteral("replace a stored gateway host and port with --gateway's, keeping everything else"), {}},
        {QStringLiteral("trace-number"), QStringLiteral("N"), QStringLiteral("first trace number, 0 to 9999 (default 0)"),
         [](const QString& v) { return checkNumber(QStringLiteral("trace-number"), v, 0, 9999); }},
        {QStringLiteral("screen-resi"), QStringLiteral("N"),
         QStringLiteral("seconds the inquiry answer stays on screen (t_ScreenResi, default 3)"),
         [](const QString& v) { return checkNumber(QStringLiteral("screen-resi"), v, 0, 3600); }},
        {QStringLiteral("cek-info-tagihan"), QStringLiteral("N"),
         QStringLiteral("bill information check switch (t_CekInfoTagihan, default 1)"),
         [](const QString& v) { return checkNumber(QStringLiteral("cek-info-tagihan"), v, 0, 1); }},
    };
}

// Stops at the first check that returns a text; later checks are not run.
QString firstFailedCheck(const ProvisionPlan& plan, const ProvisionRun& run)
{
    for (const ProvisionCheck& check : plan.checks) {
        const QString error = check.check(run);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// The pointer refers into plan.options, so it holds only while that list is unchanged. An unknown
// name gives nullptr.
const ProvisionOption* findOption(const ProvisionPlan& plan, const QString& name)
{
    for (const ProvisionOption& option : plan.options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// --name VALUE or --name=VALUE; a switch takes no value. Returns an error text.
QString parseArguments(const ProvisionPlan& plan, const QStringList& arguments, ProvisionRun& run)
{
    for (int i = 0; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        if (!argument.startsWith(QLatin1String("--")))
            return QStringLiteral("unexpected argument: %1").arg(argument);
        argument = argument.mid(2);
        QString value;
        bool valueGiven = false;
        // Splits at the first equals sign, so the value may contain more of them:
        // "--terminal-id=A=B" gives "A=B".
        const int equals = int(argument.indexOf(QLatin1Char('=')));
        if (equals >= 0) {
            value = argument.mid(equals + 1);
            argument = argument.left(equals);
            // Kept apart from value, because "--name=" gives an empty value on purpose and must
            // not take the next argument.
            valueGiven = true;
        }
        const ProvisionOption* option = findOption(plan, argument);
        if (!option)
            return QStringLiteral("unknown option: --%1").arg(argument);
        if (option->valueName.isEmpty()) {
            if (valueGiven)
                return QStringLiteral("--%1 takes no value").arg(argument);
        } else if (!valueGiven) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("--%1 needs %2").arg(argument, option->valueName);
            // The next argument is taken as it stands, even if it starts with "--"; moving i on
            // keeps it from being parsed as an option.
            value = arguments.at(++i);
        }
        if (option->check) {
            const QString error = option->check(value);
            if (!error.isEmpty())
                return error;
        }
        // A switch is recorded with an empty value, so later code asks has() for it and not
        // value().
        run.values.insert(argument, value);
    }
    if (run.value(QStringLiteral("home")).trimmed().isEmpty())
        return QStringLiteral("--home DIR is required");
    // An absolute path keeps the home independent of the working folder, and cleaning removes "."
    // and ".." parts.
    run.home = QDir::cleanPath(QDir(run.value(QStringLiteral("home"))).absolutePath());
    run.force = run.has(QStringLiteral("force"));
    return QString();
}

} // namespace

// Appends in order, so the part's checks and steps run after those already here and its options
// come last in the usage.
ProvisionPlan& ProvisionPlan::operator+=(const ProvisionPlan& part)
{
    options += part.options;
    checks += part.checks;
    steps += part.steps;
    return *this;
}

ProvisionPlan coreProvisioning()
{
    return {builtInOptions(),
            {{QStringLiteral("gateway replacement"),
              [](const ProvisionRun& run) {
                  // Without a gateway there is no value to store, and registryItems would pass
                  // over the switch silently.
                  return run.has(QStringLiteral("replace-gateway")) && !run.has(QStringLiteral("gateway"))
                      ? QStringLiteral("--replace-gateway needs --gateway HOST:PORT")
                      : QString();
              }}},
            {{QStringLiteral("databases"), provisionDatabases},
             {QStringLiteral("settings file"), provisionSettingFile},
             {QStringLiteral("registry"), provisionRegistryValues}}};
}

QString provisionUsage(const ProvisionPlan& plan)
{
    QString usage = QStringLiteral("Usage: kavra-provision --home DIR [options]\n");
    for (const ProvisionOption& option : plan.options) {
        QString left = QStringLiteral("--") + option.name;
        if (!option.valueName.isEmpty())
            left += QLatin1Char(' ') + option.valueName;
        // The negative width pads on the right to 26 columns: "--terminal-id TEXT" has 18
        // characters and gets 8 blanks. A longer entry is not cut and pushes its help text right.
        usage += QStringLiteral("  %1  %2\n").arg(left, -26).arg(option.help);
    }
    return usage;
}

// Returns 2 when an argument or check is refused, 1 when the folder or a step fails, and 0
// otherwise. output is overwritten in each case.
int runProvision(const ProvisionPlan& plan, const QStringList& arguments, QString& output)
{
    ProvisionRun run;
    const QString error = parseArguments(plan, arguments, run);
    if (!error.isEmpty()) {
        output = QStringLiteral("error: ") + error + QLatin1Char('\n') + provisionUsage(plan);
        return 2;
    }
    // The program folder is shared state, so each return below puts the earlier path back; a new
    // early return must do the same.
    const QString previousHome = ProgramFolder::path();
    ProgramFolder::setPath(run.home);
    // A relative file name is resolved against the working folder, not against the new home.
    if (run.has(QStringLiteral("registry")))
        RegistryStore::setFilePath(QDir(run.value(QStringLiteral("registry"))).absolutePath());
    const QString failedCheck = firstFailedCheck(plan, run);
    if (!failedCheck.isEmpty()) {
        ProgramFolder::setPath(previousHome);
        output = QStringLiteral("error: %1 (nothing was written)\n").arg(failedCheck);
        return 2;
    }
    // mkpath also succeeds when the folder is already there, so an existing home can be
    // provisioned again.
    if (!QDir().mkpath(run.home)) {
        ProgramFolder::setPath(previousHome);
        output = QStringLiteral("error: cannot make the folder %1\n").arg(run.home);
        return 1;
    }
    // A failing step does not stop the later ones, so one run reports the problems of them all;
    // run.failed then decides the result.
    for (const ProvisionStep& step : plan.steps)
        step.perform(run);
    ProgramFolder::setPath(previousHome);
    output = run.said.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return run.failed ? 1 : 0;
}

void provisionDatabases(ProvisionRun& run)
{
    const QString folder = ProgramFolder::filePath(QStringLiteral("DB"));
    // Without this folder no database could be built, so the whole step ends here.
    if (!QDir().mkpath(folder)) {
        run.fail(QStringLiteral("cannot make the folder %1").arg(folder));
        return;
    }
    for (const DeliveredDatabase& database : deliveredDatabases()) {
        const QString path = ProgramFolder::filePath(QStringLiteral("DB/") + database.fileName);
        const QString shown = QStringLiteral("DB/") + QFileInfo(path).fileName();
        // Read before the build, since afterwards the file exists either way and the message could
        // not tell "replaced" from "created".
        const bool exists = QFileInfo::exists(path);
        if (exists && !run.force) {
            run.say(QStringLiteral("kept %1 (it exists; --force replaces it)").arg(shown));
            continue;
        }
        QString error;
        // A database that cannot be built is reported and the loop goes on with the next.
        if (!buildDatabaseFile(path, database.sqlText, error)) {
            run.fail(QStringLiteral("%1 not built: %2").arg(shown, error));
            continue;
        }
        run.say(QStringLiteral("%1 %2").arg(exists ? QStringLiteral("replaced") : QStringLiteral("created"), shown));
    }
}

void provisionSettingFile(ProvisionRun& run)
{
    const bool exists = QFileInfo::exists(settingFilePath());
    if (exists && !run.force) {
        run.say(QStringLiteral("kept %1 (it exists; --force replaces it)").arg(QFileInfo(settingFilePath()).fileName()));
        return;
    }
    // With the old file gone, finding a file after the write shows that a new one was made; a
    // leftover would hide a failed write.
    if (exists && !QFile::remove(settingFilePath())) {
        run.fail(QStringLiteral("cannot replace %1").arg(settingFilePath()));
        return;
    }
    writeDefaultSettingFile();
    if (!QFileInfo::exists(settingFilePath())) {
        run.fail(QStringLiteral("cannot write %1").arg(settingFilePath()));
        return;
    }
    run.say(QStringLiteral("%1 the default %2").arg(exists ? QStringLiteral("replaced") : QStringLiteral("wrote"),
                                                    QFileInfo(settingFilePath()).fileName()));
}

namespace {

// Registry values of the run: the option's value, or the default when the option is not given
// (an empty default: nothing is written without the option). The values of one item belong
// together (the gateway's host and port): they are kept or written together, never one alone.
// A replaceable item is written over what is stored without --force.
struct RegistryItem
{
    QString subkey;
    QList<QPair<QString, QString>> namesAndValues;
    bool replaceable = false;

    // Gives full paths for messages, such as "cKey\HostName, cKey\HostPort".
    QString names() const
    {
        QStringList paths;
        for (const auto& [name, value] : namesAndValues)
            paths << subkey + QLatin1Char('\\') + name;
        return paths.join(QStringLiteral(", "));
    }
};

// Turns the parsed options into the items to store, in the order they are written and reported.
QList<RegistryItem> registryItems(const ProvisionRun& run)
{
    QList<RegistryItem> items;
    const auto add = [&](const QString& option, const QString& subkey, const QString& name, const QString& fallback) {
        // An option given with an empty text, such as "--terminal-id=", adds no item, just like an
        // absent option without a default.
        const QString value = run.has(option) ? run.value(option) : fallback;
        if (!value.isEmpty())
            items.append({subkey, {{name, value}}});
    };
    add(QStringLiteral("terminal-id"), QStringLiteral("TerminalID"), QStringLiteral("TID"), QString());
    if (run.has(QStringLiteral("gateway"))) {
        const QString gateway = run.value(QStringLiteral("gateway"));
        // The same split as in checkHostPort, which has already accepted the value, so a colon
        // with text before it is certain here.
        const int colon = int(gateway.lastIndexOf(QLatin1Char(':')));
        items.append({QStringLiteral("cKey"),
                      {{QStringLiteral("HostName"), gateway.left(colon)}, {QStringLiteral("HostPort"), gateway.mid(colon + 1)}},
                      run.has(QStringLiteral("replace-gateway"))});
    }
    // Stored as the program stores it after a transaction: one leading blank.
    const QString trace = run.has(QStringLiteral("trace-number")) ? run.value(QStringLiteral("trace-number")) : QStringLiteral("0");
    // Going through a number normalises the digits: "007" is stored as " 7".
    items.append({QStringLiteral("TraceNumber"), {{QStringLiteral("TraceNumber"), QLatin1Char(' ') + QString::number(trace.toInt())}}});
    add(QStringLiteral("screen-resi"), TimingSubkey, ScreenResiValue, DefaultScreenResi);
    add(QStringLiteral("cek-info-tagihan"), TimingSubkey, CekInfoTagihanValue, DefaultCekInfoTagihan);
    return items;
}

// One non-empty value is enough, so a gateway with only its host stored counts as existing and is
// not completed without --force or --replace-gateway. An empty stored value counts as absent.
bool anyStored(const RegistryItem& item)
{
    for (const auto& [name, value] : item.namesAndValues)
        if (!readClientValue(item.subkey, name).isEmpty())
            return true;
    return false;
}

// Reads the values back and compares exact texts, so a write that reported success but did not
// reach the store is noticed.
bool allStored(const RegistryItem& item)
{
    for (const auto& [name, value] : item.namesAndValues)
        if (readClientValue(item.subkey, name) != value)
            return false;
    return true;
}

QString storedText(const RegistryItem& item)
{
    QStringList parts;
    // The three texts go into one arg call, so a "%1" inside a value is not taken for a
    // placeholder.
    for (const auto& [name, value] : item.namesAndValues)
        parts << QStringLiteral("%1\\%2 = \"%3\"").arg(item.subkey, name, value);
    return parts.join(QStringLiteral(", "));
}

// What the store holds now under the item's names.
RegistryItem storedItem(const RegistryItem& item)
{
    RegistryItem stored{item.subkey, {}};
    // Keeps the item's names and order, so that the two lists can be compared directly.
    for (const auto& [name, value] : item.namesAndValues)
        stored.namesAndValues.append({name, readClientValue(item.subkey, name)});
    return stored;
}

} // namespace

void provisionRegistryValues(ProvisionRun& run)
{
    for (const RegistryItem& item : registryItems(run)) {
        const bool stored = anyStored(item);
        if (stored && !run.force && !item.replaceable) {
            run.say(QStringLiteral("kept registry %1 (it exists; --force replaces it)").arg(item.names()));
            continue;
        }
        // Must be read before the write, or the message would show the new values as the old ones.
        const RegistryItem before = storedItem(item);
        if (!writeClientValues(item.subkey, item.namesAndValues) || !allStored(item)) {
            run.fail(QStringLiteral("cannot store registry %1 in %2").arg(item.names(), RegistryStore::filePath()));
            continue;
        }
        // Writing values equal to the stored ones is reported as "stored", because nothing was
        // replaced.
        if (stored && before.namesAndValues != item.namesAndValues)
            run.say(QStringLiteral("replaced registry %1 by %2").arg(storedText(before), storedText(item)));
        else
            run.say(QStringLiteral("stored registry %1").arg(storedText(item)));
    }
    // Asked after the writes and against the store, so a terminal id kept from an earlier run
    // suppresses the note. A missing id is only a note and does not fail the run.
    if (!run.has(QStringLiteral("terminal-id")) && readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID")).isEmpty())
        run.say(QStringLiteral("note: no terminal id yet (--terminal-id TEXT)"));
}
