// A collective "Bayar" of three customers killed at each step of the second customer's payment,
// then the client started again on the same folder and "Bayar" pressed again.

#include "KillTestFolder.h"

#include <gtest/gtest.h>

namespace {

const QStringList Customers{QStringLiteral("512345678900"), QStringLiteral("512345678901"), QStringLiteral("512345678902")};
const QString Killed = Customers.at(1); // the customer whose payment the kill cuts
const QString PayBudi = QStringLiteral("bayar:keyPLN:BUDI");

// The gateway's time text of a request as the log keeps it: "20261216T10:15:30" -> "2026-12-16 10:15:30".
QString logTimeOf(const QString& moment)
{
    return QDateTime::fromString(moment, QStringLiteral("yyyyMMdd'T'HH:mm:ss")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

class BatchPaymentKillTest : public ::testing::TestWithParam<KillStepCase>
{
protected:
    BatchPaymentKillTest()
    {
        // The gateway answers the inquiry of a bill it has paid with "already paid".
        folder.gateway.command(QJsonObject{{"cmd", "paid_bills"}, {"on", true}});
        folder.execute(QStringLiteral("DB/KavraTerpadu.db"),
                       QStringLiteral("INSERT INTO tblDataPIC (idPIC, nama, alamat) VALUES (1, 'BUDI', 'Jl. Mawar 1')"));
        int number = 1;
        for (const QString& customer : Customers)
            folder.execute(QStringLiteral("DB/KavraTerpadu.db"),
                           QStringLiteral("INSERT INTO tblDataCustomer VALUES (?, ?, '', '', '0', '0', '0', '0', '', 'BL', '1')"),
                           {QString::number(number++), customer});
    }

    int received(const QString& method)
    {
        const QList<ReceivedRequest> requests = folder.requests();
        return int(std::count_if(requests.begin(), requests.end(), [&](const ReceivedRequest& r) { return r.method == method; }));
    }

    QList<LogRow> rowsOf(const QString& customer) { return folder.logRowsOf(customer); }

    QString customerStatus(const QString& customer)
    {
        return folder.rows(QStringLiteral("DB/KavraTerpadu.db"), QStringLiteral("SELECT status FROM tblDataCustomer WHERE customerID = ?"),
                           {customer})
            .value(0)
            .value(0);
    }

    // Runs "Bayar" up to the step of the second customer's payment and kills the child there.
    void killAtStep(KillStep step)
    {
        const QJsonObject usual = GatewaySimulatorProcess::catalogueAnswer({});
        QString hold;
        if (step == KillStep::BeforeNoneRow) // the second customer's inquiry is out, its answer not yet made
            folder.gateway.script(QStringLiteral("presentmentInquiry"), QJsonArray{usual, QJsonObject{{"kind", "catalogue"}, {"delay", 30}}});
        else if (step == KillStep::AfterNoneRow) // its payment is out, the gateway has not acted on it
            folder.gateway.script(QStringLiteral("paymentRequest"), QJsonArray{usual, QJsonObject{{"kind", "close"}, {"delay", 30}}});
        else if (step == KillStep::WhileGatewayHoldsAnswer) // the gateway paid the bill and holds its answer
            folder.gateway.script(QStringLiteral("paymentRequest"), QJsonArray{usual, QJsonObject{{"kind", "catalogue"}, {"hold", 30}}});
        else if (step == KillStep::AfterAnswer)
            hold = QStringLiteral("box:Terima Kasih#2");
        else
            hold = QStringLiteral("receipt#2");

        std::unique_ptr<ChildClient> child = folder.startChild(FirstStart, {PayBudi}, hold);
        bool reached = false;
        if (!hold.isEmpty()) {
            reached = child->waitForLine(QStringLiteral("HELD"));
        } else if (step == KillStep::BeforeNoneRow) {
            reached = KillTestFolder::eventually([&] { return received(QStringLiteral("presentmentInquiry")) == 2; });
        } else if (step == KillStep::AfterNoneRow) {
            reached = KillTestFolder::eventually([&] {
                return received(QStringLiteral("paymentRequest")) == 2 && !rowsOf(Killed).isEmpty();
            });
        } else {
            reached = KillTestFolder::eventually([&] {
                return settledCount(folder.requests(), QStringLiteral("paymentRequest"), Killed) == 1;
            });
        }
        ASSERT_TRUE(reached) << child->transcript().toStdString();
        child->kill();
    }

    // Each log row has a status of its own and its one detail row; a success's detail row holds the
    // same answer's reference as the log row.
    void expectWholeRows()
    {
        for (const LogRow& row : folder.logRows()) {
            EXPECT_TRUE(isKnownLogStatus(row.status)) << row.status.toStdString();
            const QList<QStringList> details =
                folder.rows(QStringLiteral("DB/Kavradb.db"),
                            QStringLiteral("SELECT BillRef FROM tblAddDataTrxPLN WHERE LogID = ? AND Tanggal_Transaksi = ?"),
                            {row.logId, row.time});
            ASSERT_EQ(details.size(), 1) << row.customerId.toStdString() << " " << row.logId.toStdString();
            // A success settled by the bill's inquiry (its answer never came) has no reference.
            if (row.status == QLatin1String("Sukses") && row.referenceNo != QLatin1String("none")) {
                EXPECT_FALSE(row.referenceNo.isEmpty());
                EXPECT_EQ(details[0][0], row.referenceNo) << row.customerId.toStdString();
            }
        }
    }

    KillTestFolder folder;
};

TEST_P(BatchPaymentKillTest, NothingIsLostAndNoCustomerIsPaidTwice)
{
    const KillStep step = GetParam().step;
    ASSERT_NO_FATAL_FAILURE(killAtStep(step));

    // What the kill left: the first customer paid and recorded, the second as far as it came.
    const bool answered = step == KillStep::AfterAnswer || step == KillStep::WhileReceiptPrints;
    const QList<LogRow> first = rowsOf(Customers.at(0));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].status, "Sukses");
    EXPECT_EQ(customerStatus(Customers.at(0)), "L");
    const QList<LogRow> cut = rowsOf(Killed);
    if (step == KillStep::BeforeNoneRow) {
        EXPECT_TRUE(cut.isEmpty());
    } else {
        ASSERT_EQ(cut.size(), 1);
        EXPECT_EQ(cut[0].status, answered ? QStringLiteral("Sukses") : QStringLiteral("none"));
    }
    EXPECT_TRUE(rowsOf(Customers.at(2)).isEmpty());
    expectWholeRows();
    const bool unknownAtKill = !cut.isEmpty() && isUnknownOutcome(cut[0].status);

    // The next start, "Bayar" again.
    const qsizetype sentBefore = folder.requests().size();
    std::unique_ptr<ChildClient> again = folder.startChild(SecondStart, {PayBudi});
    ASSERT_TRUE(again->finish()) << again->transcript().toStdString();

    const QList<ReceivedRequest> requests = folder.requests();
    for (const QString& customer : Customers)
        EXPECT_LE(settledCount(requests, QStringLiteral("paymentRequest"), customer), 1) << customer.toStdString() << " paid twice";
    EXPECT_EQ(settledCount(requests, QStringLiteral("paymentRequest"), Customers.at(0)), 1);
    EXPECT_EQ(settledCount(requests, QStringLiteral("paymentRequest"), Customers.at(2)), 1);
    EXPECT_EQ(settledCount(requests, QStringLiteral("paymentRequest"), Killed), 1);
    if (unknownAtKill) {
        // Its inquiry settles it first: a bill the gateway paid is not paid again; one still due is
        // paid only once the operator saw the earlier attempt (the child's operator confirms).
        const bool shownBeforePaying =
            !again->boxes().filter(QStringLiteral("Pembayaran sebelumnya ID Pelanggan ") + Killed).isEmpty();
        for (qsizetype i = sentBefore; i < requests.size(); ++i) {
            if (requests[i].method == QLatin1String("paymentRequest") && requests[i].payee == Killed) {
                EXPECT_TRUE(shownBeforePaying) << "a payment of unknown outcome is never sent again unseen";
            }
        }
        EXPECT_EQ(shownBeforePaying, step == KillStep::AfterNoneRow);
        EXPECT_FALSE(again->boxes().filter(Killed).isEmpty()) << "the operator is told of the customer's earlier payment";
    }
    EXPECT_EQ(tracesReusedAfterSettlement(requests), QStringList());

    // Every payment that left has its row; every one the client heard the gateway accept says so.
    const QList<LogRow> rows = folder.logRows();
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const ReceivedRequest& request = requests.at(i);
        if (request.method != QLatin1String("paymentRequest"))
            continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const LogRow& r) {
            return r.logId == request.trace && r.customerId == request.payee && r.time == logTimeOf(request.moment);
        });
        ASSERT_NE(row, rows.end()) << "no row of the payment " << request.trace.toStdString() << " " << request.payee.toStdString();
        // The payment killed while the gateway held its answer is settled by the next run's inquiry.
        if (request.settled) {
            EXPECT_EQ(row->status, "Sukses") << request.payee.toStdString();
        } else {
            EXPECT_FALSE(isUnknownOutcome(row->status)) << request.payee.toStdString() << " " << row->status.toStdString();
        }
    }
    expectWholeRows();

    // A customer is marked paid when its payment is recorded, and waits while its outcome is unknown.
    for (const QString& customer : Customers) {
        const QList<LogRow> own = rowsOf(customer);
        const bool paid = std::any_of(own.begin(), own.end(), [](const LogRow& r) { return r.status == "Sukses"; });
        EXPECT_EQ(customerStatus(customer), paid ? "L" : "BL") << customer.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, BatchPaymentKillTest, everyKillStep(), killStepName);

} // namespace
