// A prepaid electricity token bought end to end on the main window's purchase panel ("Beli Token"
// after an inquiry: log insert, detail insert, the paymentRequest call to a loopback gateway, the
// answer read, the log and detail updates, the trace number stored, the token record cut for the
// receipt, and the main window's list, over a 1,000,000-row log, changed by the purchase's row), next to a floor
// made in the same run: one bare libcurl POST of the same request bytes to the same server plus the
// same four row writes, each committed, done bare through SQLite's C API on the same file in the
// program's journal mode (write-ahead log, full synchronous mode). Each iteration runs the floor,
// then the purchase; the inquiry that precedes each purchase is not timed.

#include "support/BareFloor.h"
#include "support/BareWorker.h"
#include "support/CounterFolder.h"
#include "support/LoopbackGateway.h"
#include "support/QtBenchMain.h"
#include "mainpayment/BillPanelControls.h"
#include "core/GatewayExchange.h"
#include "mainpayment/PrepaidPanelCodes.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "shell/frmMain1.h"
#include "mainpayment/frmPINRequestPayment.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include "translog/TransactionTableModel.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <mutex>

namespace {

const QString kMeter = QStringLiteral("14123456780");

// The meter's inquiry record and the purchase's token record, as the gateway answers them.
const std::string kMeterRecord =
    "000014123456780514123456780 1BUDI UJICOBA             R1  0000013000100000021-123456     0000000000002000000000050000"
    "SW14123456780                   AJ14123456780                  X";
const std::string kTokenTail =
    "0000000000000000016002000000000020000000000200000024002000000000020000050000002000000346100000111843654240820046"
    "Info Hubungi Call Center 123; 'PLN' \"Prabayar\"";

std::string member(const std::string& name, const std::string& value)
{
    return "<member><name>" + name + "</name><value>" + value + "</value></member>";
}

std::string text(const std::string& value)
{
    return "<string>" + value + "</string>";
}

std::string methodResponse(const std::string& members)
{
    return "<?xml version='1.0'?>\n<methodResponse><params><param><value><struct>" + members
        + "</struct></value></param></params></methodResponse>\n";
}

// The gateway: an inquiry answers the meter's record, a purchase the token; both echo the request's
// trace number. The last purchase request's body is kept for the floor.
class PurchaseGateway
{
public:
    PurchaseGateway()
        : server([this](const std::string& request) { return answer(request); })
    {
    }

    std::string lastPurchaseBody()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastPurchaseBody;
    }

    LoopbackServer server;

private:
    std::string answer(const std::string& request)
    {
        const std::string trace = member("TraceNo", text(requestMember(request, "TraceNo")));
        const std::string code = member("ResponseCode", "<int>0</int>");
        if (request.find("paymentRequest") == std::string::npos) {
            return methodResponse(code + trace + member("ReferenceNo", text("000000100001"))
                + member("Payee", text("0" + kMeter.toStdString())) + member("AdditionalData", text(kMeterRecord))
                + member("ResponseData",
                    text("00NO METER : 14123456780|IDPEL : 514123456780|NAMA : BUDI UJICOBA|ADMIN BANK : Rp.  1600|"
                         "TARIF/DAYA : R1/1300 VA|"))
                + member("Collection", "<double>2500.0</double>") + member("Message", text("")));
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lastPurchaseBody = request.substr(request.find("\r\n\r\n") + 4);
        }
        return methodResponse(code + trace + member("Payee", text(kMeter.toStdString()))
            + member("ReferenceNo", text("000000100002")) + member("SerialNo", text("SN0000100002"))
            + member("Message", text("")) + member("TerminalBalance", text("4948400"))
            + member("AdditionalData", text(kMeterRecord + kTokenTail)));
    }

    std::mutex m_mutex;
    std::string m_lastPurchaseBody;
};

// A provisioned program folder with the shop's log of 1,000,000 rows (1,000 of them today),
// the main window loaded on it and its purchase panel embedded as choosing "PREPAID" embeds it.
struct Counter
{
    Counter()
    {
        bench::provisionCounter(environment, gateway.server.port());
        bench::standInPointOfSale(environment);
        bench::fillCounterLog(environment);
        window = frmMain1::instance();
        window->resize(1030, 740);
        window->setFormInquiryPLN_Prepaid();
        panel = window->oF4;
        // One purchase before any is measured: the floor sends its request bytes.
        inquire();
        buy();
    }

    // The inquiry of the meter, confirmed, and a new amount of 50,000 chosen.
    void inquire()
    {
        environment.dialogs.clear();
        GatewayExchange::instance().productCode = QStringLiteral("PPLN");
        window->billPanelControls->OptNoMeter->setChecked(true);
        window->billPanelControls->txtCustomerID->setText(kMeter);
        environment.dialogs.answerNext(DialogAnswer::Ok);
        panel->cmdOK_Click();
        panel->optTokenBaru->click();
        panel->cboAmount->setEditText(QStringLiteral("50000"));
        environment.dialogs.typeNext(bench::kCounterPin);
    }

    void buy() { panel->cmdBeliToken_Click(); }

    bool bought() const { return panel->lastPurchaseEnd == PurchaseEnd::PrepaidSuccess; }

    QString kavraDbPath() { return environment.filePath(QStringLiteral("DB/Kavradb.db")); }

    TestEnvironment environment;
    PurchaseGateway gateway;
    frmMain1* window = nullptr;
    frmPINRequestPayment* panel = nullptr;
};

Counter& counter()
{
    static Counter instance;
    return instance;
}

// The main window's list refresh alone, as the purchase ends with it: a part of the purchase.
void BM_ListRefreshAlone(benchmark::State& state)
{
    Counter& c = counter();
    bench::Timings timings;
    for (auto _ : state)
        state.SetIterationTime(timings.time([&] { c.window->refreshTransactions(); }));
    state.counters["listed"] = c.window->ListView1Rows->rowCount();
    timings.report(state, "refresh");
}

// The list changed by the last purchase's own row, as a purchase now ends: the row read by its
// identity and its line redrawn, the totals changed by it.
void BM_ListChangedByRowAlone(benchmark::State& state)
{
    Counter& c = counter();
    const qint64 rowId = c.panel->exchange.paymentLogRowId;
    bench::Timings timings;
    for (auto _ : state)
        state.SetIterationTime(timings.time([&] { c.window->refreshTransactionsChangedBy(rowId); }));
    state.counters["listed"] = c.window->ListView1Rows->rowCount();
    timings.report(state, "by_row");
}

// The floor of one purchase: one bare POST of the purchase's request bytes to the same server, made
// on a kept thread while this thread waits in an event loop as the purchase waits for its own, and
// the purchase's four row writes, each committed, with the same values. Its rows are removed again
// untimed, so that the floor does not lengthen the purchases' list.
class Floor
{
public:
    explicit Floor(Counter& c)
        : m_body(c.gateway.lastPurchaseBody())
        , m_url("http://127.0.0.1:" + std::to_string(c.gateway.server.port()) + "/connector/pcgateway")
        , m_record(kMeterRecord + kTokenTail)
        , m_writes(c.kavraDbPath().toStdString())
    {
        m_insertLog = m_writes.prepare("INSERT INTO tblTransactionLog VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        m_insertDetail = m_writes.prepare("INSERT INTO tblAddDataTrxPPLN VALUES (?,?,?,?,?)");
        m_updateLog = m_writes.prepare("UPDATE tblTransactionLog SET referenceNo = ?, amount = ?, No_Tujuan = ?, "
                                       "VoucherSN = ?, status = ?, Deposit_Sebelum_Trx = ?, Deposit_Setelah_Trx = ? "
                                       "WHERE rowid = ? AND LogID = ? AND customer_ID = ? AND Tanggal_Transaksi = ?");
        m_updateDetail = m_writes.prepare("UPDATE tblAddDataTrxPPLN SET referenceNo = ?, messageTrx = ? "
                                          "WHERE rowid = ? AND LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ?");
        m_removeLog = m_writes.prepare("DELETE FROM tblTransactionLog WHERE rowid = ?");
        m_removeDetail = m_writes.prepare("DELETE FROM tblAddDataTrxPPLN WHERE rowid = ?");
    }

    bool ready() const { return !m_body.empty() && m_writes.ok; }
    size_t requestBytes() const { return m_body.size(); }

    bool run()
    {
        const char* time = "2026-12-16 10:00:00";
        const char* customer = "14123456780";
        m_logRow = m_writes.commit(m_insertLog, {"58", time, "Payment", "PPLN", "0", "0", "none", "none", "none",
            customer, "none", "4998400", "0", "KASIR01", "1001"});
        m_detailRow = m_writes.commit(m_insertDetail, {"58", time, customer, "", ""});
        size_t received = 0;
        bool posted = false;
        m_worker.runWaitingInEventLoop([&] { posted = bareCurlPost(m_url, m_body.data(), long(m_body.size()), received); });
        benchmark::DoNotOptimize(received);
        m_writes.commit(m_updateLog, {"000000100002", "51600", "1600", "SN0000100002", "Sukses", "4998400",
            "4948400", nullptr, "58", customer, time}, m_logRow);
        m_writes.commit(m_updateDetail, {"SN0000100002", m_record.c_str(), nullptr, "58", time, customer}, m_detailRow);
        return posted && m_writes.ok;
    }

    void removeRows()
    {
        m_writes.commit(m_removeLog, {nullptr}, m_logRow);
        m_writes.commit(m_removeDetail, {nullptr}, m_detailRow);
    }

private:
    std::string m_body;
    std::string m_url;
    bench::BareWorker m_worker;
    std::string m_record;
    bench::BareWrites m_writes;
    sqlite3_stmt* m_insertLog = nullptr;
    sqlite3_stmt* m_insertDetail = nullptr;
    sqlite3_stmt* m_updateLog = nullptr;
    sqlite3_stmt* m_updateDetail = nullptr;
    sqlite3_stmt* m_removeLog = nullptr;
    sqlite3_stmt* m_removeDetail = nullptr;
    sqlite3_int64 m_logRow = 0;
    sqlite3_int64 m_detailRow = 0;
};

// Each iteration runs the floor and then the purchase (after its untimed inquiry), so the load of
// the shared machine falls on both alike; the ratios are the sum of the one over the sum of the other.
void BM_PurchaseAgainstFloor(benchmark::State& state)
{
    Counter& c = counter();
    Floor floor(c);
    bench::Timings floorTimes;
    bench::Timings purchaseTimes;
    for (auto _ : state) {
        if (!bench::floorRan(state, floorTimes, floor))
            break;
        c.inquire();
        state.SetIterationTime(purchaseTimes.time([&] { c.buy(); }));
        if (!c.bought()) {
            state.SkipWithError("the purchase did not end as a success");
            break;
        }
    }
    if (c.window->ListView1Rows->rowCount() < 1000)
        state.SkipWithError("the main window's list was not refreshed");
    state.counters["listed"] = c.window->ListView1Rows->rowCount();
    state.counters["request_bytes"] = double(floor.requestBytes());
    bench::reportAgainstFloor(state, floorTimes, purchaseTimes, "purchase");
}

} // namespace

BENCHMARK(BM_PurchaseAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_ListRefreshAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_ListChangedByRowAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
