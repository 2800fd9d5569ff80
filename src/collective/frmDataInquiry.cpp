// The collective window's bill inquiry: presentmentInquiry for one customer of a run.

#include "frmData.h"

#include "AppMessages.h"
#include "BusyPointer.h"
#include "ClientRegistry.h"
#include "DialogTimers.h"
#include "ErrorLog.h"
#include "FieldEncryption.h"
#include "GatewayExchange.h"
#include "GatewayMessageLines.h"
#include "GatewayNetworkError.h"
#include "GatewayRequest.h"
#include "KolektifResponseCodes.h"
#include "ProgramVersion.h"
#include "Settings.h"
#include "TextNumbers.h"
#include "frmResponseInquiry.h"

#include <QScopeGuard>

#include <optional>

void frmData::sendBillInquiryKolektif()
{
    GatewayExchange& exchange = GatewayExchange::instance();
    KolektifExchange& kolektif = kolektifExchange;
    // No value of the previous customer survives into this inquiry.
    kolektif.responseCode = 99;
    kolektif.referenceNo.clear();
    kolektif.responsePayee.clear();
    kolektif.responseTraceNo.clear();
    kolektif.answerNotEchoed = false;
    kolektif.keyRefused = false;
    kolektif.collectionFee = 0;
    kolektif.answerText.clear();
    exchange.inquiryAdditionalData.clear();
    exchange.responseData.clear();
    // Nor does any value an earlier answer left for the customer's row.
    kolektifInquiryRow = KolektifInquiryRow{};
    clearKolektifTelWomInquiry();
    // The hourglass from the request on, over the answer's boxes and windows, until the inquiry ends.
    std::optional<BusyPointer::Guard> busy;
    try {
        if (!GatewayRequest::terminalKeyAccepted()) {
            kolektif.keyRefused = true;
            return;
        }
        kolektif.terminalId = GatewayRequest::terminalId();
        nextTraceNumber();
        // The number is stored while the inquiry is out; an inquiry never keeps it (the payment
        // that reuses it stores it again before it leaves).
        const auto giveBack = qScopeGuard([] {
            try {
                giveBackTraceNumber();
            } catch (...) {
            }
        });
        exchange.transactionDateTime = GatewayRequest::requestMoment();

        kolektif.proxyName.clear();
        kolektif.proxyBypass.clear();
        readProxySettings(kolektif.proxyName, kolektif.proxyBypass);
        GatewayCall call = GatewayRequest::newCall(QStringLiteral("presentmentInquiry"), kolektif.proxyName, kolektif.proxyBypass);
        busy.emplace();
        call.addText(QStringLiteral("ProcessingCode"), QStringLiteral("730000"));
        call.addText(QStringLiteral("TraceNo"), QString::number(exchange.traceNo));
        call.addText(QStringLiteral("Version"), programVersionNumbers());
        call.addDateTime(QStringLiteral("TransactionDateTime"), exchange.transactionDateTime);
        call.addText(QStringLiteral("ProductCode"), exchange.productCode);
        call.addText(QStringLiteral("Payee"), encryptWithTerminalKey(kolektif.currentCustomerId.trimmed()));
        call.addText(QStringLiteral("PIN"), encryptWithTerminalKey(kolektif.pin));
        call.addText(QStringLiteral("MerchantType"), QStringLiteral("6012"));
        call.addText(QStringLiteral("TerminalID"), kolektif.terminalId);
        call.addText(QStringLiteral("MerchantID"), QStringLiteral("6012"));
        call.addText(QStringLiteral("MACAddress"), GatewayRequest::firstAdapterAddress());
        const GatewayAnswer answer = call.submit();

        if (!answer.hasStruct()) {
            showMessage(answer.statusFailureMessage());
            return;
        }
        readInquiryAnswer(answer);
        if (!answerEchoesRequest(kolektif.responseTraceNo, kolektif.responsePayee)) {
            kolektif.responseCode = 99;
            kolektif.answerNotEchoed = true;
            tellEchoRefused();
            return;
        }
        judgeInquiryAnswer();
    } catch (const std::exception& error) {
        inquiryFailed(error);
    }
}

void frmData::readInquiryAnswer(const GatewayAnswer& answer)
{
    GatewayExchange& exchange = GatewayExchange::instance();
    KolektifExchange& kolektif = kolektifExchange;
    answer.forEachMember([&](const QString& name, const GatewayValue& value) {
        if (name == QLatin1String("ResponseCode")) {
            if (const ResponseCodeEntry* entry = kolektifInquiryCodes().find(value.toInt32())) {
                kolektif.responseCode = entry->code;
                kolektif.responseMessage = entry->text;
            }
        } else if (name == QLatin1String("ReferenceNo")) {
            kolektif.referenceNo = value.toText();
        } else if (name == QLatin1String("Payee")) {
            kolektif.responsePayee = value.toText();
        } else if (name == QLatin1String("TraceNo")) {
            kolektif.responseTraceNo = value.toText();
        } else if (name == QLatin1String("AdditionalData")) {
            exchange.inquiryAdditionalData = value.toText();
        } else if (name == QLatin1String("ResponseData")) {
            exchange.responseData = value.toText();
        } else if (name == QLatin1String("Collection")) {
            kolektif.collectionFee = value.toDouble();
        } else if (name == QLatin1String("Message")) {
            kolektif.answerText = value.toText();
        }
    });
}

// An answer belongs to the request when it echoes the request's trace number or its customer.
bool frmData::answerEchoesRequest(const QString& traceNo, const QString& payee) const
{
    return traceNo.trimmed() == QString::number(GatewayExchange::instance().traceNo)
        || payee.trimmed() == kolektifExchange.currentCustomerId.trimmed();
}

void frmData::tellEchoRefused()
{
    GatewayRequest::showForeignAnswerNotice();
}

void frmData::judgeInquiryAnswer()
{
    KolektifExchange& kolektif = kolektifExchange;
    // A missing or unlisted code stays 99 and is told with the table's text for 99, never with the
    // text an earlier answer left.
    const ResponseCodeEntry& entry = *kolektifInquiryCodes().find(kolektif.responseCode);
    if (kolektif.responseCode == 99)
        kolektif.responseMessage = entry.text;

    switch (entry.responseClass) {
    case ResponseClass::Success: {
        const QString& product = GatewayExchange::instance().productCode;
        if (isPostpaidElectricity(product))
            parsePlnInquiryKolektif();
        else if (product == QLatin1String("TEL") || product == QLatin1String("WOM"))
            parseTelWomInquiryKolektif();
        return;
    }
    case ResponseClass::QuickNotice:
        showNotice(kolektif.responseMessage, FailureNoticeDelayMs);
        return;
    case ResponseClass::Detail:
        showRefusedInquiry();
        return;
    default:
        showMessage(undefinedCodeNotice(), DialogIcon::None, DialogButtons::OkCancel);
        return;
    }
}

// A refusal of class D: the gateway's display lines in the response window, or without lines a
// notice that confirms itself after the inquiry time-out.
void frmData::showRefusedInquiry()
{
    KolektifExchange& kolektif = kolektifExchange;
    const QString& responseData = GatewayExchange::instance().responseData;
    if (responseData.isEmpty()) {
        showNotice(kolektif.responseMessage, inquiryNoticeDelayMs(CollectiveNoticeFactorMs));
        return;
    }
    kolektif.answerText = responseData;
    kolektif.responseText = GatewayMessageLines::instance().displaySplit(responseData);
    frmResponseInquiry::showInquiry(kolektif.responseText.mid(2), noticeOwner());
}

void frmData::inquiryFailed(const std::exception& error)
{
    const QString description = GatewayNetworkError::descriptionOf(error);
    kolektifExchange.transportErrorCode = GatewayNetworkError::codeOf(description);
    GatewayRequest::showNetworkNotice(kolektifExchange.transportErrorCode);
    reportError(error);
}
