// "Cek Tagihan" over 10, 100 and 1000 postpaid customers against a loopback gateway that answers a
// fixed bill, each time for another customer's name: the collective window's run and the main
// window panel's run; and each window's "Bayar" over the same lists (each customer's unknown-outcome
// check, inquiry and payment, its log rows written in the shop's log of 1,000,000 rows, ShopLog.h). What they measure is growth: "growth_wall" and "growth_cpu" at 100 and 1000
// customers are the time per customer over that of the same run at 10 customers (the run at 10
// comes first). Beside each run, for scale, its floor of the same round trips (bare libcurl POSTs
// of the same request bytes) plus the same durable row writes (per customer the UPDATE of that
// run's table, each committed, the same journal mode) done bare through SQLite's C API; a run's
// own cost (request, parse, row write, list lines, response window) is what it spends above that
// floor. "wall_per_customer_ms" and "cpu_per_customer_ms" (the whole process's) are the times per
// customer.
// The response window is closed at once, as by its countdown of 0.

#include "support/QtBenchMain.h"
#include "mainpayment/BillPanel.h"
#include "mainpayment/BillPanelRuns.h"
#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "core/Provisioning.h"
#include "core/Settings.h"
#include "core/SharedDatabase.h"
#include "crypto/StoredKeys.h"
#include "core/TextNumbers.h"
#include "gateway/BillPaymentLog.h"
#include "TestEnvironment.h"
#include "collective/frmData.h"
#include "windows/frmResponseInquiry.h"
#include "support/BareFloor.h"
#include "support/BenchInquiry.h"
#include "support/LoopbackGateway.h"
#include "support/ShopLog.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>
#include <ctime>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const std::string kAnswerBody =
    "<?xml version='1.0'?>\n<methodResponse><params><param><value><struct>"
    "<member><name>ResponseCode</name><value><int>0</int></value></member>"
    "<member><name>TraceNo</name><value><string>58</string></value></member>"
    "<member><name>ReferenceNo</name><value><string>000000100001</string></value></member>"
    "<member><name>Payee</name><value><string>512345678900</string></value></member>"
    "<member><name>AdditionalData</name><value><string>"
    "55555555555555555101REF512345678900                 00000000000000000000000000000000BUDI UJICOBA                  00000"
    "INFO PLN 123   R1  0000009000000000000000001623450000202611000000000000000000000016234500000000000000000000000000000000"
    "0120000001215000000000000000000000000000000000</string></value></member>"
    "<member><name>ResponseData</name><value><string>00NAMA        : BUDI UJICOBA|TARIF/DAYA  : R1/000000900|BL/TH       : "
    "202611|STAND METER : 00012000-00012150|ADMIN BANK  : Rp.  2500|DENDA       : Rp.0|TOTAL TAGIHAN : Rp.164845|</string></value></member>"
    "<member><name>Collection</name><value><double>2500</double></value></member>"
    "<member><name>Message</name><value><string></string></value></member>"
    "</struct></value></param></params></methodResponse>\n";

const std::string kPaymentMembers =
    "<member><name>SerialNo</name><value><string>SN0000100001</string></value></member>"
    "<member><name>TerminalBalance</name><value><string>4835155</string></value></member>"
    "<member><name>Amount</name><value><string>164845</string></value></member>"
    "<member><name>BillAmount</name><value><string>164845</string></value></member>"
    "<member><name>BankName</name><value><string>BRI</string></value></member>";

// Each answer names another customer (same length), as a real run's answers do: the response
// window lays out a new text for every customer. Each echoes its request's trace number; a
// payment's answer adds the payment's members.
std::string answerNamingTheNextCustomer(const std::string& request)
{
    static std::atomic<unsigned> answered{0};
    char name[16];
    std::snprintf(name, sizeof name, "PELANGGAN%03u", answered++ % 1000);
    std::string body = kAnswerBody;
    for (std::size_t at = body.find("BUDI UJICOBA"); at != std::string::npos; at = body.find("BUDI UJICOBA", at))
        body.replace(at, 12, name);
    const std::string trace = requestMember(request, "TraceNo");
    if (!trace.empty())
        body.replace(body.find("<string>58</string>") + 8, 2, trace);
    if (request.find("paymentRequest") != std::string::npos)
        body.insert(body.find("</struct>"), kPaymentMembers);
    return body;
}

LoopbackServer& server()
{
    static LoopbackServer instance(answerNamingTheNextCustomer);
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

// As installed: the program folder last changed well before the run.
void setFolderTimeBack(const QString& folder)
{
    const time_t hourAgo = ::time(nullptr) - 3600;
    const timespec times[2] = {{hourAgo, 0}, {hourAgo, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0);
}

QString customerIdOf(int i)
{
    return QStringLiteral("5123456%1").arg(i, 5, 10, QLatin1Char('0'));
}

// A provisioned program folder with one person of `customers` BL customers, the same customers in
// the panel's work list, the registry pointing at the loopback server.
struct BatchSetup
{
    TestEnvironment environment;
    ResponseWindowCloser closer;
    int customers;

    explicit BatchSetup(int customerCount, bool shopLog = false)
        : customers(customerCount)
    {
        ProvisionRun run;
        run.home = environment.folder();
        provisionDatabases(run);
        SharedDatabase::reset();
        if (shopLog)
            bench::placeShopLog(environment.filePath(QStringLiteral("DB/Kavradb.db")), Clock::currentDate());
        writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("12345678"));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), QString::number(server().port()));
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
        writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("0"));
        StoredKeys::storeInstallationKey(QStringLiteral("00112233445566778899AABBCCDDEEFF"));
        StoredKeys::storeTerminalKey(QStringLiteral("0123456789ABCDEFFEDCBA9876543210"));
        openTerpaduDb();
        SharedTransaction transaction;
        executeStatement(QStringLiteral("INSERT INTO tblDataPIC (idPIC, nama, alamat) VALUES (1, 'BUDI', 'Jl. Mawar 1')"));
        for (int i = 0; i < customers; ++i) {
            executeStatement(QStringLiteral("INSERT INTO tblDataCustomer VALUES (?, ?, '', '', '0', '0', '0', '0', '', 'BL', '1')"),
                {QString::number(i + 1), customerIdOf(i)});
            executeStatement(QStringLiteral("INSERT INTO tblDataCustomerInq_temp VALUES (?, ?, '', '', '0', '0', '0', '0', '', 'BL', '0')"),
                {QString::number(i + 1), customerIdOf(i)});
        }
        transaction.commit();
        closeSharedConnection();
        ensureSettingFile();
        setFolderTimeBack(environment.folder());
        qApp->installEventFilter(&closer);
        GatewayExchange::instance().productCode = QStringLiteral("PLN");
    }
    ~BatchSetup()
    {
        qApp->removeEventFilter(&closer);
        SharedDatabase::reset();
    }
    QString terpaduPath() const { return environment.filePath(QStringLiteral("DB/KavraTerpadu.db")); }
};

// The collective window loaded on its batch person.
struct CollectiveWindow
{
    CollectiveWindow()
    {
        frmData& window = frmData::instance(KolektifHost()); // the batch inquiry reaches nothing of an opener
        window.Timer1->stop();
        const int index = window.cboNamaPICbatch->findText(QStringLiteral("BUDI"));
        window.cboNamaPICbatch->setCurrentIndex(index);
        window.cboNamaPICbatch_Click();
    }
    ~CollectiveWindow() { frmData::unloadWindow(); }
};

// The panel's list as its list code keeps it: one line per work row, found by the customer id,
// and an answered customer's line read again from its row alone.
class PanelListLines : public BillPanelRunView
{
public:
    PanelListLines()
    {
        list.setColumnCount(11);
        list.setUniformRowHeights(true);
        openTerpaduDb();
        const ResultSet& rows = openRecordset(QStringLiteral("SELECT * FROM tblDataCustomerInq_temp"));
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList texts;
            for (int c = 0; c < 11; ++c)
                texts << rows.cell(r, c).toString();
            auto* item = new QTreeWidgetItem(texts);
            list.addTopLevelItem(item);
            lines.insert(texts.at(1), item);
        }
    }
    QList<QStringList> openCustomerInqTemp() override
    {
        openTerpaduDb();
        const ResultSet& rows = openRecordset(QStringLiteral("SELECT customerID, totalTagihan FROM tblDataCustomerInq_temp"));
        QList<QStringList> work;
        work.reserve(rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r)
            work << QStringList{rows.cell(r, 0).toString(), rows.cell(r, 1).toString()};
        return work;
    }
    void refreshCustomerLine(const QString& customerId) override
    {
        QTreeWidgetItem* item = lines.value(customerId);
        if (!item)
            return;
        openTerpaduDb();
        const ResultSet& row = openRecordset(QStringLiteral("SELECT * FROM tblDataCustomerInq_temp WHERE customerID = ?"), {customerId});
        for (int c = 0; row.rowCount() && c < 11; ++c)
            item->setText(c, c >= 4 && c <= 7 ? formatNumber(numericValue(row.cell(0, c).toString()), QStringLiteral("###,##0"))
                                               : row.cell(0, c).toString());
    }
    void removeCustomerInqTemp(const QString&) override {}
    void clearCustomerInqTemp() override {}
    void scrollToLastItem() override
    {
        if (list.topLevelItemCount())
            list.scrollToItem(list.topLevelItem(list.topLevelItemCount() - 1));
    }
    void setStatusCaption(const QString& text) override { status = text; }
    void setBillTotalText(const QString& text) override { total = text; }
    void focusCustomerEntry() override {}
    void setPaymentButtonEnabled(bool) override {}
    void setRunInputsEnabled(bool) override {}

    QTreeWidget list;
    QHash<QString, QTreeWidgetItem*> lines;
    QString status;
    QString total;
};

// The times and customers of each run at 10 customers, by the run's name, summed over all its
// runs (each repetition, and the short runs that choose the number of iterations).
struct AtTen
{
    bench::Timings total;
    double customers = 0;
};

std::map<std::string, AtTen>& runsAtTen()
{
    static std::map<std::string, AtTen> times;
    return times;
}

// The time per customer, and its growth against the same run's time per customer at 10 customers.
void countCustomers(benchmark::State& state, const std::string& run, const bench::Timings& timings)
{
    const double customers = double(state.range(0)) * double(state.iterations());
    state.counters["wall_per_customer_ms"] = timings.wall / customers * 1000;
    state.counters["cpu_per_customer_ms"] = timings.cpu / customers * 1000;
    AtTen& atTen = runsAtTen()[run];
    if (state.range(0) == 10) {
        atTen.total.wall += timings.wall;
        atTen.total.cpu += timings.cpu;
        atTen.customers += customers;
    } else if (atTen.customers > 0) {
        state.counters["growth_wall"] = (timings.wall / customers) / (atTen.total.wall / atTen.customers);
        state.counters["growth_cpu"] = (timings.cpu / customers) / (atTen.total.cpu / atTen.customers);
    }
}

void BM_CollectiveWindowInquiry(benchmark::State& state)
{
    BatchSetup setup(int(state.range(0)));
    CollectiveWindow loaded;
    frmData& window = *frmData::loaded();
    bench::Timings timings;
    for (auto _ : state) {
        timings.time([&] { window.cmdBatchInquiry_Click(); });
        if (window.batchRun.count() != setup.customers || window.ListView1->topLevelItemCount() != setup.customers)
            state.SkipWithError("the run did not walk every customer");
    }
    countCustomers(state, "collective", timings);
}

// The main window's bill panel with its runs over the list, its host without an owner window, a
// receipt printer or a list to refresh.
struct PanelRuns
{
    qint16 errnumber = 0;
    qint16 errnumber2 = 0;
    QString errmsg;
    QString errmsg2;
    bool statusBatalInq = false;
    BillPanel panel{BillPanelHost{.errnumber = &errnumber, .errmsg = &errmsg, .errnumber2 = &errnumber2,
        .errmsg2 = &errmsg2, .statusBatalInq = &statusBatalInq, .owner = {}, .topupRunning = {}, .staffId = {},
        .refreshTransactions = {}, .listTodayWithoutFilter = {}, .printReceipt = {}, .setKolektifStatusBatalInq = {}}};
    PanelListLines view;
    BillPanelRuns runs{panel, view};
};

void BM_PanelInquiry(benchmark::State& state)
{
    BatchSetup setup(int(state.range(0)));
    PanelRuns panel;
    bench::Timings timings;
    for (auto _ : state) {
        timings.time([&] { panel.runs.runMultiInquiryPLN(); });
        if (panel.view.status != QLatin1String("proses Inquiry, selesai.....!!!") || panel.panel.multiBillTotal <= 0)
            state.SkipWithError("the run did not answer every customer");
    }
    countCustomers(state, "panel", timings);
}

int paidRows()
{
    openKavraDb();
    return openRecordset(QStringLiteral("SELECT count(*) FROM tblTransactionLog WHERE status = 'Sukses' "
                                        "AND customer_ID LIKE '5123456%'")).cell(0, 0).toInt();
}

// "Bayar" over the list the panel's inquiry filled (not timed); the list's rows stay for the next
// iteration (the view does not empty them).
void BM_PanelPayment(benchmark::State& state)
{
    BatchSetup setup(int(state.range(0)), true);
    PanelRuns panel;
    panel.runs.runMultiInquiryPLN();
    bench::Timings timings;
    for (auto _ : state) {
        setup.environment.dialogs.clear();
        setup.environment.dialogs.typeNext(QStringLiteral("123456"));
        const int paidBefore = paidRows();
        timings.time([&] { panel.runs.runMultiPaymentPLN(); });
        if (paidRows() - paidBefore != setup.customers) {
            state.SkipWithError("the run did not pay every customer");
            break;
        }
    }
    countCustomers(state, "panel payment", timings);
}

int paidRows(const QString& product)
{
    openKavraDb();
    return openRecordset(QStringLiteral("SELECT count(*) FROM tblTransactionLog WHERE status = 'Sukses' "
                                        "AND customer_ID LIKE '5123456%' AND ProductID = ?"),
        {product})
        .cell(0, 0)
        .toInt();
}

// The collective window's "Bayar" over its person's customers, its log rows written in the shop's
// log of 1,000,000 rows: per customer the unknown-outcome check, this month's payment check, the
// re-inquiry and the payment. Before each iteration (not timed) the run's own log rows are taken
// out and the customers are due again, so that every iteration pays every customer.
void BM_CollectiveWindowPayment(benchmark::State& state)
{
    BatchSetup setup(int(state.range(0)), true);
    CollectiveWindow loaded;
    frmData& window = *frmData::loaded();
    bench::Timings timings;
    for (auto _ : state) {
        openKavraDb();
        executeStatement(QStringLiteral("DELETE FROM tblTransactionLog WHERE customer_ID LIKE '5123456%'"));
        openTerpaduDb();
        executeStatement(QStringLiteral("UPDATE tblDataCustomer SET status = 'BL'"));
        window.cboNamaPICbatch_Click();
        setup.environment.dialogs.clear();
        setup.environment.dialogs.answerNext(DialogAnswer::Ok);
        setup.environment.dialogs.typeNext(QStringLiteral("123456"));
        timings.time([&] { window.cmdBayar_Click(); });
        if (paidRows(QStringLiteral("PLN")) != setup.customers) {
            state.SkipWithError("the run did not pay every customer");
            break;
        }
    }
    countCustomers(state, "collective payment", timings);
}

// This month's payment check of one customer ("Bayar" asks it for each customer) on the shop's log
// of 1,000,000 rows, in the middle of the month (the clock's 15 January: about 14,500 rows of the
// month); the customers are the log's own, whose payments are in it. "check_ms" is the time of one
// check.
void BM_MonthCheckOnShopLog(benchmark::State& state)
{
    BatchSetup setup(1, true);
    int n = 0;
    bench::Timings timings;
    for (auto _ : state) {
        timings.time([&] {
            for (int i = 0; i < 100; ++i)
                benchmark::DoNotOptimize(paymentOfThisMonth(bench::shopCustomer(n++ * 7), QStringLiteral("PLN")));
        });
    }
    state.counters["check_ms"] = timings.wall / (double(state.iterations()) * 100) * 1000;
    state.counters["check_cpu_ms"] = timings.cpu / (double(state.iterations()) * 100) * 1000;
}

// A floor: per customer one bare POST of the same request bytes and one committed UPDATE of the
// customer's row in `table` (the same statement shape and values as the run's), on a connection
// prepared as the program's (write-ahead log, full synchronous mode).
void floorRoundTripsAndRowWrites(benchmark::State& state, const char* table)
{
    BatchSetup setup(int(state.range(0)));
    SharedDatabase::reset();
    bench::BareWrites writes(setup.terpaduPath().toStdString());
    const std::string sql = std::string("UPDATE ") + table
        + " SET Nama = ?, BLTH = ?, Tagihan = ?, denda = ?, adminBank = ?, TotalTagihan = ?, standMeter = ?, status = ? "
          "WHERE customerID = ?";
    sqlite3_stmt* update = writes.prepare(sql.c_str());
    const QByteArray body = benchInquiryCall(server().port()).requestXml();
    const std::string url = "http://127.0.0.1:" + std::to_string(server().port()) + "/connector/pcgateway";
    std::vector<QByteArray> ids;
    for (int i = 0; i < setup.customers; ++i)
        ids.push_back(customerIdOf(i).toLatin1());
    bench::Timings timings;
    for (auto _ : state) {
        timings.time([&] {
            for (const QByteArray& id : ids) {
                size_t received = 0;
                if (!bareCurlPost(url, body.constData(), static_cast<long>(body.size()), received))
                    state.SkipWithError("POST failed");
                benchmark::DoNotOptimize(received);
                writes.commit(update, {"PELANGGAN000", "1126", "162345", "0", "2500", "164845", "00012000-00012150", "BL",
                                       id.constData()});
            }
        });
        if (!writes.ok)
            state.SkipWithError("UPDATE failed");
    }
    countCustomers(state, std::string("floor of ") + table, timings);
}

// The panel's run writes the panel's work table, the collective window's run its customer table.
void BM_FloorOfPanelRun(benchmark::State& state)
{
    floorRoundTripsAndRowWrites(state, "tblDataCustomerInq_temp");
}

void BM_FloorOfCollectiveRun(benchmark::State& state)
{
    floorRoundTripsAndRowWrites(state, "tblDataCustomer");
}

} // namespace

BENCHMARK(BM_FloorOfPanelRun)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PanelInquiry)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FloorOfCollectiveRun)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CollectiveWindowInquiry)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PanelPayment)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CollectiveWindowPayment)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_MonthCheckOnShopLog)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
