// A mobile top-up killed at each of its steps, then the client started again on the same folder:
// the operator sells to the same number again, and the client settles the sale whose outcome the
// kill left unknown by its status check before anything is sold.

#include "KillTestFolder.h"

#include <gtest/gtest.h>

namespace {

const QString FirstDestination = QStringLiteral("081234567890");
const QString NextDestination = QStringLiteral("081298765432");

class TopupKillTest : public ::testing::TestWithParam<KillStepCase>
{
protected:
    // Runs the first sale up to the step and kills the child there.
    void killAtStep(KillStep step)
    {
        QString hold;
        if (step == KillStep::BeforeNoneRow)
            hold = QStringLiteral("box:akan di Topup#1");
        else if (step == KillStep::AfterAnswer)
            hold = QStringLiteral("box:Cetak Struk?#1");
        else if (step == KillStep::WhileReceiptPrints)
            hold = QStringLiteral("receipt#1");
        else if (step == KillStep::AfterNoneRow) // the request is out, the gateway has not acted on it
            folder.gateway.script(QStringLiteral("topupRequest"), QJsonObject{{"kind", "close"}, {"delay", 30}});
        else // the gateway carried the sale out and holds its answer
            folder.gateway.script(QStringLiteral("topupRequest"), QJsonObject{{"kind", "catalogue"}, {"hold", 30}});

        std::unique_ptr<ChildClient> child =
            folder.startChild(FirstStart, {QStringLiteral("topup:XL:10000:") + FirstDestination}, hold);
        if (!hold.isEmpty()) {
            ASSERT_TRUE(child->waitForLine(QStringLiteral("HELD"))) << child->transcript().toStdString();
        } else if (step == KillStep::AfterNoneRow) {
            ASSERT_TRUE(KillTestFolder::eventually([&] {
                return !folder.requests().isEmpty() && !folder.logRows().isEmpty();
            })) << child->transcript().toStdString();
        } else {
            ASSERT_TRUE(KillTestFolder::eventually([&] {
                const QList<ReceivedRequest> requests = folder.requests();
                return !requests.isEmpty() && requests.first().settled;
            })) << child->transcript().toStdString();
        }
        child->kill();
    }

    // A row is whole: a status of its own, and a success carries one answer's reference and serial.
    static void expectWhole(const LogRow& row)
    {
        EXPECT_TRUE(isKnownLogStatus(row.status)) << row.status.toStdString();
        if (row.status == QLatin1String("Sukses")) {
            EXPECT_EQ(row.referenceNo.size(), 12) << row.referenceNo.toStdString();
            EXPECT_EQ(row.voucherSn, QString::number(row.referenceNo.toLongLong() * 7919).rightJustified(16, QLatin1Char('0')))
                << "the serial is the same answer's as the reference";
        }
    }

    KillTestFolder folder;
};

TEST_P(TopupKillTest, NothingIsLostAndNothingIsSoldTwice)
{
    const KillStep step = GetParam().step;
    ASSERT_NO_FATAL_FAILURE(killAtStep(step));

    // What the kill left.
    const QList<LogRow> left = folder.logRows();
    const bool answered = step == KillStep::AfterAnswer || step == KillStep::WhileReceiptPrints;
    if (step == KillStep::BeforeNoneRow) {
        EXPECT_TRUE(left.isEmpty());
        EXPECT_TRUE(folder.requests().isEmpty()) << "nothing leaves before its row is written";
    } else {
        ASSERT_EQ(left.size(), 1);
        EXPECT_EQ(left[0].destination, FirstDestination);
        EXPECT_EQ(left[0].status, answered ? QStringLiteral("Sukses") : QStringLiteral("none"));
        expectWhole(left[0]);
        // The number a request carried is stored before it leaves, so no later request takes it.
        const QString stored = folder.registryValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"));
        EXPECT_GE(stored.trimmed().toInt(), left[0].logId.toInt()) << "stored " << stored.toStdString();
    }

    // The next start: the cashier has settled at the point of sale, and the operator sells to the
    // same number again. A sale whose outcome the kill left unknown is checked first (the client
    // offers the check and the operator takes it); a new sale goes only when it was not made.
    folder.settlePointOfSale();
    const int sentBefore = int(folder.requests().size());
    std::unique_ptr<ChildClient> again =
        folder.startChild(SecondStart, {QStringLiteral("topup:XL:10000:") + FirstDestination});
    ASSERT_TRUE(again->finish()) << again->transcript().toStdString();

    const QList<ReceivedRequest> requests = folder.requests();
    const QList<LogRow> rows = folder.logRows();
    const bool unknownLeft = !left.isEmpty() && isUnknownOutcome(left[0].status);
    if (unknownLeft) {
        ASSERT_GT(requests.size(), sentBefore);
        EXPECT_EQ(requests[sentBefore].method, "topupInquiry") << "the unknown sale is checked before anything is sold";
    }
    EXPECT_EQ(tracesReusedAfterSettlement(requests), QStringList());

    // The gateway carried the sale out before the kill: the check finds it and nothing is sold
    // again. It never got it: the check settles it as not made and the new sale goes.
    const bool soldBeforeTheKill = answered || step == KillStep::WhileGatewayHoldsAnswer;
    const bool newSale = step != KillStep::WhileGatewayHoldsAnswer;
    EXPECT_EQ(settledCount(requests, QStringLiteral("topupRequest"), FirstDestination), (answered ? 2 : 1));
    ASSERT_EQ(rows.size(), left.size() + (newSale ? 1 : 0)) << "every sale keeps its own row";
    for (const LogRow& row : rows) {
        expectWhole(row);
        EXPECT_FALSE(isUnknownOutcome(row.status)) << "nothing is left unknown: " << row.status.toStdString();
    }
    if (!left.isEmpty()) {
        EXPECT_EQ(rows[0].logId, left[0].logId);
        EXPECT_EQ(rows[0].time, left[0].time);
        EXPECT_EQ(rows[0].destination, FirstDestination);
        EXPECT_EQ(rows[0].status, soldBeforeTheKill ? QStringLiteral("Sukses") : QStringLiteral("Gagal"))
            << "after the check the killed sale's row says what the gateway did";
        if (answered) {
            EXPECT_EQ(rows[0].referenceNo, left[0].referenceNo) << "a recorded sale is never rewritten";
        }
    }
    if (newSale) {
        EXPECT_EQ(rows.last().destination, FirstDestination);
        EXPECT_EQ(rows.last().status, "Sukses");
    }

    // Each sale the client recorded as sold by its own answer is at the point of sale once.
    EXPECT_EQ(folder.pointOfSaleRows(FirstDestination), (answered ? 1 : 0) + (newSale ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Steps, TopupKillTest, everyKillStep(), killStepName);

// Killed the moment the registry file holds the sale's trace number, before its row and its request:
// the number stays taken, and the next sale carries the one after it.
TEST(TopupTraceKillTest, ATraceNumberStoredBeforeTheKillIsNeverCarriedAgain)
{
    KillTestFolder folder;
    const int storedBefore = folder.registryValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber")).trimmed().toInt();
    std::unique_ptr<ChildClient> child = folder.startChild(FirstStart, {QStringLiteral("topup:XL:10000:") + FirstDestination},
                                                           QStringLiteral("trace#1"));
    ASSERT_TRUE(child->waitForLine(QStringLiteral("HELD"))) << child->transcript().toStdString();
    child->kill();

    const QString taken = QString::number(storedBefore + 1);
    EXPECT_EQ(folder.registryValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber")).trimmed(), taken);
    EXPECT_TRUE(folder.logRows().isEmpty());
    EXPECT_TRUE(folder.requests().isEmpty());

    folder.settlePointOfSale();
    std::unique_ptr<ChildClient> again = folder.startChild(SecondStart, {QStringLiteral("topup:XL:10000:") + NextDestination});
    ASSERT_TRUE(again->finish()) << again->transcript().toStdString();
    const QList<ReceivedRequest> requests = folder.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].trace.trimmed(), QString::number(storedBefore + 2));
    EXPECT_EQ(tracesReusedAfterSettlement(requests), QStringList());
}

} // namespace
