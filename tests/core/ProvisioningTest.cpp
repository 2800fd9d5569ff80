/*
 * Tests the provisioning run that sets up a program folder from command line arguments: its
 * databases, its setting file and its registry values. The run returns 0 when it succeeds and 2
 * when it refuses its arguments, and it reports what it created, kept or replaced in the output
 * text. Several tests run it repeatedly on one folder, because the main rule is that existing
 * files and values stay unless an option asks for their replacement. A plan of options, checks and
 * steps can be extended with further parts, and the checks come before anything is written.
 */
#include "core/ClientRegistry.h"
#include "core/Provisioning.h"
#include "core/DatabaseFiles.h"
#include "core/Settings.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

int provision(const TestEnvironment& env, QStringList arguments, QString& output)
{
    // Two prepends put the later one first, so the run sees --home, the folder and then the test's
    // own arguments. The list is taken by value, which leaves the caller's copy unchanged.
    arguments.prepend(env.folder());
    arguments.prepend(QStringLiteral("--home"));
    return runProvision(coreProvisioning(), arguments, output);
}

} // namespace

TEST(Provisioning, MakesTheFolderAndKeepsWhatExistsUnlessForced)
{
    TestEnvironment env;
    QString output;
    ASSERT_EQ(provision(env, {"--terminal-id", "1001", "--gateway", "gw.local:8080", "--trace-number", "57"}, output), 0)
        << output.toStdString();
    for (const char* file : {"DB/Kavradb.db", "DB/KavraPayment.db", "DB/KavraTerpadu.db", "setting.ini"})
        EXPECT_TRUE(QFileInfo::exists(env.filePath(file))) << file;
    EXPECT_TRUE(output.contains("created DB/Kavradb.db"));
    EXPECT_EQ(readClientValue("TerminalID", "TID"), "1001");
    EXPECT_EQ(readClientValue("cKey", "HostName"), "gw.local");
    EXPECT_EQ(readClientValue("cKey", "HostPort"), "8080");
    // The number is stored with the leading blank that the trace counter itself writes.
    EXPECT_EQ(readClientValue("TraceNumber", "TraceNumber"), " 57");
    // No argument sets this value or the next one; they are defaults that each new folder gets.
    EXPECT_EQ(readClientValue("t", "t_ScreenResi"), "3");
    EXPECT_EQ(readClientValue("t", "t_CekInfoTagihan"), "1");

    // A second run keeps the files and values, and says so.
    env.writeFile("DB/Kavradb.db.mark", "x");
    // Cutting the file to 3 bytes marks it. A size of 3 after the second run proves that it was
    // kept, and the full default content after the forced run proves that it was replaced.
    QFile::resize(env.filePath("setting.ini"), 3);
    ASSERT_EQ(provision(env, {"--terminal-id", "2002", "--trace-number", "1"}, output), 0);
    EXPECT_TRUE(output.contains("kept DB/Kavradb.db"));
    EXPECT_TRUE(output.contains("kept registry TerminalID\\TID"));
    EXPECT_EQ(readClientValue("TerminalID", "TID"), "1001");
    EXPECT_EQ(readClientValue("TraceNumber", "TraceNumber"), " 57");
    EXPECT_EQ(QFileInfo(env.filePath("setting.ini")).size(), 3);

    // --force covers the databases and the setting file as well as the registry values, not just
    // the terminal id given here.
    ASSERT_EQ(provision(env, {"--terminal-id", "2002", "--force"}, output), 0);
    EXPECT_TRUE(output.contains("replaced DB/Kavradb.db"));
    EXPECT_EQ(readClientValue("TerminalID", "TID"), "2002");
    EXPECT_EQ(env.readFile("setting.ini"), defaultSettingFileBytes());
}

TEST(Provisioning, RefusesBadArguments)
{
    TestEnvironment env;
    QString output;
    // A blank on either side of the colon is refused, and so is an IPv6 address without brackets.
    // 70000 is above the port limit of 65535 and 10000 above the last trace number, 9999. An
    // option that needs a value fails without one, and the switch --force fails with one.
    const QStringList bad[] = {
        {"--gateway", "no-port"}, {"--gateway", "host:70000"}, {"--gateway", "gw example:8080"},
        {"--gateway", "x/y:8080"}, {"--gateway", "gw.local :8080"}, {"--gateway", "::1:8080"},
        {"--gateway", "gw.local: 8080"},  {"--trace-number", "10000"},
        {"--trace-number"},       {"--unknown"},                {"--force=yes"},
    };
    for (const QStringList& arguments : bad) {
        EXPECT_EQ(provision(env, arguments, output), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(output.startsWith("error: "));
    }
    EXPECT_EQ(provision(env, {"--gateway", "0x7f.1:8080"}, output), 2);
    EXPECT_TRUE(output.contains("\"0x7f.1\" is read as the address 127.0.0.1")) << output.toStdString();
    // Called directly, without the helper, so that --home is missing.
    EXPECT_EQ(runProvision(coreProvisioning(), {"--terminal-id", "1"}, output), 2);
    // After all these refusals not even the database folder exists, so arguments are checked
    // before the first write.
    EXPECT_FALSE(QFileInfo::exists(env.filePath("DB")));
}

TEST(Provisioning, ARunKnowsThePartsItsPlanIsGivenAndNoOthers)
{
    TestEnvironment env;
    QStringList seen;
    ProvisionPlan part;
    part.options = {{"test-extra", "TEXT", "an option of a test", {}}};
    // A check accepts by returning an empty text and refuses by returning the reason, which
    // becomes the error message.
    part.checks = {{"test check", [](const ProvisionRun& run) {
                        return run.value("test-extra") == "refused" ? QStringLiteral("refused by the test") : QString();
                    }}};
    // The step notes each time it runs, so the list shows later whether a refused run got as far
    // as the steps.
    part.steps = {{"test step", [&seen](ProvisionRun& run) { seen.append(run.value("test-extra")); }}};
    ProvisionPlan plan = coreProvisioning();
    // Extends this copy of the plan only; the next call of coreProvisioning() gives a plan without
    // the part, as the end of the test checks.
    plan += part;

    QString output;
    const QStringList home{"--home", env.folder()};
    ASSERT_EQ(runProvision(plan, home + QStringList{"--test-extra=value"}, output), 0) << output.toStdString();
    EXPECT_EQ(seen, QStringList({"value"}));
    EXPECT_TRUE(provisionUsage(plan).contains("--test-extra TEXT"));

    // The value is given as a separate argument here and after an equals sign above; both
    // spellings must work.
    EXPECT_EQ(runProvision(plan, home + QStringList{"--test-extra", "refused"}, output), 2);
    EXPECT_EQ(output, "error: refused by the test (nothing was written)\n");
    // Still one entry: the refused run did not reach the step.
    EXPECT_EQ(seen, QStringList({"value"}));

    // A plan without the part does not know its option: nothing a run before added stays behind.
    EXPECT_EQ(runProvision(coreProvisioning(), home + QStringList{"--test-extra=value"}, output), 2);
    EXPECT_TRUE(output.startsWith("error: unknown option: --test-extra")) << output.toStdString();
    EXPECT_FALSE(provisionUsage(coreProvisioning()).contains("--test-extra"));
}

TEST(DatabaseFiles, SqlTextSplitsAtStatementEnds)
{
    // Only a semicolon outside comments and quotes ends a statement, so neither the one in the
    // comment nor the one in 'x;y' splits the text. The doubled quote in 'it''s' does not end the
    // string. The result leaves out the closing semicolon, and the last line break makes no empty
    // third statement.
    const QStringList statements = splitSqlStatements(
        "-- a comment; with a semicolon\nCREATE TABLE t (a TEXT);\nINSERT INTO t VALUES ('x;y'), ('it''s');\n");
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements.at(1), "INSERT INTO t VALUES ('x;y'), ('it''s')");
}

TEST(Provisioning, TheGatewaysHostAndPortAreKeptOrStoredTogether)
{
    TestEnvironment env;
    QString output;
    // Only a host stored (by hand, say): a run without --force keeps the pair as it is, port
    // included, instead of pairing the old host with a new port.
    writeClientValue("cKey", "HostName", "gw.old");
    ASSERT_EQ(provision(env, {"--gateway", "gw.new:8080"}, output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("kept registry cKey\\HostName, cKey\\HostPort")) << output.toStdString();
    EXPECT_EQ(readClientValue("cKey", "HostName"), "gw.old");
    EXPECT_EQ(readClientValue("cKey", "HostPort"), "");

    // The port starts after the closing bracket and not at the first colon, so the host keeps its
    // brackets and the colons inside them.
    ASSERT_EQ(provision(env, {"--gateway", "[fd00::7]:8080", "--force"}, output), 0) << output.toStdString();
    EXPECT_EQ(readClientValue("cKey", "HostName"), "[fd00::7]");
    EXPECT_EQ(readClientValue("cKey", "HostPort"), "8080");

    // A store that takes no write leaves both as they were and fails the run.
    env.registry.setWritable(false);
    EXPECT_NE(provision(env, {"--gateway", "10.1.1.1:9090", "--force"}, output), 0);
    env.registry.setWritable(true);
    EXPECT_TRUE(output.contains("cannot store registry cKey\\HostName, cKey\\HostPort")) << output.toStdString();
    EXPECT_EQ(readClientValue("cKey", "HostName"), "[fd00::7]");
    EXPECT_EQ(readClientValue("cKey", "HostPort"), "8080");
}

// A program folder that exists gets another gateway (the demo's simulator on another port, say):
// the host and port are replaced together, and every other file and value stays as it is.
TEST(Provisioning, ReplacingTheGatewayChangesItsHostAndPortOnly)
{
    TestEnvironment env;
    QString output;
    ASSERT_EQ(provision(env, {"--terminal-id", "1001", "--gateway", "127.0.0.1:8801", "--trace-number", "57"}, output), 0)
        << output.toStdString();
    env.writeFile("DB/Kavradb.db.mark", "x");
    QFile::resize(env.filePath("setting.ini"), 3);

    // The new terminal id is given as well, but --replace-gateway covers only the host and port,
    // so 1001 must survive.
    ASSERT_EQ(provision(env, {"--terminal-id", "2002", "--gateway", "127.0.0.1:8802", "--replace-gateway"}, output), 0)
        << output.toStdString();
    EXPECT_EQ(readClientValue("cKey", "HostName"), "127.0.0.1");
    EXPECT_EQ(readClientValue("cKey", "HostPort"), "8802");
    // The message shows the old and the new pair in full although only the port differs, which
    // lets the operator put the old gateway back.
    EXPECT_TRUE(output.contains("replaced registry cKey\\HostName = \"127.0.0.1\", cKey\\HostPort = \"8801\" by "
                                "cKey\\HostName = \"127.0.0.1\", cKey\\HostPort = \"8802\""))
        << output.toStdString();
    EXPECT_EQ(readClientValue("TerminalID", "TID"), "1001");
    EXPECT_TRUE(output.contains("kept registry TerminalID\\TID"));
    EXPECT_EQ(readClientValue("TraceNumber", "TraceNumber"), " 57");
    EXPECT_TRUE(output.contains("kept DB/Kavradb.db"));
    EXPECT_EQ(QFileInfo(env.filePath("setting.ini")).size(), 3);

    // The same gateway again is stored as it was; a host stored alone gets its port with it.
    ASSERT_EQ(provision(env, {"--gateway", "127.0.0.1:8802", "--replace-gateway"}, output), 0);
    EXPECT_TRUE(output.contains("stored registry cKey\\HostName = \"127.0.0.1\", cKey\\HostPort = \"8802\""))
        << output.toStdString();
    // Makes a pair with a host but an empty port, which a plain run would keep as it is;
    // --replace-gateway must fill in both halves.
    writeClientValue("cKey", "HostPort", "");
    writeClientValue("cKey", "HostName", "gw.old");
    ASSERT_EQ(provision(env, {"--gateway", "[fd00::7]:8080", "--replace-gateway"}, output), 0);
    EXPECT_EQ(readClientValue("cKey", "HostName"), "[fd00::7]");
    EXPECT_EQ(readClientValue("cKey", "HostPort"), "8080");

    // Without a gateway to put in their place, nothing is replaced and nothing written.
    EXPECT_EQ(provision(env, {"--replace-gateway", "--terminal-id", "3003", "--force"}, output), 2);
    EXPECT_EQ(output, "error: --replace-gateway needs --gateway HOST:PORT (nothing was written)\n");
    EXPECT_EQ(readClientValue("TerminalID", "TID"), "1001");
}
