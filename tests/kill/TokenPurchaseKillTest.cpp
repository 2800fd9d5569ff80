// A prepaid electricity token purchase killed at each of its steps, then the client started again
// on the same folder: the operator asks about the same meter and buys again. A purchase whose
// outcome the kill left unknown is settled by its advice before anything new is bought, and the
// gateway carries each purchase out once.

#include "KillTestFolder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString Meter = QStringLiteral("14123456780");
const QString BuyToken = QStringLiteral("token:") + Meter + QStringLiteral(":50000");

enum class PurchaseStep {
    RequestOut,              // the "none" row is written and the request is out; the gateway has not acted on it
    WhileGatewayHoldsAnswer, // the gateway carried the purchase out and holds its answer
    AfterPendingAnswer,      // the gateway answered 161: still being processed
    AfterAnswer,             // the purchase is recorded; the operator is told
};

struct PurchaseStepCase
{
    PurchaseStep step;
    const char* name;
};

void PrintTo(const PurchaseStepCase& step, std::ostream* out)
{
    *out << step.name;
}

class TokenPurchaseKillTest : public ::testing::TestWithParam<PurchaseStepCase>
{
protected:
    void SetUp() override
    {
        folder.gateway.command(QJsonObject{{"cmd", "client"}, {"window", "purchase-panel"}});
    }

    // Runs the first purchase up to the step and kills the child there.
    void killAtStep(PurchaseStep step)
    {
        QString hold;
        if (step == PurchaseStep::RequestOut) {
            folder.gateway.script(QStringLiteral("paymentRequest"), QJsonObject{{"kind", "close"}, {"delay", 30}});
        } else if (step == PurchaseStep::WhileGatewayHoldsAnswer) {
            folder.gateway.script(QStringLiteral("paymentRequest"), QJsonObject{{"kind", "catalogue"}, {"hold", 30}});
        } else if (step == PurchaseStep::AfterPendingAnswer) {
            folder.gateway.script(QStringLiteral("paymentRequest"),
                                  GatewaySimulatorProcess::catalogueAnswer({{"ResponseCode", 161}}));
            hold = QStringLiteral("box:Hasil transaksi belum diketahui#1");
        } else {
            hold = QStringLiteral("box:Terima Kasih#1");
        }
        std::unique_ptr<ChildClient> child = folder.startChild(FirstStart, {BuyToken}, hold);
        if (!hold.isEmpty()) {
            ASSERT_TRUE(child->waitForLine(QStringLiteral("HELD"))) << child->transcript().toStdString();
        } else {
            ASSERT_TRUE(KillTestFolder::eventually([&] {
                for (const ReceivedRequest& request : folder.requests()) {
                    if (request.method == QLatin1String("paymentRequest"))
                        return step == PurchaseStep::RequestOut || request.settled;
                }
                return false;
            })) << child->transcript().toStdString();
        }
        child->kill();
    }

    KillTestFolder folder;
};

TEST_P(TokenPurchaseKillTest, NothingIsLostAndNothingIsBoughtTwiceUnseen)
{
    const PurchaseStep step = GetParam().step;
    ASSERT_NO_FATAL_FAILURE(killAtStep(step));

    // What the kill left: the purchase's row, unknown unless its answer was recorded; its number
    // stays taken.
    const QList<LogRow> left = folder.logRows();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].customerId, Meter);
    const bool answered = step == PurchaseStep::AfterAnswer;
    EXPECT_EQ(left[0].status, answered ? QStringLiteral("Sukses") : QStringLiteral("none"));
    const QString stored = folder.registryValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"));
    EXPECT_GE(stored.trimmed().toInt(), left[0].logId.toInt()) << "stored " << stored.toStdString();

    // The next start: the same meter asked about and bought again.
    const int sentBefore = int(folder.requests().size());
    std::unique_ptr<ChildClient> again = folder.startChild(SecondStart, {BuyToken});
    ASSERT_TRUE(again->finish()) << again->transcript().toStdString();

    const QList<ReceivedRequest> requests = folder.requests();
    QList<ReceivedRequest> purchases;
    for (qsizetype i = sentBefore; i < requests.size(); ++i) {
        EXPECT_TRUE(requests[i].method == QLatin1String("paymentRequest") || requests[i].trace != left[0].logId)
            << "request " << i + 1 << " carries the pending purchase's number";
        if (requests[i].method == QLatin1String("paymentRequest"))
            purchases << requests[i];
    }
    ASSERT_EQ(purchases.size(), 1) << again->transcript().toStdString();
    if (!answered) {
        EXPECT_TRUE(purchases[0].advice) << "the pending purchase is settled by its advice";
        EXPECT_EQ(purchases[0].trace, left[0].logId);
    } else {
        EXPECT_FALSE(purchases[0].advice);
        EXPECT_NE(purchases[0].trace, left[0].logId);
    }
    EXPECT_EQ(tracesReusedAfterSettlement(requests), QStringList());
    EXPECT_EQ(settledCount(requests, QStringLiteral("paymentRequest"), Meter), answered ? 2 : 1)
        << "the gateway carries each purchase out once";

    // Every purchase has one row, and it says what the gateway did.
    const QList<LogRow> rows = folder.logRows();
    ASSERT_EQ(rows.size(), answered ? 2 : 1) << "the advice writes the pending purchase's own row";
    for (const LogRow& row : rows) {
        EXPECT_EQ(row.status, "Sukses");
        EXPECT_FALSE(row.referenceNo.isEmpty() || row.referenceNo == QLatin1String("none"));
    }
    EXPECT_EQ(rows[0].logId, left[0].logId);
    EXPECT_EQ(rows[0].time, left[0].time);
}

INSTANTIATE_TEST_SUITE_P(Steps, TokenPurchaseKillTest,
                         ::testing::Values(PurchaseStepCase{PurchaseStep::RequestOut, "AfterTheRequestLeft"},
                                           PurchaseStepCase{PurchaseStep::WhileGatewayHoldsAnswer,
                                                            "WhileTheGatewayHoldsTheAnswer"},
                                           PurchaseStepCase{PurchaseStep::AfterPendingAnswer, "AfterAPendingAnswer"},
                                           PurchaseStepCase{PurchaseStep::AfterAnswer, "AfterTheAnswer"}),
                         [](const ::testing::TestParamInfo<PurchaseStepCase>& info) { return std::string(info.param.name); });

} // namespace
