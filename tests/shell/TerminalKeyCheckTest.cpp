#include "TopupSaleFixture.h"

#include "platform/Windows1252.h"
#include "support/CountingRegistryStore.h"

// A terminal key that the gateway cannot hold for this terminal (not 32 hexadecimal digits, or a
// stored value that does not decipher to such a key) sends nothing: every method that enciphers
// checks the key before its request. A sale checks it as its request is built, once the operator
// has confirmed the sale, so that the key is deciphered once and never while a box waits.

namespace {

const QString KeyRefused = QStringLiteral("Kunci terminal tidak valid, hubungi Layanan Pelanggan Kavra");

} // namespace

TEST(TerminalKeyCheckTest, ASaleATokenAndABalanceInquirySendNothingWithoutAUsableTerminalKey)
{
    struct Key {
        QString what;
        QString stored; // cKey\Key as the registry holds it
    };
    TopupSaleFixture env;
    const QList<Key> keys{
        {"twenty digits", encryptWithInstallationKey(QStringLiteral("3A6F1C9E22D4B7058E1A"))},
        {"a letter that is no digit", encryptWithInstallationKey(QStringLiteral("0123456789ABCDEFFEDCBA987654321G"))},
        {"not deciphered to a key", QStringLiteral("00112233445566778899AABBCCDDEEFF")},
        {"missing", QString()},
    };
    struct Request {
        QString name;
        std::function<void()> send;
        int boxes; // the refusal last
    };
    const QList<Request> requests{
        {"top-up",
         [&] {
             env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
             env.sell();
         },
         2},
        {"token",
         [&] {
             env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Nusa Credits"), QStringLiteral("25000"),
                              QStringLiteral("081234567890"));
             env.sell();
         },
         2},
        {"balance", [&] { env.window->functionKey(Qt::Key_F3); }, 1},
    };
    for (const Key& key : keys) {
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("Key"), key.stored);
        for (const Request& request : requests) {
            SCOPED_TRACE((key.what + QLatin1Char(' ') + request.name).toStdString());
            env.resetSales();
            request.send();
            EXPECT_EQ(env.gateway.requests().size(), 0);
            EXPECT_EQ(env.dialogs.texts().size(), request.boxes) << env.dialogs.texts().join('|').toStdString();
            EXPECT_EQ(env.dialogs.texts().last(), KeyRefused);
            EXPECT_TRUE(env.logRows().isEmpty());
            EXPECT_EQ(env.traceInRegistry(), " 57");
            EXPECT_FALSE(env.window->isTopupRunning());
        }
    }
    const QString errorLog = Windows1252::decode(env.readFile("errorLog.txt"));
    EXPECT_TRUE(errorLog.contains("Terminal key")) << errorLog.toStdString();
    EXPECT_FALSE(errorLog.contains("3A6F1C9E22D4B7058E1A", Qt::CaseInsensitive)) << "the key is never written in clear";

    // The key the gateway holds for the terminal: the sale goes out.
    ASSERT_TRUE(StoredKeys::storeTerminalKey(GatewaySimulatorProcess::testTerminalKey()));
    env.resetSales();
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    env.sell();
    EXPECT_EQ(env.gateway.requests().size(), 1);
    EXPECT_EQ(env.logRows().value(0).value(10), "Sukses");
}

TEST(TerminalKeyCheckTest, ASaleReadsAndDeciphersTheTerminalKeyOnce)
{
    TopupSaleFixture env;
    RegistryKeyHandle keyPath;
    openRegistryKey(RegistryRoot::LocalMachine, clientRegistryPath(QStringLiteral("cKey")), keyPath);
    const CountingRegistryStore registry(env.registry, keyPath.path, QStringLiteral("Key"));
    const auto keyReads = [&] { return registry.reads(); };
    for (const bool token : {false, true}) {
        SCOPED_TRACE(token ? "token" : "top-up");
        env.resetSales();
        if (token)
            env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Nusa Credits"), QStringLiteral("25000"),
                             QStringLiteral("081234567890"));
        else
            env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
        const qsizetype sent = env.gateway.requests().size();
        const int before = keyReads();
        env.sell();
        ASSERT_EQ(env.gateway.requests().size(), sent + 1);
        EXPECT_EQ(env.plain(env.gateway.lastRequest(), "PIN"), GatewaySimulatorProcess::testPin());
        EXPECT_EQ(keyReads(), before + 1) << "the key check and every enciphered member share one deciphering";
    }
}
