/*
 * Runs a client process against a temporary program folder, kills it on demand and reads what it
 * left behind. KillTestFolder has the folder provisioned once, and each child started on it shares
 * the same databases, registry file and gateway simulator, so a second child meets what the first
 * one left. A test waits for a child's line or polls with eventually(), calls kill(), reads rows
 * and registry values, then starts another child and waits for finish(). The simulator's JSON log
 * becomes ReceivedRequest values, which the free functions search for reused trace numbers and
 * count by settlement.
 */
#include "KillTestFolder.h"

#include "platform/PrivateProfile.h"
#include "platform/RegistryStore.h"
#include "support/SqliteFileRows.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString InstallationKey = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

// "members" is an array of [name, value] pairs, and the first pair with the name wins. A date
// arrives as an object with its text under "datetime". A missing name gives an empty string, which
// listOf() takes as the sign to try another field.
QString memberText(const QJsonObject& request, const QString& name)
{
    for (const QJsonValue& member : request.value(QStringLiteral("members")).toArray()) {
        const QJsonArray pair = member.toArray();
        if (pair.at(0).toString() == name) {
            const QJsonValue value = pair.at(1);
            return value.isObject() ? value.toObject().value(QStringLiteral("datetime")).toString() : value.toString();
        }
    }
    return QString();
}

} // namespace

// ---- steps ----------------------------------------------------------------------------------

void PrintTo(const KillStepCase& step, std::ostream* out)
{
    *out << step.name;
}

::testing::internal::ParamGenerator<KillStepCase> everyKillStep()
{
    return ::testing::Values(KillStepCase{KillStep::BeforeNoneRow, "BeforeTheNoneRow"},
                             KillStepCase{KillStep::AfterNoneRow, "AfterTheNoneRow"},
                             KillStepCase{KillStep::WhileGatewayHoldsAnswer, "WhileTheGatewayHoldsTheAnswer"},
                             KillStepCase{KillStep::AfterAnswer, "AfterTheAnswer"},
                             KillStepCase{KillStep::WhileReceiptPrints, "WhileTheReceiptIsWritten"});
}

// GoogleTest builds the test's name from this text, so each case needs its own, made of letters
// and digits without spaces.
std::string killStepName(const ::testing::TestParamInfo<KillStepCase>& info)
{
    return info.param.name;
}

// ---- ChildClient ----------------------------------------------------------------------------

ChildClient::ChildClient(const QStringList& arguments, const QProcessEnvironment& environment)
{
    m_process.setProgram(QStringLiteral(KILL_TEST_CHILD));
    m_process.setArguments(arguments);
    m_process.setProcessEnvironment(environment);
    m_process.start();
    // A failure here does not stop the constructor. The test goes on with a process that is not
    // running, and waitForLine() then returns false without using up its timeout.
    if (!m_process.waitForStarted(30000))
        ADD_FAILURE() << "the child client did not start";
}

// A test that returns early from a failed ASSERT still ends its child here, before the folder it
// works on is removed.
ChildClient::~ChildClient()
{
    if (m_process.state() != QProcess::NotRunning)
        kill();
}

void ChildClient::readLines()
{
    m_pending += m_process.readAllStandardOutput();
    qsizetype end = 0;
    // Cutting at the newline byte before decoding keeps a UTF-8 character whole when its bytes
    // come in two reads. With "HELD\nBO" pending, "HELD" becomes a line and "BO" waits for the
    // rest.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        m_lines << QString::fromUtf8(m_pending.left(end));
        m_pending.remove(0, end + 1);
    }
    m_errors += QString::fromUtf8(m_process.readAllStandardError());
}

// Lines are kept after a match, so a line that came before the call counts, and asking twice for
// the same prefix finds the same line again.
bool ChildClient::waitForLine(const QString& prefix, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Reading comes before the state check, so the last lines of a child that has just ended
        // are still searched.
        readLines();
        for (const QString& line : std::as_const(m_lines)) {
            if (line.startsWith(prefix))
                return true;
        }
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        // At least 1 ms, because QProcess takes a negative time as a wait without limit.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

// Waiting for the end matters as much as the signal: the tests read the databases and the registry
// file right afterwards, when the child must no longer be writing them. The last read keeps its
// final output for the transcript.
void ChildClient::kill()
{
    m_process.kill();
    m_process.waitForFinished(10000);
    readLines();
}

// Call it while the child is still running: waitForFinished() also returns false for a process
// already known to have ended. DONE must be a whole line, and a child ended by a signal fails on
// its exit status.
bool ChildClient::finish(int timeoutMs)
{
    const bool ended = m_process.waitForFinished(timeoutMs);
    readLines();
    return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0
        && m_lines.contains(QStringLiteral("DONE"));
}

QStringList ChildClient::boxes()
{
    readLines();
    QStringList texts;
    for (const QString& line : std::as_const(m_lines)) {
        if (line.startsWith(QLatin1String("BOX ")))
            texts << line.mid(4);
    }
    return texts;
}

// ---- requests -------------------------------------------------------------------------------

QList<ReceivedRequest> ReceivedRequest::listOf(const QJsonArray& requests)
{
    QList<ReceivedRequest> list;
    for (const QJsonValue& value : requests) {
        const QJsonObject request = value.toObject();
        ReceivedRequest received;
        // Keeps what follows the last dot, so a name without a dot stays as it is. The tests
        // compare with these short names.
        received.method = request.value(QStringLiteral("method")).toString().section(QLatin1Char('.'), -1);
        received.trace = memberText(request, QStringLiteral("TraceNo"));
        if (received.trace.isEmpty())
            received.trace = memberText(request, QStringLiteral("TransactionID"));
        received.moment = memberText(request, QStringLiteral("TransactionDateTime"));
        const QJsonObject plain = request.value(QStringLiteral("plain")).toObject();
        // Destination is read only when there is no Payee key at all. A Payee that is present but
        // empty goes on to RefDestination below.
        received.payee = plain.contains(QStringLiteral("Payee")) ? plain.value(QStringLiteral("Payee")).toString()
                                                                 : plain.value(QStringLiteral("Destination")).toString();
        if (received.payee.isEmpty())
            received.payee = memberText(request, QStringLiteral("RefDestination"));
        received.settled = request.value(QStringLiteral("settled")).toBool();
        // The advice sends the inquiry's record without its last character, a blank, the option
        // digit and "A", then the option digit and flag of the moment.
        static const QRegularExpression adviceTail(QStringLiteral(" [01]?A[01]?P?$"));
        // Both digits and the P may be missing, so texts ending in " 1A0P" and in " A" both match.
        // Requests of other methods are not advices, whatever they carry.
        received.advice = received.method == QLatin1String("paymentRequest")
            && adviceTail.match(memberText(request, QStringLiteral("RefAdditionalData"))).hasMatch();
        list << received;
    }
    return list;
}

// Compares each settled request with those after it. If request 2 was settled with number 58 and
// request 5 carries 58 too, request 5 is reported; an earlier inquiry with 58 is not. A number
// whose request was not settled may be repeated.
QStringList tracesReusedAfterSettlement(const QList<ReceivedRequest>& requests)
{
    QStringList reused;
    for (qsizetype s = 0; s < requests.size(); ++s) {
        const ReceivedRequest& settled = requests.at(s);
        if (!settled.settled)
            continue;
        for (qsizetype r = s + 1; r < requests.size(); ++r) {
            const ReceivedRequest& later = requests.at(r);
            // The exception is narrow: an advice with the same number but another payee is still
            // reported.
            const bool settlesIt = later.advice && later.method == settled.method && later.payee == settled.payee;
            if (later.trace == settled.trace && !settlesIt)
                reused << QStringLiteral("request %1 (%2 %3) repeats trace number %4 of request %5 (%6 %7), which the gateway carried out")
                              .arg(r + 1).arg(later.method, later.payee, settled.trace).arg(s + 1).arg(settled.method, settled.payee);
        }
    }
    return reused;
}

int settledCount(const QList<ReceivedRequest>& requests, const QString& method, const QString& payee)
{
    int count = 0;
    for (const ReceivedRequest& request : requests)
        count += request.settled && request.method == method && request.payee == payee ? 1 : 0;
    return count;
}

bool isKnownLogStatus(const QString& status)
{
    // The number may follow with one space or none: "Gagal", "Gagal(12)" and "Gagal (12)" all
    // pass. The anchors refuse an empty status or one with text left over.
    static const QRegularExpression known(QStringLiteral("^(Sukses|Gagal|Gagal ?\\(\\d+\\))$"));
    return known.match(status).hasMatch() || isUnknownOutcome(status);
}

bool isUnknownOutcome(const QString& status)
{
    static const QRegularExpression unknown(QStringLiteral("^(none|Sedang Proses \\(\\d+\\))$"));
    return unknown.match(status).hasMatch();
}

// ---- the folder -----------------------------------------------------------------------------

KillTestFolder::KillTestFolder()
{
    QProcess provision;
    provision.setProgram(QStringLiteral(KAVRA_PROVISION));
    provision.setArguments({QStringLiteral("--home"), home(), QStringLiteral("--registry"), registryFile(),
        QStringLiteral("--terminal-id"), QStringLiteral("1001"), QStringLiteral("--gateway"),
        QStringLiteral("127.0.0.1:") + gateway.portText(), QStringLiteral("--trace-number"), QStringLiteral("57"),
        QStringLiteral("--screen-resi"), QStringLiteral("0"), QStringLiteral("--installation-key"), InstallationKey,
        QStringLiteral("--terminal-key"), GatewaySimulatorProcess::testTerminalKey(), QStringLiteral("--pin"),
        GatewaySimulatorProcess::testPin(), QStringLiteral("--pos-stand-in"), QStringLiteral("pos.db")});
    // Merged channels let the exit code check below show the tool's error output as well.
    provision.setProcessChannelMode(QProcess::MergedChannels);
    provision.start();
    EXPECT_TRUE(provision.waitForFinished(60000));
    EXPECT_EQ(provision.exitCode(), 0) << provision.readAll().toStdString();
    // Receipts on the system printer; the staff who logged in last, as the login records it.
    const QString settings = QDir(home()).filePath(QStringLiteral("Setting.ini"));
    for (const char* key : {"mendatar", "default1", "printer2"})
        EXPECT_TRUE(PrivateProfile::writeString(QStringLiteral("struk"), QLatin1String(key), QStringLiteral("True"), settings));
    // No WHERE, so each staff row gets this id.
    execute(QStringLiteral("DB/Kavradb.db"), QStringLiteral("UPDATE tblStaff SET StaffID = 'KASIR01'"));
}

std::unique_ptr<ChildClient> KillTestFolder::startChild(const QDateTime& now, const QStringList& actions, const QString& hold)
{
    QStringList arguments{QStringLiteral("--home"), home(), QStringLiteral("--registry"), registryFile(), QStringLiteral("--now"),
        now.toString(Qt::ISODate), QStringLiteral("--pin"), GatewaySimulatorProcess::testPin()};
    // Without a hold the option is left out altogether, and the child runs its actions to the end
    // unless the test kills it.
    if (!hold.isEmpty())
        arguments << QStringLiteral("--hold") << hold;
    arguments << actions;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // These files lie in the temporary folder beside the program folder, so they outlast a killed
    // child and the next one finds them.
    environment.insert(QStringLiteral("KAVRA_USER_SETTINGS"), m_work.filePath(QStringLiteral("user-settings.registry")));
    environment.insert(QStringLiteral("KAVRA_LPT1"), m_work.filePath(QStringLiteral("LPT1.prn")));
    // A value inherited from the shell that runs the tests must not change how the child prints.
    environment.remove(QStringLiteral("KAVRA_PRINT_TO_PDF"));
    return std::make_unique<ChildClient>(arguments, environment);
}

// The condition is tried before the deadline is looked at, so one that already holds succeeds even
// with a timeout of 0.
bool KillTestFolder::eventually(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(15);
    }
    return true;
}

QList<QStringList> KillTestFolder::rows(const QString& databaseFile, const QString& sql, const QVariantList& values)
{
    QList<QStringList> texts;
    for (const QVariantList& row : sqliteFileRows(QDir(home()).filePath(databaseFile), sql, values)) {
        QStringList text;
        // NULL and an empty text both come out as an empty string.
        for (const QVariant& value : row)
            text << value.toString();
        texts << text;
    }
    return texts;
}

void KillTestFolder::execute(const QString& databaseFile, const QString& sql, const QVariantList& values)
{
    rows(databaseFile, sql, values);
}

QList<LogRow> KillTestFolder::logRowsOf(const QString& customerId)
{
    QList<LogRow> found;
    for (const LogRow& row : logRows()) {
        if (row.customerId == customerId)
            found << row;
    }
    return found;
}

// LogRow is filled by position, so the columns must stay in the order of its fields. The tests
// rely on the row order too: rows[0] is the killed sale and rows.last() the new one.
QList<LogRow> KillTestFolder::logRows()
{
    QList<LogRow> result;
    for (const QStringList& row :
         rows(QStringLiteral("DB/Kavradb.db"), QStringLiteral("SELECT LogID, Tanggal_Transaksi, Type_Transaksi, ProductID, "
                                                           "No_Tujuan, VoucherSN, referenceNo, customer_ID, status "
                                                           "FROM tblTransactionLog ORDER BY rowid")))
        result << LogRow{row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8]};
    return result;
}

int KillTestFolder::pointOfSaleRows(const QString& destination)
{
    return int(rows(QStringLiteral("pos.db"),
                    QStringLiteral("SELECT \"ID\" FROM \"Palindra Sukma Jaya, PT$Kavra Transaction\" WHERE \"Destination\" = ?"),
                    {destination})
                   .size());
}

// Marks all rows, whatever their destination. The top-up tests call it between the kill and the
// next start.
void KillTestFolder::settlePointOfSale()
{
    execute(QStringLiteral("pos.db"), QStringLiteral("UPDATE \"Palindra Sukma Jaya, PT$Kavra Transaction\" SET \"Blocked\" = '1'"));
}

// The file is read anew on each call, so a value stored by a child since the last call is seen. A
// missing file, key or value gives an empty string, which the tests' toInt() turns into 0.
QString KillTestFolder::registryValue(const QString& subkey, const QString& name) const
{
    QFile file(registryFile());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const RegistryData data = RegistryData::parse(QString::fromUtf8(file.readAll()));
    const std::optional<RegistryValue> value =
        data.value(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ZA Dodedi\\key\\") + subkey, name);
    return value ? value->data : QString();
}
