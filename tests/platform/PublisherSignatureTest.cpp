/*
 * Checks Shell::verifyPublisherSignature with signatures made by a SigningFixture. The suite makes
 * its three signers once and shares them: one with the expected name, one with another name, and
 * one with the expected name but no anchor. Before each test a program file is written; the test
 * signs or spoils it, and check() passes it on with the anchor file and a publisher name.
 */
#include "platform/Shell.h"

#include "support/SigningFixture.h"

#include <gtest/gtest.h>

class PublisherSignatureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        keys = new SigningFixture;
        keys->makeSigner(QStringLiteral("publisher"), QStringLiteral("Kavra Updates"));
        keys->makeSigner(QStringLiteral("other"), QStringLiteral("Someone Else"));
        keys->makeSigner(QStringLiteral("impostor"), QStringLiteral("Kavra Updates"), false);
    }
    static void TearDownTestSuite()
    {
        delete keys;
        keys = nullptr;
    }

    Shell::SignatureCheck check(const QString& signatureFile, const QString& publisher = QStringLiteral("Kavra Updates"))
    {
        return Shell::verifyPublisherSignature(program, signatureFile, keys->anchorFile(), publisher);
    }

    // The signers' folder outlives a test and one test alters the program in place, so its bytes
    // are written again before each.
    void SetUp() override
    {
        program = keys->path(QStringLiteral("update.bin"));
        writeBytes(program, QByteArray("#!/bin/sh\necho update\n") + QByteArray(5000, '\x01'));
    }

    static SigningFixture* keys;
    QString program;
};

SigningFixture* PublisherSignatureTest::keys = nullptr;

TEST_F(PublisherSignatureTest, AcceptsAFileSignedByThePublisher)
{
    keys->sign(program, QStringLiteral("publisher"), program + ".p7s");
    const Shell::SignatureCheck result = check(program + ".p7s");
    EXPECT_TRUE(result.valid) << result.reason.toStdString();
}

TEST_F(PublisherSignatureTest, RefusesATamperedFile)
{
    keys->sign(program, QStringLiteral("publisher"), program + ".p7s");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // "#!/bin/sh" and its line end take bytes 0 to 9, so this turns the "e" of "echo" into "X" and
    // keeps the length.
    file.seek(10);
    file.write("X");
    file.close();
    EXPECT_FALSE(check(program + ".p7s").valid);
}

TEST_F(PublisherSignatureTest, RefusesAnotherSignerAndAnUnanchoredCertificate)
{
    keys->sign(program, QStringLiteral("other"), program + ".other.p7s");
    const Shell::SignatureCheck other = check(program + ".other.p7s");
    EXPECT_FALSE(other.valid);
    EXPECT_TRUE(other.reason.contains(QStringLiteral("Someone Else"))) << other.reason.toStdString();

    // The name matches the publisher here, so the refusal has to come from the certificate.
    keys->sign(program, QStringLiteral("impostor"), program + ".impostor.p7s");
    EXPECT_FALSE(check(program + ".impostor.p7s").valid);
}

TEST_F(PublisherSignatureTest, RefusesMissingOrGarbageSignatureAndAnEmptyPublisher)
{
    EXPECT_FALSE(check(program + ".none.p7s").valid);
    writeBytes(program + ".garbage.p7s", "<html>not found</html>");
    EXPECT_FALSE(check(program + ".garbage.p7s").valid);
    keys->sign(program, QStringLiteral("publisher"), program + ".p7s");
    // The signature is good from here on and the name decides: an empty one matches no signer, and
    // case counts.
    EXPECT_FALSE(check(program + ".p7s", QString()).valid);
    EXPECT_FALSE(check(program + ".p7s", QStringLiteral("kavra updates")).valid);
}
