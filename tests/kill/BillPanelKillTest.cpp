// The main window's bill panel: "Bayar" of three listed customers killed at a step of the second
// customer's payment, then the client started again on the same folder and the same three paid again.

#include "KillTestFolder.h"

#include <gtest/gtest.h>

namespace {

const QStringList Customers{QStringLiteral("512345678900"), QStringLiteral("512345678901"), QStringLiteral("512345678902")};
const QString Killed = Customers.at(1);
const QString PayInPanel = QStringLiteral("panel:PLN:POSTPAID:") + Customers.join(QLatin1Char(','));

class BillPanelKillTest : public ::testing::TestWithParam<KillStepCase>
{
protected:
    // The gateway answers the inquiry of a bill it has paid with "already paid".
    BillPanelKillTest() { folder.gateway.command(QJsonObject{{"cmd", "paid_bills"}, {"on", true}}); }

    QList<LogRow> rowsOf(const QString& customer) { return folder.logRowsOf(customer); }

    int paymentsSent(const QList<ReceivedRequest>& requests, qsizetype from, const QString& customer)
    {
        return int(std::count_if(requests.begin() + from, requests.end(), [&](const ReceivedRequest& r) {
            return r.method == QLatin1String("paymentRequest") && r.payee == customer;
        }));
    }

    void killAtStep(KillStep step)
    {
        const QJsonObject usual = GatewaySimulatorProcess::catalogueAnswer({});
        QString hold;
        if (step == KillStep::AfterNoneRow) // the payment is out, the gateway has not acted on it
            folder.gateway.script(QStringLiteral("paymentRequest"), QJsonArray{usual, QJsonObject{{"kind", "close"}, {"delay", 30}}});
        else if (step == KillStep::WhileGatewayHoldsAnswer) // the gateway paid the bill and holds its answer
            folder.gateway.script(QStringLiteral("paymentRequest"), QJsonArray{usual, QJsonObject{{"kind", "catalogue"}, {"hold", 30}}});
        else
            hold = QStringLiteral("box:Terima Kasih#2");

        std::unique_ptr<ChildClient> child = folder.startChild(FirstStart, {PayInPanel}, hold);
        bool reached = false;
        if (!hold.isEmpty()) {
            reached = child->waitForLine(QStringLiteral("HELD"));
        } else if (step == KillStep::AfterNoneRow) {
            reached = KillTestFolder::eventually([&] {
                return paymentsSent(folder.requests(), 0, Killed) == 1 && !rowsOf(Killed).isEmpty();
            });
        } else {
            reached = KillTestFolder::eventually([&] {
                return settledCount(folder.requests(), QStringLiteral("paymentRequest"), Killed) == 1;
            });
        }
        ASSERT_TRUE(reached) << child->transcript().toStdString();
        child->kill();
    }

    KillTestFolder folder;
};

TEST_P(BillPanelKillTest, TheKilledPaymentIsSettledBeforeTheCustomerIsPaidAgain)
{
    const KillStep step = GetParam().step;
    ASSERT_NO_FATAL_FAILURE(killAtStep(step));
    const QList<LogRow> cut = rowsOf(Killed);
    ASSERT_EQ(cut.size(), 1);
    const bool unknownAtKill = isUnknownOutcome(cut[0].status);
    EXPECT_EQ(unknownAtKill, step != KillStep::AfterAnswer) << cut[0].status.toStdString();

    const qsizetype sentBefore = folder.requests().size();
    std::unique_ptr<ChildClient> again = folder.startChild(SecondStart, {PayInPanel});
    ASSERT_TRUE(again->finish()) << again->transcript().toStdString();

    const QList<ReceivedRequest> requests = folder.requests();
    for (const QString& customer : Customers)
        EXPECT_EQ(settledCount(requests, QStringLiteral("paymentRequest"), customer), 1) << customer.toStdString();
    EXPECT_EQ(tracesReusedAfterSettlement(requests), QStringList());
    EXPECT_EQ(paymentsSent(requests, sentBefore, Customers.at(0)), 0) << "paid before the kill";

    const QList<LogRow> after = rowsOf(Killed);
    const QStringList boxes = again->boxes();
    if (step == KillStep::AfterNoneRow) {
        // The gateway never acted: the bill is still due, and it is paid only after the operator
        // saw the earlier attempt (the child's operator confirms).
        EXPECT_EQ(boxes.filter(QStringLiteral("Pembayaran sebelumnya ID Pelanggan ") + Killed).size(), 1) << boxes.join('|').toStdString();
        EXPECT_EQ(paymentsSent(requests, sentBefore, Killed), 1);
        ASSERT_EQ(after.size(), 2);
        EXPECT_EQ(after[0].status, "Gagal");
        EXPECT_EQ(after[1].status, "Sukses");
    } else {
        // The gateway paid the bill: its inquiry says so, the row is settled, nothing is sent.
        EXPECT_EQ(paymentsSent(requests, sentBefore, Killed), 0);
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(after[0].status, "Sukses");
        if (unknownAtKill) {
            EXPECT_EQ(boxes.filter(QStringLiteral("Tagihan ID Pelanggan ") + Killed + QStringLiteral(" sudah lunas")).size(), 1)
                << boxes.join('|').toStdString();
        }
    }
    for (const LogRow& row : folder.logRows())
        EXPECT_FALSE(isUnknownOutcome(row.status)) << row.customerId.toStdString() << " " << row.status.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Steps, BillPanelKillTest,
    ::testing::Values(KillStepCase{KillStep::AfterNoneRow, "AfterTheNoneRow"},
        KillStepCase{KillStep::WhileGatewayHoldsAnswer, "WhileTheGatewayHoldsTheAnswer"},
        KillStepCase{KillStep::AfterAnswer, "AfterTheAnswer"}),
    killStepName);

} // namespace
