#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// kavra-provision: makes a program folder ready to run. What a run can do is a ProvisionPlan: core
// gives its own part (coreProvisioning), each folder above gives its part (keys, the stored PIN,
// the point-of-sale stand-in, the receipts) from a function of its own, and the program's main joins
// them and hands the plan to runProvision. No list of them is kept anywhere else.

// One run: the parsed options and what the run did.
struct ProvisionRun
{
    QString home;
    bool force = false;
    QMap<QString, QString> values; // option name without "--" -> value ("" for a switch)
    QStringList said;              // one line per thing done or kept
    bool failed = false;

    bool has(const QString& option) const { return values.contains(option); }
    QString value(const QString& option) const { return values.value(option); }
    void say(const QString& line) { said.append(line); }
    void fail(const QString& line)
    {
        said.append(QStringLiteral("error: ") + line);
        failed = true;
    }
};

struct ProvisionOption
{
    QString name;      // without "--"
    QString valueName; // "TEXT", "N", ...; empty for a switch
    QString help;
    // Checks the value; returns an error text, empty when it is good.
    std::function<QString(const QString& value)> check;
};

// A check of the run as a whole (options that go together, a value a step will need), made
// after every option is parsed and before anything is written. Returns an error text, empty when
// the run can go ahead.
struct ProvisionCheck
{
    QString name;
    std::function<QString(const ProvisionRun& run)> check;
};

struct ProvisionStep
{
    QString name;
    std::function<void(ProvisionRun& run)> perform;
};

// The options a run takes, its checks and its steps, each in the order they are shown and made.
struct ProvisionPlan
{
    QList<ProvisionOption> options;
    QList<ProvisionCheck> checks;
    QList<ProvisionStep> steps;

    // Another part's options, checks and steps after these.
    ProvisionPlan& operator+=(const ProvisionPlan& part);
};

// Core's part: --home, --force, --registry, the terminal id, the gateway (--replace-gateway replaces
// a stored one without --force), the first trace number and the timing values; the steps that build
// the databases, the settings file and the registry values.
ProvisionPlan coreProvisioning();

QString provisionUsage(const ProvisionPlan& plan);

// Parses the arguments (without the program name) against the plan's options, makes every check,
// runs every step and returns the exit code: 0 done, 1 a step failed, 2 bad arguments or a failed
// check (nothing written). What it did is written to output.
int runProvision(const ProvisionPlan& plan, const QStringList& arguments, QString& output);

// The built-in steps, usable on their own: DB/ from db/, the default Setting.ini, the registry
// values (terminal id, gateway, first trace number, timing values).
void provisionDatabases(ProvisionRun& run);
void provisionSettingFile(ProvisionRun& run);
void provisionRegistryValues(ProvisionRun& run);
