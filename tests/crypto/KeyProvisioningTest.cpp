/*
 * Checks that provisioning stores keys, the PIN and passwords so that the program can use them,
 * and that it shows no secrets. Two tests start the real kavra-provision with a registry file and
 * then read that file in this process through a FileRegistryStore. The others call runProvision
 * directly and look at its exit code, its output and what it stored. The registry store and the
 * program folder are shared by the whole process, so a test that changes them puts them back
 * before its own locals go.
 */
#include "core/ClientRegistry.h"
#include "crypto/FieldEncryption.h"
#include "crypto/KeyProvisioning.h"
#include "crypto/PasswordHash.h"
#include "platform/ProgramFolder.h"
#include "core/Provisioning.h"
#include "platform/RegistryStore.h"
#include "core/SharedDatabase.h"
#include "TestEnvironment.h"
#include "crypto/ToolLogin.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString installationKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");
const QString terminalKey = QStringLiteral("0F1E2D3C4B5A69788796A5B4C3D2E1F0");

QString storedPinCipher()
{
    // The connection is opened and closed within each call, so a later call sees a PIN written, or
    // a program folder set, in the meantime.
    openKavraDb();
    const QString cipher = openRecordset(QStringLiteral("SELECT PIN FROM tblPIN")).value("PIN").toString();
    closeSharedConnection();
    return cipher;
}

// kavra-provision with core's part and the keys' part.
ProvisionPlan keyPlan()
{
    ProvisionPlan plan = coreProvisioning();
    plan += keyProvisioning();
    return plan;
}

} // namespace

TEST(KeyProvisioning, PinFromStandardInputRoundTripsThroughDecryptStoredPin)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString registryFile = home.filePath("machine.registry");
    QProcess tool;
    // Only the PIN is given as "-" and comes from standard input; the keys and the password are
    // passed as arguments.
    tool.start(QStringLiteral(KAVRA_BINARY_DIR "/src/apps/kavra-provision"),
               {"--home", home.filePath("terminal"), "--registry", registryFile, "--installation-key", installationKey,
                "--terminal-key", terminalKey, "--pin", "-", "--koneksi-user", "teknisi", "--koneksi-password",
                "Rahasia-99"});
    ASSERT_TRUE(tool.waitForStarted());
    // The line break ends the input and is not part of the PIN: the value deciphered below is
    // "246810" alone.
    tool.write("246810\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(60000));
    // Both streams are joined, so a secret printed as an error message is caught as well as one in
    // normal output.
    const QString said = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    ASSERT_EQ(tool.exitCode(), 0) << said.toStdString();
    for (const QString& secret : {QString("246810"), QString("Rahasia-99"), installationKey, terminalKey})
        EXPECT_FALSE(said.contains(secret, Qt::CaseInsensitive)) << said.toStdString();

    TestEnvironment env;
    FileRegistryStore store(registryFile);
    // From here registry reads go to the file the tool wrote. The store is a local, so the
    // previous one is kept to be put back before this one is destroyed.
    RegistryStore* previous = RegistryStore::setInstance(&store);
    ProgramFolder::setPath(home.filePath("terminal"));
    const QString cipher = storedPinCipher();
    // Six bytes and their padding fill one 8-byte block, which is 16 hex digits.
    EXPECT_EQ(cipher.size(), 16);
    EXPECT_EQ(decryptStoredPin(cipher), "246810");
    EXPECT_EQ(decryptWithInstallationKey(readClientValue("cKey", "Key")), terminalKey);
    EXPECT_TRUE(ToolLogin::check("teknisi", "Rahasia-99"));
    ProgramFolder::setPath(env.folder());
    RegistryStore::setInstance(previous);
}

TEST(KeyProvisioning, KeepsWhatExistsUnlessForcedAndRefusesIncompleteOptions)
{
    TestEnvironment env;
    QTemporaryDir home;
    const QString folder = home.filePath("t");
    QString output;
    ASSERT_EQ(runProvision(keyPlan(), {"--home", folder, "--installation-key", installationKey, "--pin", "1111"}, output), 0)
        << output.toStdString();
    ProgramFolder::setPath(folder);
    // Kept as cipher text: under one key and a fixed vector another PIN gives another cipher text,
    // so an equal value later proves that the PIN was not replaced.
    const QString first = storedPinCipher();
    EXPECT_EQ(decryptStoredPin(first), "1111");

    // No installation key is given here; the one stored by the first run serves. The run still
    // succeeds when it keeps the existing PIN, and only --force replaces it.
    ASSERT_EQ(runProvision(keyPlan(), {"--home", folder, "--pin", "2222"}, output), 0);
    EXPECT_TRUE(output.contains("kept the PIN")) << output.toStdString();
    EXPECT_EQ(storedPinCipher(), first);
    ASSERT_EQ(runProvision(keyPlan(), {"--home", folder, "--pin", "2222", "--force"}, output), 0);
    EXPECT_EQ(decryptStoredPin(storedPinCipher()), "2222");
    EXPECT_FALSE(output.contains("2222"));

    // Exit code 2 marks options that are refused, as opposed to 0 for a run that kept what was
    // there.
    EXPECT_EQ(runProvision(keyPlan(), {"--home", folder, "--installation-key", "XYZ"}, output), 2);
    // The terminal key is the gateway's 16-byte key: 32 hexadecimal digits, nothing else.
    EXPECT_EQ(runProvision(keyPlan(), {"--home", folder, "--terminal-key", "3A6F1C9E22D4B7058E1A"}, output), 2);
    EXPECT_TRUE(output.contains("--terminal-key takes a key of 32 hexadecimal digits")) << output.toStdString();
    EXPECT_EQ(runProvision(keyPlan(), {"--home", folder, "--koneksi-user", "a"}, output), 2);
    EXPECT_TRUE(output.contains("--koneksi-user and --koneksi-password go together"));

    // Empties the stored installation key, since otherwise the terminal key would be accepted
    // under the one from the first run.
    writeClientValue("id", "gen_id", "");
    EXPECT_EQ(runProvision(keyPlan(), {"--home", folder, "--terminal-key", terminalKey}, output), 2);
    EXPECT_TRUE(output.contains("needs an installation key"));
    ProgramFolder::setPath(env.folder());
}

TEST(KeyProvisioning, ARunWhoseOptionsCannotAllBeStoredWritesNothing)
{
    struct Case { QStringList options; QString said; };
    // Each row adds one option that cannot be met to a terminal id and a trace number that could
    // be stored on their own.
    const std::vector<Case> cases = {
        {{"--terminal-key", terminalKey}, "error: the terminal key needs an installation key (--installation-key)"},
        {{"--pin", "1111"}, "error: the PIN needs an installation key (--installation-key)"},
        {{"--koneksi-password", "Rahasia-99"}, "error: --koneksi-user and --koneksi-password go together"},
    };
    for (const Case& c : cases) {
        // A new environment and folder for each row, so a value left by one run cannot be taken
        // for the work of the next.
        TestEnvironment env;
        QTemporaryDir home;
        const QString folder = home.filePath("t");
        QString output;
        const QStringList arguments = QStringList{"--home", folder, "--terminal-id", "1001", "--trace-number", "57"} + c.options;
        EXPECT_EQ(runProvision(keyPlan(), arguments, output), 2) << output.toStdString();
        // The output must begin with the error, so no message about a stored value may come before
        // it.
        EXPECT_TRUE(output.startsWith(c.said)) << output.toStdString();
        // QTemporaryDir makes only the outer folder, so if "t" exists the run created it. Together
        // with the two empty registry values this shows that the options are checked as a whole
        // before the first write.
        EXPECT_FALSE(QFileInfo::exists(folder)) << "no databases or settings file";
        EXPECT_EQ(readClientValue("TerminalID", "TID"), "") << c.said.toStdString();
        EXPECT_EQ(readClientValue("TraceNumber", "TraceNumber"), "");
    }
}

TEST(KeyProvisioning, TheResetPasswordFromStandardInputIsKeptAsASaltedHashOnly)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString registryFile = home.filePath("machine.registry");
    QProcess tool;
    // No installation key is given: the reset password is kept as a hash, so it needs no key to be
    // stored.
    tool.start(QStringLiteral(KAVRA_BINARY_DIR "/src/apps/kavra-provision"),
               {"--home", home.filePath("terminal"), "--registry", registryFile, "--reset-password", "-"});
    ASSERT_TRUE(tool.waitForStarted());
    tool.write("Setel-Ulang-7\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString said = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    ASSERT_EQ(tool.exitCode(), 0) << said.toStdString();
    EXPECT_FALSE(said.contains("Setel-Ulang-7")) << said.toStdString();
    QFile file(registryFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw file, so the password is found under whatever name it might have been
    // written.
    EXPECT_FALSE(file.readAll().contains("Setel-Ulang-7"));

    TestEnvironment env;
    FileRegistryStore store(registryFile);
    RegistryStore* previous = RegistryStore::setInstance(&store);
    const QString record = readClientValue("cKey", "PwdResetDB");
    EXPECT_TRUE(record.startsWith("pbkdf2-sha256$")) << record.toStdString();
    // The match also shows that the line break after the password was not hashed with it. The next
    // check differs only in case and must fail.
    EXPECT_TRUE(PasswordHash::matches("Setel-Ulang-7", record));
    EXPECT_FALSE(PasswordHash::matches("setel-ulang-7", record));
    RegistryStore::setInstance(previous);
}
