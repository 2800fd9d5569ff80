#pragma once

// The kill test's world: a program folder made by kavra-provision, the gateway simulator the
// folder points at, and child clients (tests/kill/child) started on the folder, stopped at a step
// and killed with SIGKILL, then started again on the same folder. What the kill left and what
// the next run did are read from outside: the database files, the registry file and the
// simulator's request log.

#include "PlatformTestEnvironment.h" // PrintTo of Qt texts
#include "support/GatewaySimulatorProcess.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>
#include <iosfwd>
#include <memory>

// The steps of a sale or payment where the kill test kills the client.
enum class KillStep {
    BeforeNoneRow,           // the operator confirmed; no row written, nothing sent
    AfterNoneRow,            // the "none" row is written and the request is out; the gateway has not acted on it
    WhileGatewayHoldsAnswer, // the gateway carried the request out and holds its answer
    AfterAnswer,             // the answer is recorded; the operator is told
    WhileReceiptPrints,      // the receipt has started
};

struct KillStepCase
{
    KillStep step;
    const char* name;
};
void PrintTo(const KillStepCase& step, std::ostream* out);
// Every step, named for the test's name.
::testing::internal::ParamGenerator<KillStepCase> everyKillStep();
std::string killStepName(const ::testing::TestParamInfo<KillStepCase>& info);

// When the first child starts, and when the client is started again after the kill.
inline const QDateTime FirstStart(QDate(2026, 12, 16), QTime(10, 15, 30));
inline const QDateTime SecondStart = FirstStart.addSecs(20);

// One child client. Its lines (see ChildSignals) are read as they come.
class ChildClient
{
public:
    ChildClient(const QStringList& arguments, const QProcessEnvironment& environment);
    ~ChildClient();

    // Waits for a line that starts with `prefix`; false when the child ended or the time ran out.
    bool waitForLine(const QString& prefix, int timeoutMs = 60000);
    // SIGKILL, as a power cut or the task manager ends the program.
    void kill();
    // Waits for the end of its actions; true when it said DONE and exited with 0.
    bool finish(int timeoutMs = 90000);

    // The texts of its message boxes so far.
    QStringList boxes();
    QString transcript() const { return m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + m_errors; }

private:
    void readLines();

    QProcess m_process;
    QByteArray m_pending; // the start of a line not yet ended
    QStringList m_lines;
    QString m_errors;
};

// One request as the simulator received it.
struct ReceivedRequest
{
    QString method;   // without "KavraGateway."
    QString trace;    // TraceNo or TransactionID
    QString moment;   // TransactionDateTime
    QString payee;    // Payee or Destination, deciphered
    bool settled = false;
    // A prepaid purchase's advice: it repeats the number of the purchase it settles.
    bool advice = false;

    static QList<ReceivedRequest> listOf(const QJsonArray& requests);
};

// A row of tblTransactionLog.
struct LogRow
{
    QString logId;
    QString time;
    QString type;
    QString productId;
    QString destination;
    QString voucherSn;
    QString referenceNo;
    QString customerId;
    QString status;
};

class KillTestFolder
{
public:
    KillTestFolder();

    QString home() const { return m_work.filePath(QStringLiteral("kavra")); }
    QString registryFile() const { return m_work.filePath(QStringLiteral("kavra.registry")); }

    // A child on the folder at the moment given, running the actions, stopping at `hold` when given.
    std::unique_ptr<ChildClient> startChild(const QDateTime& now, const QStringList& actions,
                                            const QString& hold = QString());

    // Polls the condition until it holds; false when the time ran out.
    static bool eventually(const std::function<bool()>& condition, int timeoutMs = 60000);

    QList<LogRow> logRows();
    // The log rows of one customer id (or destination's payee), in the log's order.
    QList<LogRow> logRowsOf(const QString& customerId);
    // Rows of a database file of the program folder ("DB/Kavradb.db"), every value as text.
    QList<QStringList> rows(const QString& databaseFile, const QString& sql, const QVariantList& values = {});
    void execute(const QString& databaseFile, const QString& sql, const QVariantList& values = {});
    QString registryValue(const QString& subkey, const QString& name) const;

    // The point of sale's rows of the client's top-ups to the destination.
    int pointOfSaleRows(const QString& destination);
    // The cashier's settlement at the point of sale, which lets the next top-up go.
    void settlePointOfSale();

    QList<ReceivedRequest> requests() { return ReceivedRequest::listOf(gateway.requests()); }

    GatewaySimulatorProcess gateway;

private:
    QTemporaryDir m_work;
};

// The statuses a log row may carry: the one before an answer, the outcomes and the unknown ones.
bool isKnownLogStatus(const QString& status);
// An unknown outcome: no answer recorded ("none", "Sedang Proses (code)").
bool isUnknownOutcome(const QString& status);

// Later requests that reuse the trace number of a sale or payment the gateway carried out (a
// payment's own inquiry, which the payment repeats, comes before it; the advice that settles a
// prepaid purchase repeats its number): one text each, empty when there is none.
QStringList tracesReusedAfterSettlement(const QList<ReceivedRequest>& requests);
// How many times the gateway carried out a request of the method for the payee.
int settledCount(const QList<ReceivedRequest>& requests, const QString& method, const QString& payee);
