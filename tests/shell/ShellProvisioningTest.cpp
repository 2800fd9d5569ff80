/*
 * Runs the setup program's combined core and shell plans with one host option at a time and
 * compares exit code, output and stored value. Each row of the table names the option, the
 * registry value it feeds and whether the text is acceptable. Accepted text must be stored
 * unchanged with exit code 0, while refused text must give code 2 and leave nothing behind.
 */
#include "core/Provisioning.h"
#include "platform/RegistryStore.h"
#include "shell/PosStandInProvisioning.h"
#include "shell/ShellSettings.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Passing --home with the test's folder keeps the run inside the temporary environment; the
// caller's arguments follow it.
int provisionShell(const TestEnvironment& env, const QStringList& arguments, QString& output)
{
    ProvisionPlan plan = coreProvisioning();
    plan += shellProvisioning();
    return runProvision(plan, QStringList{QStringLiteral("--home"), env.folder()} + arguments, output);
}

// A missing value and a stored empty one both come back as an empty string, so callers cannot tell
// them apart.
QString storedShellValue(const QString& name)
{
    const std::optional<RegistryValue> value = RegistryStore::value(ShellSettings::keyPath(), name);
    return value ? value->data : QString();
}

} // namespace

// The feed, report and update hosts are stored only in a form the client reaches as written; a
// refused value stops the run before anything is written, and says why.
TEST(ShellProvisioning, HostsAreCheckedBeforeTheyAreStored)
{
    // The refused rows cover different faults: 99999 is above the highest port, 65535; a 0x prefix
    // or a leading zero makes a number that some resolvers read in another base, where 010 means
    // 8. Brackets keep an IPv6 address's colons apart from the one before a port.
    const struct
    {
        const char* option;
        const char* registryName;
        const char* value;
        bool stored;
    } cases[] = {
        {"service-feed-host", "serviceFeedHost", "feed.example", true},
        {"service-feed-host", "serviceFeedHost", "10.0.0.9", true},
        {"service-feed-host", "serviceFeedHost", "[fd00::9]", true},
        {"service-feed-host", "serviceFeedHost", "feed.example:6168", false}, // the feed's port is fixed
        {"service-feed-host", "serviceFeedHost", "x y", false},
        {"service-feed-host", "serviceFeedHost", "0x7f.1", false},
        {"report-host", "ReportHost", "report.example", true},
        {"report-host", "ReportHost", "report.example:8080", true},
        {"report-host", "ReportHost", "[fd00::7]:8080", true},
        {"report-host", "ReportHost", "x y", false},
        {"report-host", "ReportHost", "a/b", false},
        {"report-host", "ReportHost", "gw:99999", false},
        {"report-host", "ReportHost", "0x0a000001", false},
        {"update-host", "UpdateHost", "update.example:80", true},
        {"update-host", "UpdateHost", "a/b", false},
        {"update-host", "UpdateHost", "gw:99999", false},
        {"update-host", "UpdateHost", "010.0.0.1", false},
        {"update-host", "UpdateHost", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        // A new environment for each row, so that a value or DB entry from an accepted row cannot
        // affect the checks on a refused one.
        TestEnvironment env;
        QString output;
        const int code = provisionShell(env, {QStringLiteral("--") + c.option, c.value}, output);
        if (c.stored) {
            EXPECT_EQ(code, 0) << output.toStdString();
            EXPECT_EQ(storedShellValue(c.registryName), c.value);
        } else {
            EXPECT_EQ(code, 2) << output.toStdString();
            // The message must open with the option at fault, so that the user can tell which
            // argument to correct.
            EXPECT_TRUE(output.startsWith(QStringLiteral("error: --") + c.option)) << output.toStdString();
            EXPECT_EQ(storedShellValue(c.registryName), "");
            EXPECT_FALSE(QFileInfo::exists(env.filePath("DB"))) << "nothing is written";
        }
    }
}
