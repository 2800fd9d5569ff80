// The collective window's bill inquiry: presentmentInquiry for one customer of a run.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "gateway/BillRequests.h"
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "core/DialogTimers.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "gateway/GatewayNetworkError.h"
#include "gateway/GatewayRequest.h"
#include "collective/KolektifProducts.h"
#include "gateway/KolektifResponseCodes.h"
#include "core/Settings.h"
#include "core/TextNumbers.h"
#include "windows/frmResponseInquiry.h"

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

        readRunProxySettings();
        busy.emplace();
        GatewayCall call = BillRequests::newBillCall(BillRequests::kolektifInquiryForm(), requestValues(),
            kolektif.proxyName, kolektif.proxyBypass);
        const GatewayAnswer answer = call.submit();

        if (!answer.hasStruct()) {
            showMessage(answer.statusFailureMessage());
            return;
        }
        BillRequests::readBillAnswer(answer, BillRequests::kolektifInquiryForm(),
            BillRequests::rowOfTable(kolektifInquiryCodes()), kolektif);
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

BillRequests::RequestValues frmData::requestValues() const
{
    const GatewayExchange& exchange = GatewayExchange::instance();
    BillRequests::RequestValues values;
    values.traceNo = exchange.traceNo;
    values.transactionDateTime = exchange.transactionDateTime;
    values.productCode = exchange.productCode;
    values.customerId = kolektifExchange.currentCustomerId;
    values.pin = kolektifExchange.pin;
    values.terminalId = kolektifExchange.terminalId;
    return values;
}

bool frmData::answerEchoesRequest(const QString& traceNo, const QString& payee) const
{
    return BillRequests::answerEchoes({traceNo, payee}, GatewayExchange::instance().traceNo, kolektifExchange.currentCustomerId);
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
        if (kolektifProducts().isPostpaidElectricity(product))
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
    kolektif.responseText = GatewayMessageLines::instance().split(responseData, LineSplit::display);
    frmResponseInquiry::showInquiry(kolektif.responseText.mid(2), noticeOwner());
}

void frmData::inquiryFailed(const std::exception& error)
{
    const QString description = GatewayNetworkError::descriptionOf(error);
    kolektifExchange.transportErrorCode = GatewayNetworkError::codeOf(description);
    GatewayRequest::showNetworkNotice(kolektifExchange.transportErrorCode);
    reportError(error);
}
