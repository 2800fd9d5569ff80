// frmPINRequestPayment: the token purchase ("Beli Token", BeliTokenPLN).

#include "mainpayment/frmPINRequestPayment.h"

#include "core/AppMessages.h"
#include "gateway/BillPaymentLog.h"
#include "gateway/BillRequests.h"
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayNetworkError.h"
#include "windows/GatewayNotices.h"
#include "gateway/GatewayRequest.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "mainpayment/PanelCallTimeouts.h"
#include "mainpayment/PrepaidPurchaseKept.h"
#include "core/PrepaidTokenRecord.h"
#include "core/Settings.h"
#include "core/SharedDatabase.h"
#include "core/TextNumbers.h"
#include "core/UnknownOutcomes.h"
#include "mainpayment/frmKonfirmasiPrepaid.h"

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

// How a purchase of unknown outcome is settled, as the operator is told.
const QString kSettledByAdvice =
    QStringLiteral("\"Beli Token\" berikutnya untuk meter ini mengirim advice lebih dulu untuk menyelesaikannya.");

void tellOutcomeUnknown(const QString& detail)
{
    showInformation(GatewayNetworkError::unknownOutcomeNotice(kSettledByAdvice, detail));
}

// A purchase that is not sent because its log row could not be written: a token purchase is told
// as a purchase of its meter, any other as a bill payment.
void tellNotLogged(const QString& product, const QString& payee, const QString& why)
{
    if (!isPrepaid(product)) {
        GatewayNotices::tellPaymentNotLogged(payee, why);
        return;
    }
    showInformation(QStringLiteral("Pembelian token meter ") + payee.trimmed()
        + QStringLiteral(" tidak dikirim: catatan transaksi tidak dapat ditulis (") + why + QStringLiteral(")."));
}

const QString kCodeNotRead = QStringLiteral("Kode jawaban server tidak terbaca.");
const QString kTraceSubkey = QStringLiteral("TraceNumber");
const QString kTraceValue = QStringLiteral("TraceNumber");

QString groupedAmount(double amount)
{
    return formatNumber(amount, QStringLiteral("###,##0"));
}

// A purchase of unknown outcome as the operator is told of it: its meter, number, time and amount,
// as its log row holds them.
QString pendingPurchaseText(const UnknownOutcomeRow& pending)
{
    return QStringLiteral("Pembelian token meter ") + pending.customerId.trimmed() + QStringLiteral(" (No. ")
        + pending.logId.trimmed() + QStringLiteral(", ") + pending.requestTime + QStringLiteral(", Rp.")
        + groupedAmount(numericValue(pending.amount)) + QStringLiteral(")");
}

// An inquiry's record as the advice sends it: without its last character, then a blank, the option
// digit and "A".
QString adviceOf(const QString& record, const QString& optionDigit)
{
    if (record.isEmpty())
        return record;
    return record.chopped(1) + QLatin1Char(' ') + optionDigit + QLatin1Char('A');
}

QString requestTimeKey()
{
    return formatDateTime(GatewayExchange::instance().transactionDateTime, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
}

// The detail row the pending purchase inserted beside its log row; 0 when there is none.
qint64 prepaidDetailRowOf(const UnknownOutcomeRow& pending)
{
    openKavraDb();
    ResultSet& rows = openRecordset(QStringLiteral("SELECT rowid FROM tblAddDataTrxPPLN "
                                                   "WHERE LogID = ? AND Tanggal_Transaksi = ? AND customer_ID = ? "
                                                   "ORDER BY rowid"),
        {pending.logId, pending.requestTime, pending.customerId});
    const qint64 rowId = rows.isEof() ? 0 : rows.text(QStringLiteral("rowid")).toLongLong();
    rows.close();
    return rowId;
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

std::optional<std::pair<double, QString>> frmPINRequestPayment::chosenAmount() const
{
    const PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    const QString typed = cboAmount->currentText();
    if (optPurchase01->isChecked())
        return std::pair{numericValue(record.purchaseOption1) + purchaseFee, QStringLiteral("1")};
    if (optPurchase02->isChecked())
        return std::pair{numericValue(record.purchaseOption2) + purchaseFee, QStringLiteral("1")};
    if (optTokenBaru->isChecked() && !typed.isEmpty() && typed != kChooseAmount)
        return std::pair{numericValue(typed), QStringLiteral("0")};
    return std::nullopt;
}

// The amount to pay of the chosen option; without a choice the operator is sent to the amount box
// and no amount of an earlier purchase is kept.
// The option digit is the chosen option's, whatever an earlier pending answer left in the record.
bool frmPINRequestPayment::amountChosen()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    gateway.amountToPay = 0;
    if (const auto chosen = chosenAmount()) {
        gateway.amountToPay = chosen->first;
        PrepaidTokenRecord::instance().optionDigit = chosen->second;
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
    if (!inquiredMeterTaken())
        return;
    if (!runStarts())
        return;
    std::optional<PendingPurchase> pending;
    if (!pendingPurchaseLooked(pending)) {
        endPurchase(PurchaseEnd::NotLogged);
        return;
    }
    PurchaseEnd end = PurchaseEnd::StatusError;
    try {
        if (pending)
            sendAdvice(*pending);
        else
            purchase();
        end = lastPurchaseEnd;
    } catch (const std::exception& error) {
        end = purchaseFailed(error);
    }
    endPurchase(end);
}

// A prepaid purchase goes out for the meter its inquiry's display showed, whichever way it was
// started (the "Beli Token" Click, the PIN window): that meter is its Payee, the customer its log
// row is written with, and so the key of the check for an earlier purchase of unknown outcome.
// After an inquiry that showed no meter (refused, lost, not yet answered) nothing leaves: a
// purchase pending for the meter is settled by its advice once an inquiry finds the meter again,
// and the operator is told which purchase that is.
bool frmPINRequestPayment::inquiredMeterTaken()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    if (!isPrepaid(gateway.productCode))
        return true;
    if (m_purchaseMeter.isEmpty()) {
        showInformation(QStringLiteral("Pembelian token tidak dikirim: belum ada Inquiry yang berhasil untuk meter ini. "
                                       "Silahkan lakukan Inquiry.")
            + pendingPurchaseOfAskedMeter());
        return false;
    }
    gateway.payee = m_purchaseMeter;
    return true;
}

// After an inquiry that found no meter: the purchase of unknown outcome for the meter it asked about
// (by its number, or by an IDPEL that a kept purchase's inquiry named), if there is one, and how it
// is settled, as a paragraph of the notice; "" when there is none.
QString frmPINRequestPayment::pendingPurchaseOfAskedMeter() const
{
    const QString asked = m_inquiredPayee.mid(1).trimmed();
    try {
        QStringList meters;
        if (m_inquiredPayee.startsWith(QLatin1Char('0')))
            meters << asked;
        else if (m_inquiredPayee.startsWith(QLatin1Char('1')))
            meters = keptMetersOfIdPel(asked);
        for (const QString& meter : meters) {
            const std::optional<UnknownOutcomeRow> pending = earliestUnknownOutcome(OutcomeRoad::PrepaidTokenPurchase, meter);
            if (!pending)
                continue;
            return kCrLf + kCrLf + pendingPurchaseText(*pending)
                + QStringLiteral(" belum diketahui hasilnya. Pembelian itu diselesaikan dengan advice: setelah Inquiry "
                                 "yang berhasil untuk meter ini, \"Beli Token\" mengirim advice lebih dulu; "
                                 "pembelian baru tidak dikirim.");
        }
        return QString();
    } catch (const std::exception& error) {
        writeErrorLog(ErrorRecord::from(error));
        return kCrLf + kCrLf + QStringLiteral("Catatan pembelian token sebelumnya untuk meter ini tidak dapat dibaca (")
            + GatewayNetworkError::descriptionOf(error) + QStringLiteral(").");
    }
}

// A prepaid purchase first looks for an earlier purchase for the same meter whose outcome nobody
// knows, and what was kept beside its log row. False when the log could not be read: nothing is
// sent then.
bool frmPINRequestPayment::pendingPurchaseLooked(std::optional<PendingPurchase>& pending)
{
    const GatewayExchange& gateway = GatewayExchange::instance();
    if (!isPrepaid(gateway.productCode))
        return true;
    try {
        if (std::optional<UnknownOutcomeRow> row = earliestUnknownOutcome(OutcomeRoad::PrepaidTokenPurchase, gateway.payee))
            pending = PendingPurchase{*row, keptPrepaidPurchase(*row)};
        return true;
    } catch (const std::exception& error) {
        writeErrorLog(ErrorRecord::from(error));
        showInformation(QStringLiteral("Pembelian token meter ") + gateway.payee.trimmed()
            + QStringLiteral(" tidak dikirim: catatan transaksi tidak dapat dibaca (")
            + GatewayNetworkError::descriptionOf(error) + QStringLiteral(")."));
        return false;
    }
}

// What a purchase and an advice take before their request: the toolbar, "Beli Token" and "Batal",
// the pointer; nothing of an earlier answer is taken for this one's. False when the terminal key
// is refused: nothing is sent.
bool frmPINRequestPayment::callStarts(const QString& product)
{
    GatewayExchange& gateway = GatewayExchange::instance();
    ensureSettingFile();
    if (m_host.enableToolbar)
        m_host.enableToolbar(false);
    cmdBeliToken->setEnabled(false);
    cmdBatal->setEnabled(false);
    exchange.terminalId = GatewayRequest::terminalId();
    BusyPointer::setBusy(true);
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
    if (!GatewayNotices::terminalKeyAccepted()) {
        lastPurchaseEnd = PurchaseEnd::NotLogged;
        return false;
    }
    BillRequests::stampRequest(exchange);
    return true;
}

GatewayCall frmPINRequestPayment::purchaseCall(const QString& product, const QString& refAdditionalData)
{
    GatewayExchange& gateway = GatewayExchange::instance();
    BillRequests::RequestValues values = BillRequests::currentRequestValues(gateway.payee, pinRQ, exchange.terminalId);
    values.productCode = product;
    if (paysBillTotal(product))
        gateway.amountToPay = numericValue(gateway.billTotal);
    values.amountText = paysBillTotal(product) ? gateway.billTotal : paymentAmountText(gateway.amountToPay);
    values.refAdditionalData = refAdditionalData;
    GatewayCall call = BillRequests::newBillCall(purchaseForm(product), values, exchange.proxyName, exchange.proxyBypass);
    forget(values.pin);
    return call;
}

void frmPINRequestPayment::purchase()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    const PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    const QString product = gateway.productCode;
    if (!callStarts(product))
        return;
    QString refAdditionalData = gateway.inquiryAdditionalData;
    if (isPrepaid(product))
        refAdditionalData += record.optionDigit + record.purchaseFlag;
    const GatewayCall call = purchaseCall(product, refAdditionalData);

    // The number leaves with this purchase: it is stored before, so it is never sent again unawares.
    keepTraceNumberForRequest();
    QString whyNotLogged;
    if (!insertPaymentLog(exchange, products(), QStringLiteral("none"), m_host.staffId, &whyNotLogged,
            isPrepaid(product) ? keptPurchase() : std::function<void()>())) {
        tellNotLogged(product, gateway.payee, whyNotLogged);
        lastPurchaseEnd = PurchaseEnd::NotLogged;
        return;
    }
    if (answerRead(call))
        lastPurchaseEnd = purchaseOutcome();
}

// The inquiry's record and the option digit a prepaid purchase carries, kept with its log row in
// the row's transaction for the advice that may have to settle it: when they cannot be written,
// neither is the row, nothing is sent and the operator is told why.
std::function<void()> frmPINRequestPayment::keptPurchase()
{
    const GatewayExchange& gateway = GatewayExchange::instance();
    return [logId = QString::number(gateway.traceNo), requestTime = requestTimeKey(), meter = gateway.payee,
               kept = KeptPrepaidPurchase{gateway.inquiryAdditionalData, PrepaidTokenRecord::instance().optionDigit}] {
        keepPrepaidPurchase(logId, requestTime, meter, kept);
    };
}

// The advice settles the pending purchase: it repeats that purchase's trace number, request time,
// meter and amount as its log row holds them, and its inquiry's record made an advice with its
// option digit as they were kept beside the row, whatever the panel shows now (a row written
// before they were kept: the record the panel holds and the option it shows). Its answer is written
// into the pending purchase's own rows (no row of its own, so the log never holds the purchase
// twice), and the receipt prints the pending purchase's amount. The trace number store is not
// moved back to the pending number.
void frmPINRequestPayment::sendAdvice(const PendingPurchase& pending)
{
    GatewayExchange& gateway = GatewayExchange::instance();
    const PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    const UnknownOutcomeRow& row = pending.row;
    // The amount chosen in the panel, whichever way the purchase was asked for (the PIN window
    // reaches here without "Beli Token" having taken the choice into the amount to pay).
    const auto chosen = chosenAmount();
    const double newChoice = chosen ? chosen->first : 0;
    showInformation(pendingPurchaseText(row)
        + QStringLiteral(" belum diketahui hasilnya. Advice dikirim lebih dulu untuk menyelesaikannya; "
                         "pembelian baru tidak dikirim."));
    gateway.payee = row.customerId;
    gateway.amountToPay = numericValue(row.amount);
    if (!callStarts(row.productId))
        return;
    m_adviceTraceStore = readClientValue(kTraceSubkey, kTraceValue);
    m_advising = true;
    gateway.traceNo = static_cast<qint16>(row.logId.trimmed().toInt());
    gateway.transactionDateTime = QDateTime::fromString(row.requestTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    exchange.paymentLogRowId = row.rowId;
    exchange.paymentDetailRowId = prepaidDetailRowOf(row);
    const QString optionDigit = pending.kept ? pending.kept->optionDigit : record.optionDigit;
    const QString advice = pending.kept ? adviceOf(pending.kept->inquiryRecord, optionDigit) : adviceRecord();
    const GatewayCall call = purchaseCall(row.productId, advice + optionDigit + record.purchaseFlag);
    if (answerRead(call)) {
        lastPurchaseEnd = purchaseOutcome();
        tellAdviceSettled(row, newChoice);
    }
}

// The inquiry's record the panel holds as the advice sends it (a pending answer of this inquiry
// has made it so already).
QString frmPINRequestPayment::adviceRecord() const
{
    const QString& record = GatewayExchange::instance().inquiryAdditionalData;
    if (m_advicePrepared)
        return record;
    return adviceOf(record, PrepaidTokenRecord::instance().optionDigit);
}

// After an advice that settled the pending purchase: which purchase it settled, of which amount and
// how, and that the amount chosen now was not sold.
void frmPINRequestPayment::tellAdviceSettled(const UnknownOutcomeRow& pending, double newChoice)
{
    QString outcome;
    if (lastPurchaseEnd == PurchaseEnd::PrepaidSuccess)
        outcome = QStringLiteral("Sukses");
    else if (lastPurchaseEnd == PurchaseEnd::ListedFailure || lastPurchaseEnd == PurchaseEnd::Undefined)
        outcome = purchaseEndRow(lastPurchaseEnd).rowStatus;
    if (outcome.isEmpty())
        return;
    QString newSale = QStringLiteral("Pembelian baru");
    if (newChoice > 0)
        newSale += QStringLiteral(" sebesar Rp.") + groupedAmount(newChoice);
    showInformation(QStringLiteral("Advice telah menyelesaikan pembelian token No. ") + pending.logId.trimmed()
        + QStringLiteral(" meter ") + pending.customerId.trimmed() + QStringLiteral(" sebesar Rp.")
        + groupedAmount(numericValue(pending.amount)) + QStringLiteral(": ") + outcome + QStringLiteral(".") + kCrLf
        + newSale + QStringLiteral(" tidak dijual. Silahkan lakukan Inquiry lagi untuk membelinya."));
}

// Sends the call and reads its answer. False when no readable answer of this purchase's own came
// back (no struct, a struct without ResponseCode or with a code that is no number, another
// transaction's echo): its outcome is unknown, its row keeps "none" and its number stays taken, and
// the operator has been told. The code preset before the call is no answer.
bool frmPINRequestPayment::answerRead(const GatewayCall& call)
{
    const GatewayExchange& gateway = GatewayExchange::instance();
    const GatewayAnswer answer = call.submitTransaction();
    if (!answer.hasStruct()) {
        tellOutcomeUnknown(answer.statusFailureMessage());
        return false;
    }
    if (!BillRequests::answerCode(answer)) {
        tellOutcomeUnknown(kCodeNotRead);
        return false;
    }
    try {
        readPurchaseAnswer(answer);
    } catch (const std::exception& error) {
        writeErrorLog(ErrorRecord::from(error));
        tellOutcomeUnknown(kCodeNotRead);
        return false;
    }
    PrepaidTokenRecord::instance().purchaseFlag.clear();
    const BillRequests::AnswerEcho echo{exchange.paymentTraceNo, exchange.paymentPayee};
    if (!BillRequests::answerEchoes(echo, gateway.traceNo, gateway.payee)) {
        lastPurchaseEnd = PurchaseEnd::EchoRefused;
        tellOutcomeUnknown(QStringLiteral("Jawaban server bukan jawaban transaksi ini."));
        return false;
    }
    return true;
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
        // The gateway is still at it: the row keeps "none" and the number stays taken; the advice
        // of the next "Beli Token" for this meter settles it.
        const bool advicePending = PrepaidTokenRecord::instance().pendingCount == 1;
        if (!advicePending)
            prepareAdvice();
        BusyPointer::setNormal();
        tellOutcomeUnknown(exchange.paymentResultText);
        return advicePending ? PurchaseEnd::PendingStop : PurchaseEnd::AdvicePrepared;
    }
    QString whyNotRecorded;
    if (!updatePaymentLogResult(exchange, products(), QStringLiteral("Sukses"), &whyNotRecorded))
        GatewayNotices::tellPaymentNotRecorded(GatewayExchange::instance().payee, exchange.referenceNo, whyNotRecorded,
            QString());
    // The sale is done: its number is stored before anything else may fail (an advice's number was
    // stored when its purchase left).
    if (!m_advising) {
        try {
            saveTraceNumber();
        } catch (const std::exception& error) {
            reportError(error);
        }
    }
    BusyPointer::setNormal();
    if (m_host.printTokenReceipt)
        m_host.printTokenReceipt();
    return PurchaseEnd::PrepaidSuccess;
}

// A pending answer prepares the advice: the inquiry's record without its last character, a blank,
// the option digit and "A"; the next "Beli Token" for this meter sends it. The option digit stays
// the chosen option's, which the panel still shows.
void frmPINRequestPayment::prepareAdvice()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    gateway.inquiryAdditionalData = adviceRecord();
    m_advicePrepared = true;
    record.purchaseFlag.clear();
    record.pendingCount = static_cast<qint16>(record.pendingCount + 1);
}

PurchaseEnd frmPINRequestPayment::purchaseFailed(const std::exception& error)
{
    const QString description = GatewayNetworkError::descriptionOf(error);
    const QString code = GatewayNetworkError::codeOf(description);
    exchange.transportErrorCode = code;
    // A failed advice leaves the pending purchase as unknown as it was: its row keeps its status.
    const bool logged = exchange.paymentLogRowId != 0 && !m_advising;
    if (description.isEmpty()) {
        if (logged)
            updatePaymentLogStatus(exchange, purchaseEndRow(PurchaseEnd::ErrorWithoutText).rowStatus);
        writeErrorLog(ErrorRecord::from(error));
        return PurchaseEnd::ErrorWithoutText;
    }
    const QString codeLine = GatewayNetworkError::codeLine(code);
    if (!codeLine.isEmpty())
        exchange.paymentResultText = codeLine;
    if (m_advising || GatewayNetworkError::outcomeUnknown(code))
        tellOutcomeUnknown(codeLine.isEmpty() ? description : codeLine);
    else
        GatewayNotices::showNetworkNotice(code);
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
    try {
        if (m_advising)
            restoreTraceStoreAfterAdvice();
        else if (!row.traceKept)
            giveBackTraceNumber();
    } catch (const std::exception& error) {
        reportError(error);
    }
    m_advising = false;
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

// The advice carried the pending purchase's number, which was stored when that purchase left; the
// receipt stores the number it prints, so the store gets back what it held before the advice and
// no later request takes a number already sent.
void frmPINRequestPayment::restoreTraceStoreAfterAdvice()
{
    if (readClientValue(kTraceSubkey, kTraceValue) != m_adviceTraceStore)
        writeClientValue(kTraceSubkey, kTraceValue, m_adviceTraceStore);
}
