#include "TopupSaleFixture.h"

#include "support/TraceNumberWatch.h"

// Trace numbers and row keys of the top-up family: the number a request carries is stored before
// the request leaves, and every outcome changes the row of its own sale only.

namespace {

const QString TimeKey = QStringLiteral("2026-12-16 10:15:30");

// An answer that carries only its response code.
QJsonObject codeAnswer(int code)
{
    return GatewaySimulatorProcess::structAnswer(QJsonArray{QJsonArray{"ResponseCode", code}});
}

} // namespace

TEST(TopupSaleTraceNumberTest, TheNumberIsStoredBeforeTheRequestLeavesAndOnlyASilentAnswerGivesItBack)
{
    TopupSaleFixture env;
    TraceNumberWatch watch(env.registry, env.gateway);

    // While the gateway holds the answer, " 58" is stored: a client that ends then never sends 58
    // again. A silent answer leaves the number to the next request, as the gateway expects.
    env.gateway.script(QStringLiteral("topupRequest"), codeAnswer(68));
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081298765432"));
    env.sell();
    env.dialogs.clear(); // a silent answer asks no receipt question
    EXPECT_EQ(env.member(env.gateway.lastRequest(), "TransactionID"), "58");
    EXPECT_EQ(watch.storedWhenRequestArrived(1), " 58");
    EXPECT_EQ(env.traceInRegistry(), " 57");

    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    env.sell();
    EXPECT_EQ(env.member(env.gateway.lastRequest(), "TransactionID"), "58");
    EXPECT_EQ(watch.storedWhenRequestArrived(2), " 58");
    EXPECT_EQ(env.traceInRegistry(), " 58");

    // The status check takes and stores its own number the same way.
    env.dialogs.clear();
    env.dialogs.answerNext(DialogAnswer::Yes);
    env.dialogs.answerNext(DialogAnswer::Ok);
    env.dialogs.answerNext(DialogAnswer::Ok);
    env.dialogs.answerNext(DialogAnswer::No);
    env.checkStatusOfLine(QStringLiteral("081234567890"));
    EXPECT_EQ(env.member(env.gateway.lastRequest(), "TransactionID"), "59");
    EXPECT_EQ(watch.storedWhenRequestArrived(3), " 59");
    EXPECT_EQ(env.traceInRegistry(), " 59");
}

TEST(TopupSaleTraceNumberTest, AStoredNumberOutsideTheCounterTakesTheReset)
{
    for (const QString& stored : {QStringLiteral("-5"), QStringLiteral("-1"), QStringLiteral("10000")}) {
        SCOPED_TRACE(stored.toStdString());
        TopupSaleFixture env;
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), stored);
        env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
        env.sell();
        EXPECT_EQ(env.member(env.gateway.lastRequest(), "TransactionID"), "1");
        EXPECT_TRUE(env.dialogs.texts().contains("Trace number telah direset, maka trace number selajutnya dimulai dari 0"))
            << env.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(env.traceInRegistry(), " 1");
        EXPECT_EQ(env.logRows().value(0).value(0), "1");
    }
}

TEST(TopupSaleTraceNumberTest, ASaleWhoseNumberCannotBeStoredIsNotSent)
{
    TopupSaleFixture env;
    env.registry.setWritable(false);
    env.prepareTopup(QStringLiteral("XL"), QStringLiteral("5000"), QStringLiteral("081234567890"));
    env.sell();
    EXPECT_EQ(env.gateway.requests().size(), 0);
    EXPECT_TRUE(env.logRows().isEmpty());
    EXPECT_EQ(env.traceInRegistry(), " 57");
    EXPECT_TRUE(env.dialogs.texts().last().endsWith("errorLog.txt, Error log telah dibuat"))
        << env.dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(env.window->cmdIsiUlang->isEnabled());
}

// Two sales of one second after a silent answer carry one trace number and one time: the second
// sale's outcome reaches its own row only, and so does a status check of the first.
TEST(TopupSaleTraceNumberTest, TwoSalesOfOneSecondSharingATraceNumberKeepTheirOwnRows)
{
    struct Case {
        QJsonObject secondAnswer;
        QString secondStatus;
    };
    const QList<Case> cases{
        {GatewaySimulatorProcess::catalogueAnswer({}), "Sukses"},
        {codeAnswer(40), "Gagal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondStatus.toStdString());
        TopupSaleFixture env;
        env.gateway.script(QStringLiteral("topupRequest"), QJsonArray{codeAnswer(68), c.secondAnswer});
        env.prepareTopup(QStringLiteral("Telkomsel"), QStringLiteral("5000"), QStringLiteral("081211112222"));
        env.sell();
        env.dialogs.clear(); // a silent answer asks no receipt question
        env.prepareTopup(QStringLiteral("Telkomsel"), QStringLiteral("10000"), QStringLiteral("081233334444"));
        env.sell();
        const QJsonArray requests = env.gateway.requests();
        ASSERT_EQ(requests.size(), 2) << env.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(env.member(requests[0].toObject(), "TransactionID"), "58");
        EXPECT_EQ(env.member(requests[1].toObject(), "TransactionID"), "58");

        QList<QStringList> rows = env.logRows();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0], (QStringList{"58", TimeKey, "Topup", "Telkomsel", "5000", "081211112222", "none", "none", "none",
                                        "none", "none", "", "0", "kasir01", "1001"}))
            << "the sale of unknown outcome stays as it was before any answer";
        EXPECT_EQ(rows[1][10], c.secondStatus);
        EXPECT_EQ(rows[1][5], "081233334444");

        // A status check of the first sale answers for it alone.
        const QString serial = QStringLiteral("7777777777777777");
        env.gateway.script(QStringLiteral("topupInquiry"),
                           GatewaySimulatorProcess::structAnswer(QJsonArray{
                               QJsonArray{"ResponseCode", 0}, QJsonArray{"RefReferenceNo", "000000000777"},
                               QJsonArray{"RefVoucherSN", serial}, QJsonArray{"RefStatus", "SUCCEED"}}));
        const QStringList secondBefore = rows[1];
        env.dialogs.clear();
        env.dialogs.answerNext(DialogAnswer::Yes);
        env.dialogs.answerNext(DialogAnswer::Ok);
        env.dialogs.answerNext(DialogAnswer::Ok);
        env.dialogs.answerNext(DialogAnswer::No);
        ASSERT_EQ(env.listedCount(), 2);
        env.checkStatusOfLine(QStringLiteral("081211112222"));
        EXPECT_EQ(env.member(env.gateway.lastRequest(), "RefDestination"), "081211112222");
        rows = env.logRows();
        EXPECT_EQ(rows[0][10], "Sukses");
        EXPECT_EQ(rows[0][7], serial);
        EXPECT_EQ(rows[1], secondBefore) << "the other sale of that second is not touched";
    }
}
