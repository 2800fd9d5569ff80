/*
 * Checks the provisioning of receipt settings in an empty test folder. Core and receipt plans are
 * joined and run with command-line arguments, after which the tests read the settings back. A
 * repeated run keeps values that are already set, unless --force is given, and says so in its
 * output. Arguments that are refused end the run before a settings file exists.
 */
#include "receipts/StrukProvisioning.h"

#include "receipts/PostpaidReceiptLayout.h"
#include "core/Provisioning.h"
#include "core/Settings.h"
#include "TestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Returns the exit code of runProvision, 0 for success and 2 for refused arguments, and leaves the
// printed text in output.
int provision(const TestEnvironment& env, QStringList arguments, QString& output)
{
    ProvisionPlan plan = coreProvisioning();
    plan += receiptProvisioning();
    // The folder is put in front before its switch, so the final order is --home, the folder, then
    // the test's own arguments.
    arguments.prepend(env.folder());
    arguments.prepend(QStringLiteral("--home"));
    return runProvision(plan, arguments, output);
}

} // namespace

TEST(StrukProvisioning, ChoosesThePageReceiptAndKeepsAnOperatorsChoiceUnlessForced)
{
    TestEnvironment env;
    QString output;
    ASSERT_EQ(provision(env, {"--receipt", "menurun,printer2"}, output), 0) << output.toStdString();
    StrukOptions options = readStrukSettings();
    EXPECT_TRUE(options.default1); // the default file's format stays
    EXPECT_TRUE(options.menurun);
    EXPECT_FALSE(options.mendatar);
    EXPECT_TRUE(options.printer2);
    EXPECT_FALSE(options.printer1);
    EXPECT_FALSE(options.printer3);

    // The operator picks the line printer; the next run of the demo keeps it.
    ASSERT_TRUE(writeSettingValue("struk", "printer2", "False"));
    ASSERT_TRUE(writeSettingValue("struk", "printer1", "True"));
    ASSERT_EQ(provision(env, {"--receipt", "menurun,printer2"}, output), 0);
    // The request names printer2 while the file has printer1, so the whole group is kept rather
    // than one key changed.
    EXPECT_TRUE(output.contains("kept the [struk] choice of printer2's group")) << output.toStdString();
    EXPECT_TRUE(readStrukSettings().printer1);

    // Only the printer group is named this time, and --force lets it replace the stored choice:
    // printer2 goes on and printer1 off.
    ASSERT_EQ(provision(env, {"--receipt", "printer2", "--force"}, output), 0);
    options = readStrukSettings();
    EXPECT_TRUE(options.printer2);
    EXPECT_FALSE(options.printer1);
}

TEST(StrukProvisioning, RefusesUnknownSwitchesAndTwoOfOneGroupBeforeWritingAnything)
{
    TestEnvironment env;
    QString output;
    for (const QStringList& arguments : {QStringList{"--receipt", "menurun,printer9"},
                                         QStringList{"--receipt", "printer1,printer2"},
                                         QStringList{"--receipt", ""}}) {
        EXPECT_EQ(provision(env, arguments, output), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(output.startsWith("error: --receipt")) << output.toStdString();
    }
    // The core plan is part of the same run, so this also shows that none of its settings were
    // written before the refusal.
    EXPECT_FALSE(QFileInfo::exists(env.filePath("setting.ini")));
}

TEST(StrukProvisioning, WritesTheInventedWebAddressOnlyWhereNoneIsSet)
{
    TestEnvironment env;
    QString output;
    EXPECT_EQ(postpaidWebAddress(), QString()); // the program itself knows no address
    ASSERT_EQ(provision(env, {}, output), 0) << output.toStdString();
    EXPECT_EQ(postpaidWebAddress(), QString::fromLatin1(ProvisionedPlnWebAddress));
    EXPECT_EQ(plnInfoText(), QStringLiteral("www.contoh-listrik.example atau kantor PLN terdekat"));

    // A value set by hand takes the place of the provisioned one, and the second run must leave it
    // alone.
    ASSERT_TRUE(writeSettingValue("Profile", "plnWebAddress", "info.listrik.example"));
    ASSERT_EQ(provision(env, {}, output), 0);
    EXPECT_TRUE(output.contains("kept [Profile] plnWebAddress")) << output.toStdString();
    EXPECT_EQ(postpaidWebAddress(), QStringLiteral("info.listrik.example"));
}
