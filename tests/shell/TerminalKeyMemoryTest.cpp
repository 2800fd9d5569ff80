#include "TopupSaleFixture.h"

#include "crypto/BlowfishTables.h"
#include "crypto/SecretWipe.h"
#include "crypto/basBlowfish.h"
#include "crypto/basConvert.h"
#include "support/ProcessMemory.h"

// The deciphered terminal key lives only while a sale's request is built and sent: no box of a sale
// (its confirmation, the offered status check and its answers, the outcome, "Cetak Struk?") is shown
// while it is held, and once the sale has ended neither the key's bytes nor its schedule are
// anywhere in memory, live or freed.

namespace {

// A key of its own: the usual test key's bytes are, in memory, the initial words of well-known
// hashes.
const QString TerminalKeyHex = QStringLiteral("5A1C93E07B44D2F86E0B9A3175C4E82D");

// What is looked for, masked: the key's bytes and the P-array of its schedule.
struct KeyTraces
{
    QByteArray keyBytes;
    QByteArray schedule;
};

KeyTraces maskedKeyTraces()
{
    QByteArray key = hexToBytes(TerminalKeyHex);
    const SecretWipeGuard wipeKey(key);
    KeyTraces traces;
    traces.keyBytes = ProcessMemory::masked(reinterpret_cast<const unsigned char*>(key.constData()), key.size());
    blowfishKeySchedule(key, int(key.size()));
    BlowfishTables& tables = BlowfishTables::instance();
    traces.schedule = ProcessMemory::masked(reinterpret_cast<const unsigned char*>(tables.p.data()),
                                            qsizetype(sizeof tables.p));
    tables = BlowfishTables{};
    return traces;
}

// What memory held at one moment.
struct KeySeen
{
    QString when;
    bool held = false;
    bool keyBytes = false;
    bool schedule = false;
};

KeySeen lookForKey(const QString& when, const KeyTraces& traces)
{
    KeySeen seen{when, terminalKeyHeld()};
    if (ProcessMemory::memoryScanAvailable()) {
        seen.keyBytes = ProcessMemory::scanFor(traces.keyBytes).found;
        seen.schedule = ProcessMemory::scanFor(traces.schedule).found;
    }
    return seen;
}

void expectNoKey(const KeySeen& seen)
{
    EXPECT_FALSE(seen.held) << "a hold keeps the key at: " << seen.when.toStdString();
    EXPECT_FALSE(seen.keyBytes) << "the key's bytes are in memory at: " << seen.when.toStdString();
    EXPECT_FALSE(seen.schedule) << "the key's schedule is in memory at: " << seen.when.toStdString();
}

} // namespace

// The scan finds what is there: a copy of the key made here is found, and no more once wiped.
TEST(TerminalKeyMemoryTest, TheScanFindsTheKeyWhereItLiesAndNotOnceItIsWiped)
{
    if (!ProcessMemory::memoryScanAvailable())
        GTEST_SKIP() << "memory is not scanned under AddressSanitizer";
    const KeyTraces traces = maskedKeyTraces();
    QByteArray copy(traces.keyBytes.size(), '\0');
    for (qsizetype i = 0; i < copy.size(); ++i)
        copy[i] = char(traces.keyBytes.at(i) ^ ProcessMemory::mask);
    const ProcessMemory::Scan withCopy = ProcessMemory::scanFor(traces.keyBytes);
    EXPECT_TRUE(withCopy.found);
    EXPECT_GT(withCopy.bytesRead, 0);
    wipeBytes(copy);
    EXPECT_FALSE(ProcessMemory::scanFor(traces.keyBytes).found);
    EXPECT_FALSE(ProcessMemory::scanFor(traces.schedule).found);
}

TEST(TerminalKeyMemoryTest, NoBoxOfASaleIsShownWhileTheKeyIsHeldAndNothingOfItOutlivesTheSale)
{
    TopupSaleFixture env(TerminalKeyHex);
    const KeyTraces traces = maskedKeyTraces();
    QList<KeySeen> seen;
    env.dialogs.onBox = [&](const DialogRecord& box) { seen.append(lookForKey(box.text, traces)); };
    const QString destination = QStringLiteral("081234567890");
    struct Sale
    {
        const char* name;
        std::function<void()> run;
        qsizetype requests; // sent to the gateway
        int boxes;
    };
    const QList<Sale> sales{
        {"a top-up whose outcome stays unknown",
         [&] {
             env.gateway.script(QStringLiteral("topupRequest"),
                                QJsonObject{{"kind", "fault"}, {"code", 4}, {"string", "boom"}});
             env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), destination);
             env.sell();
         },
         1, 2},
        {"a top-up after it: the earlier sale's check is offered and finds it not made, and the new sale goes",
         [&] {
             env.dialogs.answerNext(DialogAnswer::Ok);  // the new sale
             env.dialogs.answerNext(DialogAnswer::Yes); // the offered check
             env.dialogs.answerNext(DialogAnswer::Ok);  // its RefStatus
             env.dialogs.answerNext(DialogAnswer::Ok);  // the earlier sale recorded as failed
             env.dialogs.answerNext(DialogAnswer::No);  // the new sale's receipt
             env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), destination);
             env.clickIsiUlang();
         },
         2, 5},
        {"a top-up accepted",
         [&] {
             env.prepareTopup(QStringLiteral("XL"), QStringLiteral("10000"), QStringLiteral("081299990000"));
             env.sell();
         },
         1, 2},
        {"an e-voucher accepted",
         [&] {
             env.prepareToken(QStringLiteral("Voucher Game"), QStringLiteral("Nusa Credits"), QStringLiteral("25000"),
                              QStringLiteral("081288880000"));
             env.sell();
         },
         1, 2},
    };
    for (const Sale& sale : sales) {
        SCOPED_TRACE(sale.name);
        env.dialogs.clear();
        seen.clear();
        // The point of sale settled, so that each top-up may go.
        env.standIn(QStringLiteral("DELETE FROM \"Palindra Sukma Jaya, PT$Kavra Transaction\""));
        const qsizetype before = env.gateway.requests().size();
        sale.run();
        EXPECT_EQ(env.dialogs.texts().size(), sale.boxes) << env.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(env.dialogs.unscriptedCount(), 0);
        ASSERT_EQ(env.gateway.requests().size(), before + sale.requests);
        EXPECT_EQ(seen.size(), env.dialogs.texts().size());
        for (const KeySeen& box : seen)
            expectNoKey(box);
        expectNoKey(lookForKey(QStringLiteral("the sale's end"), traces));
    }
    env.dialogs.onBox = nullptr;
    // The requests went enciphered with the key: the gateway read their PINs.
    for (const QJsonValue& request : env.gateway.requests()) {
        const QString method = request.toObject().value(QStringLiteral("method")).toString();
        if (method.endsWith(QLatin1String("topupRequest")) || method.endsWith(QLatin1String("tokenRequest"))) {
            EXPECT_EQ(env.plain(request.toObject(), "PIN"), GatewaySimulatorProcess::testPin()) << method.toStdString();
        }
    }
    EXPECT_EQ(env.logRows().size(), 4);
}
