// frmPINRequestPayment: the token purchase ("Beli Token", BeliTokenPLN).

#include "frmPINRequestPayment.h"

#include "AppMessages.h"
#include "BillPaymentLog.h"
#include "BillRequests.h"
#include "BusyPointer.h"
#include "ClientRegistry.h"
#include "ErrorLog.h"
#include "GatewayExchange.h"
#include "GatewayNetworkError.h"
#include "GatewayRequest.h"
#include "MyButton.h"
#include "PictureBox.h"
#include "PanelCallTimeouts.h"
#include "PrepaidTokenRecord.h"
#include "Settings.h"
#include "TextNumbers.h"
#include "frmKonfirmasiPrepaid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kUndefined = QStringLiteral("Kode error Tidak Terdefinisi");
const QString kChooseAmount = QStringLiteral("PILIH NILAI TOKEN");
constexpr double purchaseFee = 1600;

bool isPrepaid(const QString& product)
{
    return product == QLatin1String("PPLN") || product == QLatin1String("DEV2");
}

// The card products pay their bill total.
bool paysBillTotal(const QString& product)
{
    static const QStringList products = {"KANZ", "KSCB", "BIIF", "KHSB", "KCBE", "CBE", "KGEF", "GEF", "OTMT"};
    return products.contains(product);
}

BillRequests::MethodForm purchaseForm(const QString& product)
{
    using F = BillRequests::AnswerField;
    const PanelCallTimeouts& timeouts = PanelCallTimeouts::table();
    return {QStringLiteral("paymentRequest"), BillRequests::paymentMembers(),
        isPrepaid(product) ? timeouts.prepaidPurchase : timeouts.otherPurchase,
        {{QStringLiteral("ResponseCode"), F::PaymentCode}, {QStringLiteral("AdditionalData"), F::PurchaseRecord},
            {QStringLiteral("ReferenceNo"), F::ReferenceNo}, {QStringLiteral("Payee"), F::PaymentPayee},
            {QStringLiteral("SerialNo"), F::SerialNo}, {QStringLiteral("Message"), F::ReceiptText},
            {QStringLiteral("TraceNo"), F::PaymentTraceNo}, {QStringLiteral("TerminalBalance"), F::TerminalBalance}}};
}

void forget(QString& secret)
{
    secret.fill(QLatin1Char(' '));
    secret.clear();
}

} // namespace

void frmPINRequestPayment::cmdBeliToken_Click()
{
    if (m_running || (m_host.otherRunOpen && m_host.otherRunOpen()))
        return;
    if (!amountChosen())
        return;
    const bool customerGiven = (m_host.OptNoMeter && m_host.OptNoMeter->isChecked())
        || (m_host.OptIDPel && m_host.OptIDPel->isChecked());
    if (!customerGiven)
        return;
    PrepaidTokenRecord::instance().purchaseFlag = QStringLiteral("P");
    forget(pinRQ);
    InputBoxRequest request;
    request.prompt = QStringLiteral("APAKAH ANDA YAKIN AKAN MELAKUKAN PEMBELIAN TOKEN, SEBESAR :") + kCrLf
        + QStringLiteral("Rp.   ") + formatNumber(GatewayExchange::instance().amountToPay, QStringLiteral("###,##0"))
        + QStringLiteral("     ?") + kCrLf + kCrLf
        + QStringLiteral("SILAHKAN MASUKKAN PIN TRANSAKSI ANDA UNTUK VALIDASI PEMBAYARAN!");
    request.title = applicationTitle();
    request.masked = true;
    request.owner = this;
    pinRQ = Dialogs::inputBox(request);
    bool adviceOffered = false;
    if (!pinRQ.isEmpty()) {
        BeliTokenPLN();
        adviceOffered = purchaseEndRow(lastPurchaseEnd).beliTokenOffered;
    } else {
        showInformation(QStringLiteral("SILAHKAN MASUKKAN PIN TRANSAKSI ANDA"));
        cmdBeliToken->setFocus();
    }
    forget(pinRQ);
    // After a pending answer "Beli Token" stays, so the prepared advice can be sent.
    if (!adviceOffered)
        clearDataPelanggan();
}

// The amount to pay of the chosen option; without a choice the operator is sent to the amount box
// and no amount of an earlier purchase is kept.
bool frmPINRequestPayment::amountChosen()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    const PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    const QString typed = cboAmount->currentText();
    gateway.amountToPay = 0;
    if (optPurchase01->isChecked()) {
        gateway.amountToPay = numericValue(record.purchaseOption1) + purchaseFee;
    } else if (optPurchase02->isChecked()) {
        gateway.amountToPay = numericValue(record.purchaseOption2) + purchaseFee;
    } else if (optTokenBaru->isChecked() && !typed.isEmpty() && typed != kChooseAmount) {
        gateway.amountToPay = numericValue(typed);
    } else {
        showInformation(QStringLiteral("Silahkan Pilih Nilai pembelian Token"));
        optTokenBaru->setEnabled(true);
        optTokenBaru->setChecked(true);
        optPurchase01->setChecked(false);
        optPurchase02->setChecked(false);
        optTokenBaru_Click();
        cboAmount->setFocus();
        return false;
    }
    return true;
}

void frmPINRequestPayment::BeliTokenPLN()
{
    lastPurchaseEnd = PurchaseEnd::NotLogged;
    if (pinRQ.isEmpty()) {
        showInformation(QStringLiteral("PIN tidak boleh kosong, silahkan masukkan PIN anda"));
        return;
    }
    if (!runStarts())
        return;
    PurchaseEnd end = PurchaseEnd::StatusError;
    try {
        purchase();
        end = lastPurchaseEnd;
    } catch (const std::exception& error) {
        end = purchaseFailed(error);
    }
    endPurchase(end);
}

void frmPINRequestPayment::purchase()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    const QString product = gateway.productCode;
    ensureSettingFile();
    if (m_host.enableToolbar)
        m_host.enableToolbar(false);
    cmdBeliToken->setEnabled(false);
    cmdBatal->setEnabled(false);
    exchange.terminalId = GatewayRequest::terminalId();
    BusyPointer::setBusy(true);
    // Nothing of an earlier answer is taken for this one's.
    exchange.paymentProductCode = product;
    exchange.paymentResponseCode = 99;
    exchange.paymentResultText.clear();
    exchange.referenceNo.clear();
    exchange.paymentPayee.clear();
    exchange.paymentTraceNo.clear();
    exchange.serialNo.clear();
    exchange.receiptText.clear();
    exchange.paymentLogRowId = 0;
    exchange.paymentDetailRowId = 0;
    gateway.paymentAdditionalData.clear();
    gateway.customerIdPrefix = gateway.payee.left(2);
    lastPurchaseEnd = PurchaseEnd::StatusError;
    if (!GatewayRequest::terminalKeyAccepted()) {
        lastPurchaseEnd = PurchaseEnd::NotLogged;
        return;
    }
    BillRequests::stampRequest(exchange);

    BillRequests::RequestValues values = BillRequests::currentRequestValues(gateway.payee, pinRQ, exchange.terminalId);
    if (paysBillTotal(product))
        gateway.amountToPay = numericValue(gateway.billTotal);
    values.amountText = paysBillTotal(product) ? gateway.billTotal : paymentAmountText(gateway.amountToPay);
    values.refAdditionalData = gateway.inquiryAdditionalData;
    if (isPrepaid(product))
        values.refAdditionalData += record.optionDigit + record.purchaseFlag;
    const BillRequests::MethodForm form = purchaseForm(product);
    GatewayCall call = BillRequests::newBillCall(form, values, exchange.proxyName, exchange.proxyBypass);
    forget(values.pin);

    // The number leaves with this purchase: it is stored before, so it is never sent again unawares.
    keepTraceNumberForRequest();
    QString whyNotLogged;
    if (!insertPaymentLog(exchange, products(), QStringLiteral("none"), m_host.staffId, &whyNotLogged)) {
        BillRequests::tellPaymentNotLogged(gateway.payee, whyNotLogged);
        lastPurchaseEnd = PurchaseEnd::NotLogged;
        return;
    }
    const GatewayAnswer answer = call.submitTransaction();
    if (!answer.hasStruct()) {
        showMessage(answer.statusFailureMessage());
        return;
    }
    readPurchaseAnswer(answer);
    record.purchaseFlag.clear();
    const BillRequests::AnswerEcho echo{exchange.paymentTraceNo, exchange.paymentPayee};
    if (!BillRequests::answerEchoes(echo, gateway.traceNo, gateway.payee)) {
        lastPurchaseEnd = PurchaseEnd::EchoRefused;
        GatewayRequest::showForeignAnswerNotice();
        return;
    }
    lastPurchaseEnd = purchaseOutcome();
}

void frmPINRequestPayment::readPurchaseAnswer(const GatewayAnswer& answer)
{
    const QString product = exchange.paymentProductCode;
    // A row without a text for the product sets the code only; its text stays empty.
    BillRequests::readBillAnswer(answer, purchaseForm(product),
        [product](int code) -> std::optional<ResponseCodeEntry> {
            const std::optional<PurchaseCodeRow> row = prepaidPurchaseCodeRow(code, product);
            return row ? std::optional<ResponseCodeEntry>(row->entry) : std::nullopt;
        },
        exchange);
    if (m_host.showDeposit)
        m_host.showDeposit();
}

PurchaseEnd frmPINRequestPayment::purchaseOutcome()
{
    const QString product = exchange.paymentProductCode;
    const int code = exchange.paymentResponseCode;
    switch (purchaseCodeClass(code)) {
    case ResponseClass::Undefined:
        exchange.paymentResultText = kUndefined;
        updatePaymentLogStatus(exchange, purchaseEndRow(PurchaseEnd::Undefined).rowStatus);
        showMessage(exchange.paymentResultText);
        return PurchaseEnd::Undefined;
    case ResponseClass::Success:
    case ResponseClass::Detail:
        break;
    default:
        // A row without a text for this product is told as undefined, never with an earlier text.
        if (exchange.paymentResultText.isEmpty())
            exchange.paymentResultText = kUndefined;
        updatePaymentLogStatus(exchange, purchaseEndRow(PurchaseEnd::ListedFailure).rowStatus);
        BusyPointer::setNormal();
        showInformation(exchange.paymentResultText);
        return PurchaseEnd::ListedFailure;
    }
    if (!isPrepaid(product))
        return PurchaseEnd::OtherAccepted;
    if (code == 161) {
        if (PrepaidTokenRecord::instance().pendingCount == 1) {
            showInformation(exchange.paymentResultText + QStringLiteral(". ") + kCrLf + QStringLiteral("Terima Kasih"));
            return PurchaseEnd::PendingStop;
        }
        prepareAdvice();
        return PurchaseEnd::AdvicePrepared;
    }
    QString whyNotRecorded;
    if (!updatePaymentLogResult(exchange, products(), QStringLiteral("Sukses"), &whyNotRecorded))
        BillRequests::tellPaymentNotRecorded(GatewayExchange::instance().payee, exchange.referenceNo, whyNotRecorded,
            QString());
    // The sale is done: its number is stored before anything else may fail.
    try {
        saveTraceNumber();
    } catch (const std::exception& error) {
        reportError(error);
    }
    BusyPointer::setNormal();
    if (m_host.printTokenReceipt)
        m_host.printTokenReceipt();
    return PurchaseEnd::PrepaidSuccess;
}

// A pending answer prepares the advice: the inquiry's record without its last character, a blank,
// the option digit and "A"; the next purchase of this transaction sends it.
void frmPINRequestPayment::prepareAdvice()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    record.purchaseFlag = QStringLiteral("A");
    if (!gateway.inquiryAdditionalData.isEmpty())
        gateway.inquiryAdditionalData =
            gateway.inquiryAdditionalData.chopped(1) + QLatin1Char(' ') + record.optionDigit + record.purchaseFlag;
    record.purchaseFlag.clear();
    record.optionDigit.clear();
    BusyPointer::setNormal();
    record.pendingCount = static_cast<qint16>(record.pendingCount + 1);
}

PurchaseEnd frmPINRequestPayment::purchaseFailed(const std::exception& error)
{
    const QString description = GatewayNetworkError::descriptionOf(error);
    const QString code = GatewayNetworkError::codeOf(description);
    exchange.transportErrorCode = code;
    const bool logged = exchange.paymentLogRowId != 0;
    if (description.isEmpty()) {
        if (logged)
            updatePaymentLogStatus(exchange, purchaseEndRow(PurchaseEnd::ErrorWithoutText).rowStatus);
        writeErrorLog(ErrorRecord::from(error));
        return PurchaseEnd::ErrorWithoutText;
    }
    const QString codeLine = GatewayNetworkError::codeLine(code);
    if (!codeLine.isEmpty())
        exchange.paymentResultText = codeLine;
    GatewayRequest::showNetworkNotice(code);
    if (code == GatewayNetworkError::answerLost)
        BillRequests::tellAnswerLost(GatewayExchange::instance().payee, codeLine);
    if (logged)
        updatePaymentLogStatus(exchange, BillRequests::paymentFailureStatus(code));
    reportError(error);
    return PurchaseEnd::NetworkError;
}

// Every way out gives back what the purchase took: the toolbar, the pointer, "Batal" and "Beli
// Token", the PIN; the trace number, the list and the PIN window as the way out's row says.
void frmPINRequestPayment::endPurchase(PurchaseEnd end)
{
    const PurchaseEndRow& row = purchaseEndRow(end);
    lastPurchaseEnd = end;
    if (!row.traceKept) {
        try {
            giveBackTraceNumber();
        } catch (const std::exception& error) {
            reportError(error);
        }
    }
    forget(pinRQ);
    cmdBeliToken->setEnabled(true);
    refreshList(row.refresh);
    if (m_host.enableToolbar)
        m_host.enableToolbar(true);
    frmKonfirmasiPrepaid::closeOpenWindow();
    runEnds();
}

void frmPINRequestPayment::refreshList(ListRefresh refresh)
{
    const std::function<void()>& list =
        refresh == ListRefresh::Filtered ? m_host.refreshTransactions : m_host.listTodayWithoutFilter;
    if (refresh == ListRefresh::None || !list)
        return;
    try {
        list();
    } catch (const std::exception& error) {
        reportError(error);
    }
}
