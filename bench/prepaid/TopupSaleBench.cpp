// A mobile top-up from the main window's "ISI ULANG" to its ending (frame checks, catalogue lookup,
// settlement gate, log insert, gateway call, log update, point-of-sale insert on the stand-in,
// refresh of the day's list out of a 1,000,000-row log), next to a floor made in the same run: one
// bare libcurl POST of the same request bytes to the same loopback server, the sale's two log
// writes (the "none" row, then its success) with the same statements, each committed, done bare
// through SQLite's C API on the same Kavradb.db in the program's journal mode, and one
// point-of-sale insert done bare through the ODBC API on the same stand-in. Each iteration runs
// the floor, then the sale, so the load of the shared machine falls on both alike.
//
// Beside it, the main window left alone (shown, its timers running: the clock every second, the
// service message's blink every 400 ms) for ten seconds, its CPU
// time given per minute, next to a bare window doing the same blink and clock with one palette
// change and one label text.

#include "support/BareFloor.h"
#include "support/BareWorker.h"
#include "support/QtBenchMain.h"
#include "support/CounterFolder.h"
#include "crypto/DbSettings.h"
#include "crypto/FieldEncryption.h"
#include "core/GatewayExchange.h"
#include "shell/PosLink.h"
#include "shell/PosStandIn.h"
#include "platform/PrivateProfile.h"
#include "ScriptedDialogs.h"
#include "core/SharedDatabase.h"
#include "shell/ShellSettings.h"
#include "TestEnvironment.h"
#include "prepaid/TopupExchange.h"
#include "translog/TransactionTableModel.h"
#include "prepaid/TopupRequests.h"
#include "shell/frmMain1.h"
#include "shell/ServiceFeed.h"
#include "support/LoopbackGateway.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <array>
#include <memory>
#include <string>

namespace {


const std::string kTopupAnswer =
    "<?xml version='1.0'?>\n<methodResponse><params><param><value><struct>"
    "<member><name>ResponseCode</name><value><int>0</int></value></member>"
    "<member><name>TerminalBalance</name><value><string>4990000</string></value></member>"
    "<member><name>ReferenceNo</name><value><string>000000100001</string></value></member>"
    "<member><name>VoucherSN</name><value><string>0000000791907919</string></value></member>"
    "</struct></value></param></params></methodResponse>\n";

// A provisioned program folder with its stand-in, the shop's log of 1,000,000 rows (1,000 of
// them today) and the main window loaded on it.
struct Counter
{
    Counter()
        : server(kTopupAnswer)
    {
        bench::provisionCounter(environment, server.port());
        bench::standInPointOfSale(environment);
        bench::fillCounterLog(environment);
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
                                   HeldPin(u"123456"), QString(), QString()};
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

// The staff has settled: the gate lets the next top-up through. Over the connection the program
// keeps, so that the next sale finds it as a counter does.
void clearPosRows()
{
    keepPosDb();
    QSqlQuery query(posConnection());
    query.exec(QStringLiteral("DELETE FROM dbo.\"Palindra Sukma Jaya, PT$Kavra Transaction\""));
}

// The point-of-sale insert of one top-up, bare through the ODBC API on the stand-in the program
// reaches: one connection, the statement prepared once, each insert committed on its own.
class BarePosInsert
{
public:
    explicit BarePosInsert(const QString& standInFile)
    {
        const DbSettings settings = readDbSettings();
        const QString connection = posConnectionString(ShellSettings::posOdbcDriver(), settings.server, settings.user,
                                                       settings.password, settings.database);
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment);
        SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection);
        const QByteArray text = connection.toUtf8();
        m_ok = SQL_SUCCEEDED(SQLDriverConnect(m_connection, nullptr, sqlText(text), SQL_NTS, nullptr, 0, nullptr,
                                              SQL_DRIVER_NOPROMPT));
        SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &m_statement);
        const QByteArray attach = "ATTACH DATABASE '" + standInFile.toUtf8() + "' AS dbo";
        m_ok = m_ok && SQL_SUCCEEDED(SQLExecDirect(m_statement, sqlText(attach), SQL_NTS));
        static const QByteArray insert =
            "INSERT INTO dbo.\"Palindra Sukma Jaya, PT$Kavra Transaction\" (\"ID\", \"Date\", \"VoucherSN\", "
            "\"ReferenceNo\", \"Denom\", \"Destination\", \"Blocked\", \"External Barcode No_\", \"Time\", "
            "\"POS Terminal No_\", \"StaffID\", \"Store No_\", \"Transaction No_\", \"Receipt No_\") "
            "VALUES (?, ?, ?, ?, ?, ?, '0', ?, ?, ?, ?, ?, 0, '')";
        m_ok = m_ok && SQL_SUCCEEDED(SQLPrepare(m_statement, sqlText(insert), SQL_NTS));
        for (SQLUSMALLINT i = 0; i < kValues.size(); ++i) {
            m_lengths[i] = SQL_NTS;
            m_ok = m_ok && SQL_SUCCEEDED(SQLBindParameter(m_statement, i + 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                                          64, 0, const_cast<char*>(kValues[i]), 0, &m_lengths[i]));
        }
    }
    ~BarePosInsert()
    {
        SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
        SQLDisconnect(m_connection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }

    bool ok() const { return m_ok; }
    bool run() { return m_ok && SQL_SUCCEEDED(SQLExecute(m_statement)); }

private:
    static SQLCHAR* sqlText(const QByteArray& text)
    {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData()));
    }

    static constexpr std::array<const char*, 11> kValues = {
        "58", "2026-12-16", "0000000791907919", "000000100001", "10000", "081234567890", "1000001",
        "1754-01-01 10:00:00.000", "P01", "KASIR01", "S01"};

    SQLHENV m_environment = SQL_NULL_HENV;
    SQLHDBC m_connection = SQL_NULL_HDBC;
    SQLHSTMT m_statement = SQL_NULL_HSTMT;
    std::array<SQLLEN, kValues.size()> m_lengths{};
    bool m_ok = false;
};

// The floor of one sale: the same POST, made on a kept thread while this thread waits in an event loop
// as the sale waits for its own, the sale's two log writes with the same statements, each
// committed, and one point-of-sale insert. Its rows are removed again untimed, so that the floor
// neither lengthens the sale's list nor closes the settlement gate.
class Floor
{
public:
    explicit Floor(Counter& c)
        : m_body(c.topupRequestBytes().toStdString())
        , m_url("http://127.0.0.1:" + std::to_string(c.server.port()) + "/connector/pcgateway")
        , m_writes(c.environment.filePath(QStringLiteral("DB/Kavradb.db")).toStdString())
        , m_pos(c.environment.filePath(QStringLiteral("pos.db")))
    {
        m_insertLog = m_writes.prepare("INSERT INTO tblTransactionLog VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        m_updateLog = m_writes.prepare("UPDATE tblTransactionLog SET VoucherSN = ?, referenceNo = ?, status = ?, "
                                       "Deposit_Sebelum_Trx = ?, Deposit_Setelah_Trx = ? "
                                       "WHERE rowid = ? AND Tanggal_Transaksi = ? AND LogID = ?");
        m_removeLog = m_writes.prepare("DELETE FROM tblTransactionLog WHERE rowid = ?");
    }

    bool ready() const { return m_writes.ok && m_pos.ok(); }

    bool run()
    {
        const char* time = "2026-12-16 10:00:00";
        m_logRow = m_writes.commit(m_insertLog, {"58", time, "Topup", "XL", "10000", "081234567890", "none", "none",
            "none", "none", "none", "5000000", "0", "KASIR01", "1001"});
        size_t received = 0;
        bool posted = false;
        m_worker.runWaitingInEventLoop([&] { posted = bareCurlPost(m_url, m_body.data(), long(m_body.size()), received); });
        benchmark::DoNotOptimize(received);
        m_writes.commit(m_updateLog, {"0000000791907919", "000000100001", "Sukses", "5000000", "4990000", nullptr,
            time, "58"}, m_logRow);
        return posted && m_pos.run() && m_writes.ok;
    }

    void removeRows() { m_writes.commit(m_removeLog, {nullptr}, m_logRow); }

private:
    std::string m_body;
    std::string m_url;
    bench::BareWorker m_worker;
    bench::BareWrites m_writes;
    BarePosInsert m_pos;
    sqlite3_stmt* m_insertLog = nullptr;
    sqlite3_stmt* m_updateLog = nullptr;
    sqlite3_stmt* m_removeLog = nullptr;
    sqlite3_int64 m_logRow = 0;
};

void BM_TopupSaleEndToEndAgainstFloor(benchmark::State& state)
{
    Counter& c = counter();
    Floor floor(c);
    bench::Timings floorTimes;
    bench::Timings saleTimes;
    for (auto _ : state) {
        if (!bench::floorRan(state, floorTimes, floor))
            break;
        clearPosRows();
        c.fillFrame();
        c.environment.dialogs.clear();
        c.environment.dialogs.answerNext(DialogAnswer::Ok); // the confirmation
        c.environment.dialogs.answerNext(DialogAnswer::No); // no receipt
        state.SetIterationTime(saleTimes.time([&] { c.window->cmdIsiUlangClick(); }));
        if (c.environment.dialogs.boxes().size() != 2) {
            state.SkipWithError("the sale did not end as a success");
            break;
        }
    }
    if (c.window->ListView1Rows->rowCount() < 1000)
        state.SkipWithError("the day's list was not refreshed");
    state.counters["listed"] = c.window->ListView1Rows->rowCount();
    bench::reportAgainstFloor(state, floorTimes, saleTimes, "sale");
}

// A day of the log holding `rows` top-ups before ten o'clock, after the shop log's last day.
QDate dayHolding(Counter& c, int rows, int daysAfter)
{
    const QDate day = c.environment.clock.currentDate().addDays(daysAfter);
    openKavraDb();
    executeStatement(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER)) "
        "INSERT INTO tblTransactionLog SELECT printf(' %d', i % 9999), ? || printf(' %02d:%02d:%02d', i * 4 / 3600, "
        "i * 4 / 60 % 60, i * 4 % 60), 'Topup', 'XL', '10000', printf('0813%08d', i), 'none', printf('%016d', i), "
        "printf('%012d', i), 'none', 'Sukses', '5000000', '4990000', 'KASIR01', '1001' FROM n"),
        {rows, day.toString(QStringLiteral("yyyy-MM-dd"))});
    return day;
}

// One sale on a day whose list holds 10 rows and one on a day of 2,000, in turn: the day's list
// listed anew before each (untimed), and the sale's row removed after it, so that every sale meets
// its list at the same length. The list changed by the sale's row costs the same whatever the
// day's length: `growth_cpu` is the sale at 2,000 rows over the sale at 10.
void BM_TopupSaleByDayListLength(benchmark::State& state)
{
    Counter& c = counter();
    const QDateTime shopDay = c.environment.clock.currentDateTime();
    const std::array<QDate, 2> days = {dayHolding(c, 10, 1), dayHolding(c, 2000, 2)};
    std::array<bench::Timings, 2> times;
    for (auto _ : state) {
        for (int length = 0; length < 2; ++length) {
            c.environment.clock.set(QDateTime(days[length], QTime(10, 0, 0)));
            c.window->listTodayChangedBy(0);
            clearPosRows();
            c.fillFrame();
            c.environment.dialogs.clear();
            c.environment.dialogs.answerNext(DialogAnswer::Ok); // the confirmation
            c.environment.dialogs.answerNext(DialogAnswer::No); // no receipt
            const double seconds = times[length].time([&] { c.window->cmdIsiUlangClick(); });
            if (length == 1)
                state.SetIterationTime(seconds);
            if (c.environment.dialogs.boxes().size() != 2) {
                state.SkipWithError("the sale did not end as a success");
                break;
            }
            openKavraDb();
            executeStatement(QStringLiteral("DELETE FROM tblTransactionLog WHERE rowid = (SELECT max(rowid) FROM tblTransactionLog)"));
        }
    }
    c.environment.clock.set(shopDay);
    c.window->listTodayChangedBy(0);
    times[0].report(state, "sale_10");
    times[1].report(state, "sale_2000");
    state.counters["growth_cpu"] = times[1].cpu / times[0].cpu;
    state.counters["growth_wall"] = times[1].wall / times[0].wall;
}

void BM_BareRoundTripOfTheSameBytes(benchmark::State& state)
{
    Counter& c = counter();
    const QByteArray body = c.topupRequestBytes();
    runBarePosts(state, c.server.port(), body.constData(), static_cast<long>(body.size()));
}

// CPU seconds of the process while the event loop runs alone for `seconds`.
double idleCpuSeconds(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    const double start = bench::processCpuSeconds();
    loop.exec();
    return bench::processCpuSeconds() - start;
}

// The bare window: a text box of the same size and font, without the focus, whose text colour
// changes every 400 ms by one palette change, and a hidden label that takes the time every second.
class BareIdleWindow : public QWidget
{
public:
    BareIdleWindow()
    {
        resize(1030, 740);
        m_box.setGeometry(8, 72, 1001, 49);
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSizeF(9.75);
        font.setBold(true);
        m_box.setFont(font);
        m_box.setPlainText(pesanLayananText());
        // As the window's: the box has no keyboard focus (no text cursor blinking), and the clock
        // label takes the time without being shown.
        m_box.setFocusPolicy(Qt::NoFocus);
        m_clock.setGeometry(700, 700, 200, 20);
        m_clock.hide();
        connect(&m_blink, &QTimer::timeout, this, [this] {
            QPalette colours = m_box.palette();
            m_navy = !m_navy;
            colours.setColor(QPalette::Text, m_navy ? QColor(0, 0, 128) : palette().color(QPalette::Highlight));
            m_box.setPalette(colours);
        });
        connect(&m_second, &QTimer::timeout, this, [this] { m_clock.setText(QDateTime::currentDateTime().toString()); });
        m_blink.start(400);
        m_second.start(1000);
    }

private:
    QTextEdit m_box{this};
    QLabel m_clock{this};
    QTimer m_blink;
    QTimer m_second;
    bool m_navy = true;
};

// The window's first second after it is shown (its first paint and layout, the list's lines
// measured) is counted apart: the figure is the window left alone afterwards.
void BM_IdleWindowCpuPerMinute(benchmark::State& state)
{
    constexpr double kSeconds = 10;
    constexpr double kFirstSecond = 1;
    Counter& c = counter();
    pesanLayananText() = QStringLiteral("Layanan Kavra: gangguan jaringan operator XL pukul 22.00 sampai 23.00 WIB.");
    double windowCpu = 0;
    double floorCpu = 0;
    double windowFirst = 0;
    double floorFirst = 0;
    for (auto _ : state) {
        {
            // The main window's timers run whether it is shown or not: stopped while the floor runs.
            QList<QTimer*> stopped;
            for (QTimer* timer : c.window->findChildren<QTimer*>())
                if (timer->isActive()) {
                    timer->stop();
                    stopped.append(timer);
                }
            BareIdleWindow bare;
            bare.show();
            floorFirst += idleCpuSeconds(kFirstSecond);
            floorCpu += idleCpuSeconds(kSeconds);
            for (QTimer* timer : stopped)
                timer->start();
        }
        c.window->show();
        windowFirst += idleCpuSeconds(kFirstSecond);
        windowCpu += idleCpuSeconds(kSeconds);
        c.window->hide();
        state.SetIterationTime(kSeconds);
    }
    const double minutes = double(state.iterations()) * kSeconds / 60;
    state.counters["window_cpu_ms_per_min"] = windowCpu * 1000 / minutes;
    state.counters["floor_cpu_ms_per_min"] = floorCpu * 1000 / minutes;
    state.counters["ratio_cpu"] = windowCpu / floorCpu;
    state.counters["window_first_second_cpu_ms"] = windowFirst * 1000;
    state.counters["floor_first_second_cpu_ms"] = floorFirst * 1000;
    state.counters["ratio_cpu_with_first_second"] = (windowCpu + windowFirst) / (floorCpu + floorFirst);
    pesanLayananText().clear();
}

} // namespace

BENCHMARK(BM_BareRoundTripOfTheSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopupSaleEndToEndAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TopupSaleByDayListLength)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_IdleWindowCpuPerMinute)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
