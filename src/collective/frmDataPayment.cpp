// The collective window's bill payment: paymentRequest for one customer right after its
// re-inquiry, with its log rows, echo check, outcome and receipt.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "gateway/BillPaymentLog.h"
#include "gateway/BillRequests.h"
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "core/DialogTimers.h"
#include "gateway/DepositBalance.h"
#include "core/ErrorLog.h"
#include "gateway/GatewayAnswer.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayNetworkError.h"
#include "windows/GatewayNotices.h"
#include "gateway/GatewayRequest.h"
#include "collective/KolektifProducts.h"
#include "gateway/KolektifResponseCodes.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/Settings.h"
#include "core/TextNumbers.h"

#include <optional>

namespace {


const QString kSukses = QStringLiteral("Sukses");
const QString kGagal = QStringLiteral("Gagal");

} // namespace

void frmData::sendBillPaymentKolektif(const QString& customerId)
{
    GatewayExchange& exchange = GatewayExchange::instance();
    KolektifExchange& kolektif = kolektifExchange;
    bool accepted = false;
    // The payment keeps the product its run was started with, whatever the list does meanwhile.
    kolektif.paymentProductCode = exchange.productCode;
    kolektif.paymentResponseCode = 99;
    // Answer fields start empty: a member the answer lacks is never the previous customer's.
    // referenceNo keeps the re-inquiry's, which belongs to this customer.
    kolektif.paymentPayee.clear();
    kolektif.paymentTraceNo.clear();
    kolektif.serialNo.clear();
    kolektif.receiptText.clear();
    kolektif.bankName.clear();
    kolektif.answerNotEchoed = false;
    kolektif.paymentNotRecorded = false;
    kolektif.keyRefused = false;
    kolektif.paymentEndsRun = false;
    kolektif.paymentOutcomeUnknown = false;
    kolektif.paymentLogRowId = 0;
    kolektif.paymentDetailRowId = 0;
    // The hourglass from the request on, until the payment ends (a receipt printed on the way
    // gives the arrow back when it is done).
    std::optional<BusyPointer::Guard> busy;
    try {
        if (!GatewayNotices::terminalKeyAccepted()) {
            kolektif.keyRefused = true;
            return;
        }
        kolektif.terminalId = GatewayRequest::terminalId();
        exchange.payee = customerId;
        readRunProxySettings();
        busy.emplace();
        BillRequests::RequestValues values = requestValues(customerId);
        values.productCode = kolektif.paymentProductCode;
        values.amountText = paymentAmountText(exchange.amountToPay);
        values.refAdditionalData = exchange.inquiryAdditionalData;
        GatewayCall call = BillRequests::newBillCall(BillRequests::kolektifPaymentForm(), values, kolektif.proxyName,
            kolektif.proxyBypass);

        // The inquiry's number is stored before the payment carries it, so that no later request
        // carries it again whatever becomes of this one.
        keepTraceNumberForRequest();
        // Nothing leaves the terminal without its log row.
        QString whyNotLogged;
        if (!insertPaymentLog(kolektif, kolektifProducts(), QStringLiteral("none"), host.staffId,
                &whyNotLogged)) {
            giveBackTraceNumber();
            GatewayNotices::tellPaymentNotLogged(customerId, whyNotLogged);
            return;
        }
        const GatewayAnswer answer = call.submitTransaction();
        if (const std::optional<BillRequests::UnknownPaymentOutcome> unknown =
                BillRequests::unknownPaymentOutcome(answer, exchange.traceNo, customerId)) {
            paymentOutcomeUnknown(*unknown, customerId);
            return;
        }
        if (answer.hasStruct()) {
            BillRequests::readBillAnswer(answer, BillRequests::kolektifPaymentForm(),
                BillRequests::rowOfTable(kolektifPaymentCodes()), kolektif);
        } else {
            showMessage(answer.statusFailureMessage());
        }
        paymentOutcome(accepted, customerId);
        // A payment the gateway itself refused leaves its number to the next inquiry.
        if (answer.hasStruct() && !accepted)
            giveBackTraceNumber();
    } catch (const std::exception& error) {
        paymentFailed(error, accepted, customerId);
    }
}

// The row keeps its unknown outcome ("none", or "Sedang Proses (61)" for a payment the gateway is
// still processing) and its trace number goes to no other request. The run ends here; the window
// stays open. Nothing of another transaction's answer is recorded, printed or shown as the outcome.
void frmData::paymentOutcomeUnknown(const BillRequests::UnknownPaymentOutcome& unknown, const QString& customerId)
{
    KolektifExchange& kolektif = kolektifExchange;
    QString cause = unknown.cause;
    if (unknown.code) {
        kolektif.paymentResponseCode = static_cast<qint16>(*unknown.code);
        if (const ResponseCodeEntry* entry = kolektifPaymentCodes().find(*unknown.code))
            cause = kolektif.paymentResultText = entry->text;
    }
    if (unknown.status != QLatin1String("none"))
        updatePaymentLogStatus(kolektif, unknown.status);
    GatewayNotices::tellPaymentOutcomeUnknown(customerId, cause);
    kolektif.answerNotEchoed = unknown.foreign;
    kolektif.paymentOutcomeUnknown = true;
    kolektif.paymentEndsRun = true;
}

void frmData::paymentOutcome(bool& accepted, const QString& customerId)
{
    KolektifExchange& kolektif = kolektifExchange;
    const ResponseCodeEntry* entry = kolektifPaymentCodes().find(kolektif.paymentResponseCode);
    const ResponseClass responseClass = entry && kolektif.paymentResponseCode != 99 ? entry->responseClass : ResponseClass::Undefined;
    if (responseClass == ResponseClass::Success) {
        // From here on nothing may record the payment as failed, whatever fails after it.
        accepted = true;
        QString whyNotRecorded;
        if (!updatePaymentLogResult(kolektif, kolektifProducts(), kSukses, &whyNotRecorded))
            tellPaymentNotRecorded(whyNotRecorded, customerId);
        paymentSucceeded(customerId);
        return;
    }
    updatePaymentLogStatus(kolektif, kGagal);
    if (responseClass == ResponseClass::FailureNotice)
        showNotice(kolektif.paymentResultText + QStringLiteral(" Transaksi Gagal"), FailureNoticeDelayMs);
    else
        showMessage(undefinedCodeNotice(), DialogIcon::None, DialogButtons::OkCancel);
}

void frmData::paymentSucceeded(const QString& customerId)
{
    KolektifExchange& kolektif = kolektifExchange;
    const QString product = kolektif.paymentProductCode;
    if (printStruk) {
        if (kolektifProducts().isPostpaidElectricity(product))
            printStruk(KolektifReceipt::PlnPayment, customerId);
        else if (product == QLatin1String("TEL") || product == QLatin1String("WOM"))
            printStruk(KolektifReceipt::Pesan, customerId);
    }
    saveTraceNumber();
    if (host.refreshMainTransactions) {
        // A refresh that fails is told and logged; the sale stays "Sukses" and the run goes on.
        try {
            host.refreshMainTransactions();
        } catch (const std::exception& error) {
            reportError(error);
        }
        // The list's search may have put its own product code there; the run keeps its own.
        if (!batchRun.windowClosed())
            GatewayExchange::instance().productCode = product;
    }
    if (!kolektif.paymentNotRecorded)
        showNotice(kolektif.paymentResultText + QStringLiteral(". Terima Kasih"), inquiryNoticeDelayMs(CollectiveNoticeFactorMs));
}

// The gateway accepted the payment but its "Sukses" could not be written (a full disk, a read-only
// folder): the operator learns what was paid and why it is not on record, and the run ends. The
// row keeps "none", so no later run pays this customer again before the outcome is checked.
void frmData::tellPaymentNotRecorded(const QString& why, const QString& customerId)
{
    KolektifExchange& kolektif = kolektifExchange;
    kolektif.paymentNotRecorded = true;
    GatewayNotices::tellPaymentNotRecorded(customerId, kolektif.referenceNo, why,
        QStringLiteral(" Proses pembayaran dihentikan."));
}

void frmData::paymentFailed(const std::exception& error, bool accepted, const QString& customerId)
{
    KolektifExchange& kolektif = kolektifExchange;
    const QString description = GatewayNetworkError::descriptionOf(error);
    try {
        saveTraceNumber();
    } catch (const std::exception&) {
    }
    kolektif.transportErrorCode = GatewayNetworkError::codeOf(description);
    const QString status = BillRequests::paymentFailureStatus(kolektif.transportErrorCode);
    const QString codeLine = GatewayNetworkError::codeLine(kolektif.transportErrorCode);
    if (!codeLine.isEmpty())
        kolektif.paymentResultText = codeLine;
    // A payment that may have reached the gateway is never told to be tried again.
    kolektif.paymentOutcomeUnknown =
        GatewayNetworkError::outcomeUnknown(kolektif.transportErrorCode) && kolektif.paymentLogRowId != 0 && !accepted;
    if (kolektif.paymentOutcomeUnknown)
        GatewayNotices::tellPaymentOutcomeUnknown(customerId, codeLine);
    else
        GatewayNotices::showNetworkNotice(kolektif.transportErrorCode);
    // A payment the gateway accepted is never recorded as failed, whatever failed after it.
    if (!accepted)
        updatePaymentLogStatus(kolektif, status);
    reportError(error);
    // The run ends at the failed call; the window stays open and usable.
    kolektif.paymentEndsRun = true;
}
