#pragma once

#include "gateway/GatewayAnswer.h"
#include "gateway/GatewayCall.h"
#include "gateway/GatewayTimeouts.h"
#include "gateway/ResponseCodeTable.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct KolektifExchange;

// The bill methods' requests and answers (presentmentInquiry, paymentRequest), as every window that
// pays bills sends and reads them: the window gives the method's form (name, members in the
// gateway's order, time-outs, the answer members it reads) and its own exchange record.
namespace BillRequests {

enum class RequestMember {
    ProcessingCode,      // "730000"
    TraceNo,             // the trace number, no leading blank
    Version,             // "1.2.9"
    TransactionDateTime, // a date member
    ProductCode,
    Payee,               // the trimmed customer id, enciphered
    Pin,                 // enciphered
    MerchantType,        // "6012"
    TerminalId,          // in clear
    MerchantId,          // "6012"
    NetworkIid,          // "0"
    Amount,              // the amount text, enciphered
    BillAmount,          // the same
    RefAdditionalData,   // the inquiry's AdditionalData, in clear
    MacAddress,          // the first adapter's address
    Msisdn,              // ""
};

// Where an answer member goes.
enum class AnswerField {
    InquiryCode,      // responseCode and responseMessage, when the code has a row
    PaymentCode,      // paymentResponseCode and paymentResultText, when the code has a row
    ReferenceNo,
    ResponsePayee,
    ResponseTraceNo,
    PaymentPayee,
    PaymentTraceNo,
    Collection,
    AnswerText,       // the inquiry's Message
    ReceiptText,      // the payment's Message
    SerialNo,
    BankName,
    AdditionalData,   // GatewayExchange::inquiryAdditionalData
    PurchaseRecord,   // GatewayExchange::paymentAdditionalData (a prepaid purchase's token record)
    ResponseData,     // GatewayExchange::responseData
    Amount,           // GatewayExchange::responseAmount
    AmountCopy,       // GatewayExchange::inquiryAmountCopy
    BillAmount,       // GatewayExchange::responseBillAmount, read as a whole number
    BillAmountText,   // the same, read as the answer's text
    TerminalBalance,  // DepositBalance, rotated
};

struct AnswerMember
{
    QString name; // matched exactly
    AnswerField field;
};

struct MethodForm
{
    QString method; // without "KavraGateway."
    QList<RequestMember> members;
    std::optional<GatewayTimeouts> timeouts; // none: the defaults
    QList<AnswerMember> answerMembers;
};

// The members of the two requests in the gateway's order.
const QList<RequestMember>& inquiryMembers();
const QList<RequestMember>& paymentMembers();

// The collective window's forms.
const MethodForm& kolektifInquiryForm();
const MethodForm& kolektifPaymentForm();

// The values of a request that are not fixed texts.
struct RequestValues
{
    qint16 traceNo = 0;
    QDateTime transactionDateTime;
    QString productCode;
    QString customerId;
    QString pin;
    QString terminalId;
    QString amountText;
    QString refAdditionalData;
};

// The values of the current transaction (GatewayExchange's trace number, request time and product)
// for a customer, a PIN and a terminal.
RequestValues currentRequestValues(const QString& customerId, const QString& pin, const QString& terminalId);

// The trace number an inquiry borrows: the next one (nextTraceNumber) when it is made, given back
// when it ends (giveBackTraceNumber): the payment that reuses the number stores it.
class BorrowedTraceNumber
{
public:
    BorrowedTraceNumber();
    ~BorrowedTraceNumber();
    BorrowedTraceNumber(const BorrowedTraceNumber&) = delete;
    BorrowedTraceNumber& operator=(const BorrowedTraceNumber&) = delete;
};

// A request's own moment (GatewayExchange::transactionDateTime, now) and the proxy of Setting.ini
// in the exchange.
void stampRequest(KolektifExchange& exchange);

// The call of the gateway of the registry through the given proxy, its members added.
GatewayCall newBillCall(const MethodForm& form, const RequestValues& values, const QString& proxyName,
    const QString& proxyBypass);

// The response code's row of the window's table for the current product; none for a code without
// one.
using CodeRow = std::function<std::optional<ResponseCodeEntry>(int code)>;

// A table that lists each code once, whatever the product.
CodeRow rowOfTable(const ResponseCodeTable& table);

// Each member the form names is stored where it goes; other members are ignored.
void readBillAnswer(const GatewayAnswer& answer, const MethodForm& form, const CodeRow& codeRow,
    KolektifExchange& exchange);

// The answer's TraceNo and Payee, whatever the form reads.
struct AnswerEcho
{
    QString traceNo;
    QString payee;
};
AnswerEcho answerEcho(const GatewayAnswer& answer);
// An answer belongs to the request when it echoes the request's trace number or its customer.
bool answerEchoes(const AnswerEcho& echo, qint16 traceNo, const QString& customerId);
// Whose answer it is: the request's own (an echo member matches), another transaction's (an echo
// member is there and differs: nothing of it may be taken), or nobody's to tell (no echo member,
// or only empty ones): such an answer is judged by its code alone, a refusal being shown as such.
enum class Echo { Own, Foreign, Missing };
Echo echoOf(const AnswerEcho& echo, qint16 traceNo, const QString& customerId);

// The answer's ResponseCode when it is a number; nothing when the answer has none or it is no
// number (an answer that cannot say what the gateway did).
std::optional<int> answerCode(const GatewayAnswer& answer);

// The log status of a payment whose call failed with this transport code: "Gagal (12029)" when
// nothing left, "Sedang Proses (code)" when the outcome is unknown, else "Gagal".
QString paymentFailureStatus(const QString& transportCode);

// The operator's notices of a payment that did not go as the gateway's answer says: not sent
// because its log row could not be written; accepted but not recorded; its answer lost.
void tellPaymentNotLogged(const QString& customerId, const QString& why);
void tellPaymentNotRecorded(const QString& customerId, const QString& referenceNo, const QString& why,
    const QString& closing);
void tellAnswerLost(const QString& customerId, const QString& codeLine);

// What a payment's answer leaves unknown: an HTTP error or a parameter that is no struct after the
// request left, another transaction's answer (`foreign`), an answer without echo that does not
// refuse, a code that is missing or no number, or the gateway's own "still being processed" (61:
// `code`). Nothing when the answer is this payment's own readable outcome; a fault is one (the
// gateway refused the call itself).
struct UnknownPaymentOutcome
{
    QString status;       // the log row's: "none" or "Sedang Proses (code)"
    QString cause;        // told to the operator after the unknown outcome
    bool foreign = false; // another transaction's answer: a run ends
    std::optional<int> code;
};
inline constexpr int paymentStillProcessing = 61;
std::optional<UnknownPaymentOutcome> unknownPaymentOutcome(const GatewayAnswer& answer, qint16 traceNo,
    const QString& customerId);

// A bill payment whose outcome nobody knows (its answer lost, cut, late, unreadable or another's,
// or the gateway still processing it): the operator learns that it is unknown, why (`cause`, may be
// empty) and how it will be settled: the next payment of the customer asks the bill's inquiry
// first; a bill already paid is not paid again, a bill still due is paid only once the operator has
// seen this payment and confirmed.
QString paymentOutcomeUnknownText(const QString& customerId, const QString& cause);
void tellPaymentOutcomeUnknown(const QString& customerId, const QString& cause);

} // namespace BillRequests
