// A mobile top-up from the main window's "ISI ULANG" to its ending (frame checks, catalogue lookup,
// settlement gate, log insert, gateway call, log update, point-of-sale insert on the stand-in,
// refresh of the day's list out of a 100,000-row log), next to a bare libcurl POST of the same
// request bytes to the same loopback server. Compare the two times (ratio, same run).

#include "support/QtBenchMain.h"
#include "support/CounterFolder.h"
#include "DbSettings.h"
#include "FieldEncryption.h"
#include "GatewayExchange.h"
#include "PosLink.h"
#include "PosStandIn.h"
#include "PrivateProfile.h"
#include "ScriptedDialogs.h"
#include "SharedDatabase.h"
#include "ShellSettings.h"
#include "TestEnvironment.h"
#include "TopupExchange.h"
#include "TopupRequests.h"
#include "frmMain1.h"
#include "support/LoopbackGateway.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLogRows = 100000;

const std::string kTopupAnswer =
    "<?xml version='1.0'?>\n<methodResponse><params><param><value><struct>"
    "<member><name>ResponseCode</name><value><int>0</int></value></member>"
    "<member><name>TerminalBalance</name><value><string>4990000</string></value></member>"
    "<member><name>ReferenceNo</name><value><string>000000100001</string></value></member>"
    "<member><name>VoucherSN</name><value><string>0000000791907919</string></value></member>"
    "</struct></value></param></params></methodResponse>\n";

// A provisioned program folder with its stand-in, a log of 100,000 rows over 100 days (1,000 of
// them today) and the main window loaded on it.
struct Counter
{
    Counter()
        : server(kTopupAnswer)
    {
        bench::provisionCounter(environment, server.port());
        bench::standInPointOfSale(environment);
        bench::fillCounterLog(kLogRows);
        frmMain1::endProcess = [] {};
        window = frmMain1::instance();
        window->resize(1030, 740);
    }

    // The frame as the operator leaves it before pressing "ISI ULANG".
    void fillFrame()
    {
        window->imgCboType->setEditText(QStringLiteral("Seluler"));
        window->imgcboProduct->setEditText(QStringLiteral("XL"));
        window->cboAmountTopup->setEditText(QStringLiteral("10000"));
        window->txtDestination->setText(QStringLiteral("081234567890"));
        window->txtPINRequest->setText(QStringLiteral("123456"));
    }

    // The request a sale sends, built by the same routine.
    QByteArray topupRequestBytes()
    {
        TopupExchange::instance().terminalId = QStringLiteral("1001");
        TopupExchange::instance().transactionTime = QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0));
        GatewayExchange::instance().traceNo = 58;
        const TopupSaleInputs sale{QStringLiteral("XL"), QStringLiteral("081234567890"), QStringLiteral("10000"),
                                   QStringLiteral("123456"), QString(), QString()};
        return topupPurchaseCall(sale, QString(), QString()).requestXml();
    }

    TestEnvironment environment;
    LoopbackServer server;
    frmMain1* window = nullptr;
};

Counter& counter()
{
    static Counter instance;
    return instance;
}

void clearPosRows()
{
    openPosDb();
    QSqlQuery query(posConnection());
    query.exec(QStringLiteral("DELETE FROM dbo.\"Palindra Sukma Jaya, PT$Kavra Transaction\""));
    closePosDb();
}

void BM_TopupSaleEndToEnd(benchmark::State& state)
{
    Counter& c = counter();
    for (auto _ : state) {
        state.PauseTiming();
        clearPosRows(); // the staff has settled: the gate lets the next top-up through
        c.fillFrame();
        c.environment.dialogs.clear();
        c.environment.dialogs.answerNext(DialogAnswer::Ok); // the confirmation
        c.environment.dialogs.answerNext(DialogAnswer::No); // no receipt
        state.ResumeTiming();
        c.window->cmdIsiUlangClick();
    }
    if (c.window->ListView1->topLevelItemCount() < 1000)
        state.SkipWithError("the day's list was not refreshed");
    if (c.environment.dialogs.boxes().size() != 2)
        state.SkipWithError("the sale did not end as a success");
    state.counters["listed"] = c.window->ListView1->topLevelItemCount();
}

void BM_BareRoundTripOfTheSameBytes(benchmark::State& state)
{
    Counter& c = counter();
    const QByteArray body = c.topupRequestBytes();
    runBarePosts(state, c.server.port(), body.constData(), static_cast<long>(body.size()));
}

} // namespace

BENCHMARK(BM_BareRoundTripOfTheSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopupSaleEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(60);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
