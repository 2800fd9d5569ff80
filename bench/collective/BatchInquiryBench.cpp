// "Cek Tagihan" over 100 postpaid customers against a loopback gateway that answers a fixed bill,
// next to 100 bare libcurl POSTs of the same request bytes to the same server in the same run.
// The ratio of the two is the window's own cost per customer (request, parse, row write, list
// refresh) on top of the network. The response window is closed at once, as by its countdown.

#include "support/QtBenchMain.h"
#include "ClientRegistry.h"
#include "GatewayExchange.h"
#include "Provisioning.h"
#include "SharedDatabase.h"
#include "StoredKeys.h"
#include "TestEnvironment.h"
#include "frmData.h"
#include "frmResponseInquiry.h"
#include "support/BenchInquiry.h"
#include "support/LoopbackGateway.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Customers = 100;

const std::string kAnswerBody =
    "<?xml version='1.0'?>\n<methodResponse><params><param><value><struct>"
    "<member><name>ResponseCode</name><value><int>0</int></value></member>"
    "<member><name>TraceNo</name><value><string>58</string></value></member>"
    "<member><name>ReferenceNo</name><value><string>000000100001</string></value></member>"
    "<member><name>Payee</name><value><string>512345678900</string></value></member>"
    "<member><name>AdditionalData</name><value><string>"
    "55555555555555555101REF512345678900                 00000000000000000000000000000000BUDI SANTOSO                  00000"
    "INFO PLN 123   R1  0000009000000000000000001623450000202611000000000000000000000016234500000000000000000000000000000000"
    "0120000001215000000000000000000000000000000000</string></value></member>"
    "<member><name>ResponseData</name><value><string>00NAMA        : BUDI SANTOSO|TARIF/DAYA  : R1/000000900|BL/TH       : "
    "202611|STAND METER : 00012000-00012150|ADMIN BANK  : Rp.  2500|DENDA       : Rp.0|TOTAL TAGIHAN : Rp.164845|</string></value></member>"
    "<member><name>Collection</name><value><double>2500</double></value></member>"
    "<member><name>Message</name><value><string></string></value></member>"
    "</struct></value></param></params></methodResponse>\n";

LoopbackServer& server()
{
    static LoopbackServer instance(kAnswerBody);
    return instance;
}

// Closes every inquiry response window as soon as it shows, as its countdown of 0 would.
class ResponseWindowCloser : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* response = qobject_cast<frmResponseInquiry*>(watched))
                QTimer::singleShot(0, response, [response] { response->Timer1_Timer(); });
        }
        return false;
    }
};

// A provisioned program folder with one person of 100 BL customers, the registry pointing at the
// loopback server.
struct BatchSetup
{
    TestEnvironment environment;
    ResponseWindowCloser closer;

    BatchSetup()
    {
        ProvisionRun run;
        run.home = environment.folder();
        provisionDatabases(run);
        SharedDatabase::reset();
        writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("12345678"));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QString::number(server().port()));
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
        writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("0"));
        StoredKeys::storeInstallationKey(QStringLiteral("00112233445566778899AABBCCDDEEFF"));
        StoredKeys::storeTerminalKey(QStringLiteral("0123456789ABCDEFFEDCBA9876543210"));
        openTerpaduDb();
        executeStatement(QStringLiteral("INSERT INTO tblDataPIC (idPIC, nama, alamat) VALUES (1, 'BUDI', 'Jl. Mawar 1')"));
        for (int i = 0; i < Customers; ++i)
            executeStatement(QStringLiteral("INSERT INTO tblDataCustomer VALUES (?, ?, '', '', '0', '0', '0', '0', '', 'BL', '1')"),
                {QString::number(i + 1), QStringLiteral("5123456%1").arg(i, 5, 10, QLatin1Char('0'))});
        closeSharedConnection();
        qApp->installEventFilter(&closer);
        GatewayExchange::instance().productCode = QStringLiteral("PLN");
        frmData& window = frmData::instance();
        window.Timer1->stop();
        const int index = window.cboNamaPICbatch->findText(QStringLiteral("BUDI"));
        window.cboNamaPICbatch->setCurrentIndex(index);
        window.cboNamaPICbatch_Click();
    }
    ~BatchSetup()
    {
        qApp->removeEventFilter(&closer);
        frmData::unloadWindow();
        SharedDatabase::reset();
    }
};

void BM_BatchInquiryOf100Customers(benchmark::State& state)
{
    BatchSetup setup;
    frmData& window = frmData::instance();
    for (auto _ : state) {
        window.cmdBatchInquiry_Click();
        if (window.batchRun.count() != Customers)
            state.SkipWithError("the run did not walk 100 customers");
    }
}

void BM_Bare100RoundTripsOfTheSameBytes(benchmark::State& state)
{
    const QByteArray body = benchInquiryCall(server().port()).requestXml();
    const std::string url = "http://127.0.0.1:" + std::to_string(server().port()) + "/connector/pcgateway";
    for (auto _ : state) {
        for (int i = 0; i < Customers; ++i) {
            size_t received = 0;
            if (!bareCurlPost(url, body.constData(), static_cast<long>(body.size()), received))
                state.SkipWithError("POST failed");
            benchmark::DoNotOptimize(received);
        }
    }
}

} // namespace

BENCHMARK(BM_Bare100RoundTripsOfTheSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchInquiryOf100Customers)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
