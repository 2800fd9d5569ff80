#include "LegacyStepPagesFixture.h"

#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "legacy/LegacyTokenLpt.h"
#include "legacy/LegacyTokenPages.h"
#include "platform/LinePort.h"
#include "core/PrepaidTokenRecord.h"

#include <QFile>

namespace {


QByteArray golden(const QString& name)
{
    QFile file(QStringLiteral(KAVRA_SOURCE_DIR "/tests/legacy/golden/") + name);
    if (qEnvironmentVariableIsSet("KAVRA_WRITE_GOLDEN"))
        return {};
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

} // namespace

// A purchase as the prepaid reprint path leaves it, with the line printer as LPT1.
class LegacyTokenLpt : public LegacyStepPagesFixture
{
protected:
    void SetUp() override
    {
        LegacyStepPagesFixture::SetUp();
        printForReal({&printStrukPPLN});
        fillTokenPurchase("1234");
        PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
        token.servicePhone = "021 123456     ";
        token.instalmentMinor = "0";
        token.instalment = "0";
    }

    QByteArray printed(const QString& goldenName)
    {
        QFile::remove(env->filePath("LPT1.prn"));
        printStrukPPLNLpt(window->record);
        const QByteArray bytes = receipts().lptBytes();
        if (!goldenName.isEmpty() && qEnvironmentVariableIsSet("KAVRA_WRITE_GOLDEN")) {
            QFile file(QStringLiteral(KAVRA_SOURCE_DIR "/tests/legacy/golden/") + goldenName);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        return bytes;
    }

    void setTerminal(const QString& id)
    {
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", id);
    }
};

// The whole receipt in its bytes; the bank fee, street-light tax and instalment in their amount
// forms, RP BAYAR without another payment's blanks, the trace of the log row.
TEST_F(LegacyTokenLpt, WritesTheGoldenBytes)
{
    EXPECT_EQ(printed("legacy_token.prn"), golden("legacy_token.prn"));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('|').toStdString();
    EXPECT_EQ(window->record.footerDate, "15-Jan-2026");
}

// A four-digit trace with an eight-character terminal id fills 45 columns: the second trace
// follows without a blank; a longer id moves it to the next line.
TEST_F(LegacyTokenLpt, TerminalIdsAndALongInformationText)
{
    setTerminal("T0000001");
    const QByteArray eight = printed("legacy_token_tid8.prn");
    EXPECT_EQ(eight, golden("legacy_token_tid8.prn"));
    EXPECT_TRUE(eight.contains("ZA-Dodedi 1234/T0000001/"));

    setTerminal("T000000001");
    const QByteArray longer = printed("legacy_token_tid10.prn");
    EXPECT_EQ(longer, golden("legacy_token_tid10.prn"));
    EXPECT_TRUE(longer.contains("ZA-Dodedi\r\n" + QByteArray(45, ' ') + " 1234/T000000001/"));

    setTerminal("T01");
    PrepaidTokenRecord::instance().infoText = QString(200, QLatin1Char('i'));
    const QByteArray info = printed("legacy_token_info200.prn");
    EXPECT_EQ(info, golden("legacy_token_info200.prn"));
    EXPECT_TRUE(info.contains("\x0f" + QByteArray(23 + 46, ' ') + QByteArray(200, 'i') + "\r\n"));
}

// Nothing of a receipt that cannot be composed or written reaches the port: a field without a
// number, a port that will not open, a write that fails. Each is logged and told as not printed.
TEST_F(LegacyTokenLpt, FailuresPrintNothingAndAreTold)
{
    const std::function<void()> failures[] = {
        [] { PrepaidTokenRecord::instance().stampDuty.clear(); },
        [this] {
            PrepaidTokenRecord::instance().stampDuty = "0";
            receipts().port.failAtOperation(1);
        },
        [this] { receipts().port.failAtOperation(2); },
    };
    for (const auto& arm : failures) {
        arm();
        env->dialogs.clear();
        QFile::remove(env->filePath("errorLog.txt"));
        EXPECT_TRUE(printed({}).isEmpty());
        EXPECT_TRUE(errorLogWritten());
        ASSERT_EQ(boxTexts().size(), 1);
        EXPECT_TRUE(boxTexts()[0].contains("tidak tercetak") || boxTexts()[0].contains("tidak dicetak"))
            << boxTexts()[0].toStdString();
        EXPECT_FALSE(LinePort::instance().isOpen());
    }
}
