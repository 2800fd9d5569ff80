/*
 * Builds the bill inquiry and payment calls and turns their answers into exchange fields, log
 * statuses and operator texts. A MethodForm drives both directions: its member list decides what
 * newBillCall sends, and its answer pairs decide where readBillAnswer stores each value. The
 * request time passes through the shared GatewayExchange, so stampRequest has to run before
 * currentRequestValues copies it. unknownPaymentOutcome judges a payment's answer from the raw
 * answer alone and stores nothing, so it does not depend on readBillAnswer.
 */
#include "gateway/BillRequests.h"

#include "core/ClientRegistry.h"
#include "core/Settings.h"
#include "gateway/DepositBalance.h"
#include "crypto/FieldEncryption.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayNetworkError.h"
#include "gateway/GatewayRequest.h"
#include "gateway/KolektifExchange.h"
#include "core/ProgramVersion.h"

namespace BillRequests {

namespace {

using M = RequestMember;
using F = AnswerField;

const QList<RequestMember> inquiryMemberList = {M::ProcessingCode, M::TraceNo, M::Version, M::TransactionDateTime,
    M::ProductCode, M::Payee, M::Pin, M::MerchantType, M::TerminalId, M::MerchantId, M::MacAddress};

// Beyond the inquiry's members a payment carries the amounts and RefAdditionalData, which
// currentRequestValues does not fill; its caller sets them before the call is built.
const QList<RequestMember> paymentMemberList = {M::ProcessingCode, M::TraceNo, M::Version, M::TransactionDateTime,
    M::ProductCode, M::Payee, M::Pin, M::MerchantType, M::TerminalId, M::MerchantId, M::NetworkIid, M::Amount,
    M::BillAmount, M::RefAdditionalData, M::MacAddress, M::Msisdn};

// Adds one member under the name the gateway expects. The switch has no default, so a new
// RequestMember without a case here would be left out of the call without an error.
void addMember(GatewayCall& call, RequestMember member, const RequestValues& values)
{
    switch (member) {
    case M::ProcessingCode:
        return call.addText(QStringLiteral("ProcessingCode"), QStringLiteral("730000"));
    case M::TraceNo:
        return call.addText(QStringLiteral("TraceNo"), QString::number(values.traceNo));
    case M::Version:
        return call.addText(QStringLiteral("Version"), programVersionNumbers());
    case M::TransactionDateTime:
        return call.addDateTime(QStringLiteral("TransactionDateTime"), values.transactionDateTime);
    case M::ProductCode:
        return call.addText(QStringLiteral("ProductCode"), values.productCode);
    case M::Payee:
        // Trimmed before encryption, since blanks around the number could not be removed from the
        // encrypted text; the PIN below is encrypted exactly as given.
        return call.addText(QStringLiteral("Payee"), encryptWithTerminalKey(values.customerId.trimmed()));
    case M::Pin:
        return call.addText(QStringLiteral("PIN"), encryptWithTerminalKey(values.pin));
    case M::MerchantType:
        return call.addText(QStringLiteral("MerchantType"), QStringLiteral("6012"));
    case M::TerminalId:
        return call.addText(QStringLiteral("TerminalID"), values.terminalId);
    case M::MerchantId:
        return call.addText(QStringLiteral("MerchantID"), QStringLiteral("6012"));
    case M::NetworkIid:
        return call.addText(QStringLiteral("NetworkIID"), QStringLiteral("0"));
    case M::Amount:
        return call.addText(QStringLiteral("Amount"), encryptWithTerminalKey(values.amountText.trimmed()));
    case M::BillAmount:
        // The same text as Amount: both members come from the one amountText.
        return call.addText(QStringLiteral("BillAmount"), encryptWithTerminalKey(values.amountText.trimmed()));
    case M::RefAdditionalData:
        return call.addText(QStringLiteral("RefAdditionalData"), values.refAdditionalData);
    case M::MacAddress:
        return call.addText(QStringLiteral("MACAddress"), GatewayRequest::firstAdapterAddress());
    case M::Msisdn:
        return call.addText(QStringLiteral("MSISDN"), QString());
    }
}

// Puts one answer value where its field belongs: details of this payment into the caller's
// exchange, amounts and additional data into the shared GatewayExchange, where the next answer
// with the same field overwrites them.
void storeMember(AnswerField field, const GatewayValue& value, const CodeRow& codeRow, KolektifExchange& exchange)
{
    GatewayExchange& gateway = GatewayExchange::instance();
    switch (field) {
    case F::InquiryCode:
        // codeRow turns the number into a table entry, and code and text are set together. A code
        // without an entry leaves both as they were before this answer.
        if (const std::optional<ResponseCodeEntry> entry = codeRow(value.toInt32())) {
            exchange.responseCode = entry->code;
            exchange.responseMessage = entry->text;
        }
        return;
    case F::PaymentCode:
        if (const std::optional<ResponseCodeEntry> entry = codeRow(value.toInt32())) {
            exchange.paymentResponseCode = static_cast<qint16>(entry->code);
            exchange.paymentResultText = entry->text;
        }
        return;
    case F::ReferenceNo:
        exchange.referenceNo = value.toText();
        return;
    case F::ResponsePayee:
        exchange.responsePayee = value.toText();
        return;
    case F::ResponseTraceNo:
        exchange.responseTraceNo = value.toText();
        return;
    case F::PaymentPayee:
        exchange.paymentPayee = value.toText();
        return;
    case F::PaymentTraceNo:
        exchange.paymentTraceNo = value.toText();
        return;
    case F::Collection:
        exchange.collectionFee = value.toDouble();
        return;
    case F::AnswerText:
        exchange.answerText = value.toText();
        return;
    case F::ReceiptText:
        exchange.receiptText = value.toText();
        return;
    case F::SerialNo:
        exchange.serialNo = value.toText();
        return;
    case F::BankName:
        exchange.bankName = value.toText();
        return;
    case F::AdditionalData:
        // The inquiry's data and the payment's go to separate fields, so a payment answer does not
        // overwrite what the inquiry listed.
        gateway.inquiryAdditionalData = value.toText();
        return;
    case F::PurchaseRecord:
        gateway.paymentAdditionalData = value.toText();
        return;
    case F::ResponseData:
        gateway.responseData = value.toText();
        return;
    case F::Amount:
        gateway.responseAmount = value.toText();
        return;
    case F::AmountCopy:
        gateway.inquiryAmountCopy = value.toText();
        return;
    case F::BillAmount:
        // Read as a number and written back as plain digits, so 150000 becomes "150000";
        // BillAmountText fills the same field with the answer's text unchanged. The form picks
        // which of the two applies.
        gateway.responseBillAmount = QString::number(value.toInt32());
        return;
    case F::BillAmountText:
        gateway.responseBillAmount = value.toText();
        return;
    case F::TerminalBalance:
        DepositBalance::instance().rotate(value.toText());
        return;
    }
}

} // namespace

const QList<RequestMember>& inquiryMembers()
{
    return inquiryMemberList;
}

const QList<RequestMember>& paymentMembers()
{
    return paymentMemberList;
}

const MethodForm& kolektifInquiryForm()
{
    // Built on the first call and kept; it holds its own copy of the member list. No timeouts are
    // given, so newBillCall leaves the call's own in place.
    static const MethodForm form{QStringLiteral("presentmentInquiry"), inquiryMemberList, std::nullopt,
        {{QStringLiteral("ResponseCode"), F::InquiryCode}, {QStringLiteral("ReferenceNo"), F::ReferenceNo},
            {QStringLiteral("Payee"), F::ResponsePayee}, {QStringLiteral("TraceNo"), F::ResponseTraceNo},
            {QStringLiteral("AdditionalData"), F::AdditionalData}, {QStringLiteral("ResponseData"), F::ResponseData},
            {QStringLiteral("Collection"), F::Collection}, {QStringLiteral("Message"), F::AnswerText}}};
    return form;
}

const MethodForm& kolektifPaymentForm()
{
    // Message is stored as the receipt text here, while the inquiry form stores the same name as
    // the answer text. ResponseCode likewise goes to the payment's own code, so the inquiry's code
    // stays readable.
    static const MethodForm form{QStringLiteral("paymentRequest"), paymentMemberList, std::nullopt,
        {{QStringLiteral("ResponseCode"), F::PaymentCode}, {QStringLiteral("ReferenceNo"), F::ReferenceNo},
            {QStringLiteral("Payee"), F::PaymentPayee}, {QStringLiteral("SerialNo"), F::SerialNo},
            {QStringLiteral("Message"), F::ReceiptText}, {QStringLiteral("TraceNo"), F::PaymentTraceNo},
            {QStringLiteral("TerminalBalance"), F::TerminalBalance}, {QStringLiteral("BankName"), F::BankName}}};
    return form;
}

// Takes a trace number for as long as the object lives; the destructor gives it back on every way
// out of the scope, an exception included.
BorrowedTraceNumber::BorrowedTraceNumber()
{
    nextTraceNumber();
}

BorrowedTraceNumber::~BorrowedTraceNumber()
{
    // An exception leaving a destructor would end the program, so a failure to give the number
    // back is dropped.
    try {
        giveBackTraceNumber();
    } catch (...) {
    }
}

// Fixes the request time once, so the request and whatever else reads GatewayExchange use the same
// moment.
void stampRequest(KolektifExchange& exchange)
{
    GatewayExchange::instance().transactionDateTime = GatewayRequest::requestMoment();
    // Cleared first so that no proxy of an earlier request can remain in the exchange if the
    // settings name none.
    exchange.proxyName.clear();
    exchange.proxyBypass.clear();
    readProxySettings(exchange.proxyName, exchange.proxyBypass);
}

RequestValues currentRequestValues(const QString& customerId, const QString& pin, const QString& terminalId)
{
    const GatewayExchange& gateway = GatewayExchange::instance();
    RequestValues values;
    values.traceNo = gateway.traceNo;
    values.transactionDateTime = gateway.transactionDateTime;
    values.productCode = gateway.productCode;
    values.customerId = customerId;
    values.pin = pin;
    values.terminalId = terminalId;
    return values;
}

// Members are added in the form's order. The values are read only during this call, so they must
// be complete beforehand.
GatewayCall newBillCall(const MethodForm& form, const RequestValues& values, const QString& proxyName,
    const QString& proxyBypass)
{
    GatewayCall call = GatewayRequest::newCall(form.method, proxyName, proxyBypass);
    if (form.timeouts)
        call.setTimeouts(*form.timeouts);
    const TerminalKeyHold terminalKey; // deciphered once for the request's fields
    for (RequestMember member : form.members)
        addMember(call, member, values);
    return call;
}

void readBillAnswer(const GatewayAnswer& answer, const MethodForm& form, const CodeRow& codeRow,
    KolektifExchange& exchange)
{
    answer.forEachMember([&](const QString& name, const GatewayValue& value) {
        // No stop at the first match: a form may list one name twice to store its value in two
        // fields. Names the form does not list are ignored.
        for (const AnswerMember& member : form.answerMembers) {
            if (member.name == name)
                storeMember(member.field, value, codeRow, exchange);
        }
    });
}

// Collects the two members that tie an answer to its request without changing the exchange, so a
// foreign answer can be recognised before anything of it is stored.
AnswerEcho answerEcho(const GatewayAnswer& answer)
{
    AnswerEcho echo;
    answer.forEachMember([&](const QString& name, const GatewayValue& value) {
        if (name == QLatin1String("TraceNo"))
            echo.traceNo = value.toText();
        else if (name == QLatin1String("Payee"))
            echo.payee = value.toText();
    });
    return echo;
}

// The returned function refers to the table and does not copy it, so the table must outlive it.
// The entry found is copied.
CodeRow rowOfTable(const ResponseCodeTable& table)
{
    return [&table](int code) -> std::optional<ResponseCodeEntry> {
        if (const ResponseCodeEntry* entry = table.find(code))
            return *entry;
        return std::nullopt;
    };
}

QString paymentFailureStatus(const QString& transportCode)
{
    // Tested before the unknown outcomes: a connection that was never made carried no payment, so
    // the status is a plain failure.
    if (transportCode == GatewayNetworkError::connectionFailed)
        return QStringLiteral("Gagal (12029)");
    if (GatewayNetworkError::outcomeUnknown(transportCode))
        return GatewayNetworkError::unknownOutcomeStatus(transportCode);
    return QStringLiteral("Gagal");
}

// For a payment held back because its log row could not be written; `why` is that failure's
// description.
QString paymentNotLoggedText(const QString& customerId, const QString& why)
{
    return QStringLiteral("Pembayaran ID Pelanggan ") + customerId.trimmed()
        + QStringLiteral(" tidak dikirim: catatan transaksi tidak dapat ditulis (") + why + QStringLiteral(").");
}

// The opposite case: the server has accepted the payment and only the local record is missing, so
// the text gives the reference number and asks to keep the receipt.
QString paymentNotRecordedText(const QString& customerId, const QString& referenceNo, const QString& why,
    const QString& closing)
{
    return QStringLiteral("Pembayaran ID Pelanggan ") + customerId.trimmed()
        + QStringLiteral(" diterima server (No. Referensi ") + referenceNo
        + QStringLiteral("), tetapi tidak dapat dicatat: ") + why
        + QStringLiteral(". Simpan struknya dan hubungi Layanan Pelanggan Kavra.") + closing;
}

QString answerLostText(const QString& customerId, const QString& codeLine)
{
    return QStringLiteral("Jawaban server terputus, hasil pembayaran ID Pelanggan ") + customerId.trimmed()
        + QStringLiteral(" belum diketahui. Jangan dibayar ulang sebelum dicek ke Layanan Pelanggan Kavra\r\n")
        + codeLine;
}

// One matching member is enough. For trace number 57, an answer with TraceNo " 57 " and no Payee
// matches; "057" does not, because the texts are compared, not the numbers.
bool answerEchoes(const AnswerEcho& echo, qint16 traceNo, const QString& customerId)
{
    return echo.traceNo.trimmed() == QString::number(traceNo) || echo.payee.trimmed() == customerId.trimmed();
}

// Missing needs both members blank. With trace number 57, an answer carrying "58" and no Payee is
// Foreign, since it names another request.
Echo echoOf(const AnswerEcho& echo, qint16 traceNo, const QString& customerId)
{
    if (answerEchoes(echo, traceNo, customerId))
        return Echo::Own;
    if (echo.traceNo.trimmed().isEmpty() && echo.payee.trimmed().isEmpty())
        return Echo::Missing;
    return Echo::Foreign;
}

std::optional<int> answerCode(const GatewayAnswer& answer)
{
    std::optional<int> code;
    answer.forEachMember([&](const QString& name, const GatewayValue& value) {
        // The first readable code wins; an unreadable one leaves the result empty, so a later
        // ResponseCode may still supply it.
        if (name != QLatin1String("ResponseCode") || code)
            return;
        try {
            code = value.toInt32();
        } catch (const std::exception&) {
            code.reset();
        }
    });
    return code;
}

// Returns a value only when nobody can tell whether the payment went through; nullopt means the
// answer's own code or fault decides. The status "none" equals the one the log row was inserted
// with, so the month check keeps finding the payment as unknown.
std::optional<UnknownPaymentOutcome> unknownPaymentOutcome(const GatewayAnswer& answer, qint16 traceNo,
    const QString& customerId)
{
    const QString none = QStringLiteral("none");
    if (!answer.hasStruct()) {
        // A fault is itself an answer from the server, so it counts as a known outcome; any other
        // answer without a struct leaves the outcome open.
        if (answer.status == GatewayCallStatus::Fault)
            return std::nullopt;
        return UnknownPaymentOutcome{none, answer.statusFailureMessage(), false, std::nullopt};
    }
    const std::optional<int> code = answerCode(answer);
    const QString foreignCause = QStringLiteral("Jawaban server bukan jawaban pembayaran ini.");
    switch (echoOf(answerEcho(answer), traceNo, customerId)) {
    case Echo::Foreign:
        return UnknownPaymentOutcome{none, foreignCause, true, std::nullopt};
    case Echo::Missing:
        // Without an echo, a refusal is believed but a success is not: code 0, the
        // still-processing code or no code at all stays unknown, while any other code passes as
        // the result.
        if (code && *code != 0 && *code != paymentStillProcessing)
            return std::nullopt;
        return UnknownPaymentOutcome{none, foreignCause, false, std::nullopt};
    case Echo::Own:
        break;
    }
    if (!code)
        return UnknownPaymentOutcome{none, QStringLiteral("Jawaban server tidak dapat dibaca."), false, std::nullopt};
    // The answer is this payment's, but its result is still to come. The code goes into the status
    // and is returned too, with no cause text.
    if (*code == paymentStillProcessing)
        return UnknownPaymentOutcome{GatewayNetworkError::unknownOutcomeStatus(QString::number(*code)), QString(), false, code};
    return std::nullopt;
}

QString paymentOutcomeUnknownText(const QString& customerId, const QString& cause)
{
    QString text = QStringLiteral("Hasil pembayaran ID Pelanggan ") + customerId.trimmed()
        + QStringLiteral(" belum diketahui: server mungkin sudah menerimanya. Jangan dibayar ulang. Pembayaran berikutnya "
                         "untuk ID Pelanggan ini didahului Cek Tagihan: tagihan yang sudah lunas tidak dibayar lagi, "
                         "tagihan yang belum lunas dibayar hanya setelah Anda melihat pembayaran ini dan menyetujuinya.");
    // The cause gets its own line, and none is added when it is empty, as for a payment still in
    // process.
    if (!cause.isEmpty())
        text += QStringLiteral("\r\n") + cause;
    return text;
}

} // namespace BillRequests
