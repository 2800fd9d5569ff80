// frmPINRequestPayment: the inquiry ("Inquiry") and the displays of its answer.

#include "mainpayment/frmPINRequestPayment.h"

#include "core/AppMessages.h"
#include "mainpayment/BillPanel.h"
#include "gateway/BillRequests.h"
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "platform/Clock.h"
#include "controls/ControlUnits.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "gateway/GatewayNetworkError.h"
#include "windows/GatewayNotices.h"
#include "gateway/GatewayRequest.h"
#include "gateway/InstalmentBill.h"
#include "core/KavraError.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "mainpayment/PanelCallTimeouts.h"
#include "gateway/PlnInquiryAnswer.h"
#include "gateway/PlnPostpaidBill.h"
#include "core/PrepaidTokenRecord.h"
#include "core/Settings.h"
#include "core/SharedDatabase.h"
#include "gateway/TelInstalmentInquiry.h"
#include "gateway/TelkomBill.h"
#include "core/TextNumbers.h"
#include "crypto/SecretWipe.h"
#include "crypto/StoredPin.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNoCustomer = QStringLiteral("Silahkan masukkan No Meter atau ID Pelanggan, Terima kasih");
const QString kNoPin = QStringLiteral("PIN tidak boleh kosong, silahkan masukkan PIN anda");
const QString kDashes39(39, QLatin1Char('-'));
// Wider than the 9060 twips of Form_Load; used once an answer offers fixed amounts.
constexpr int offeredWidthTwips = 9210;
// Added to an offered amount for its label: an option of 18400 is shown as 20000.
constexpr double purchaseFee = 1600;

// Both codes take the same way through the customer check, the confirmation text and the display.
bool isPrepaid(const QString& product)
{
    return product == QLatin1String("PPLN") || product == QLatin1String("DEV2");
}

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

QString amountText(double amount)
{
    return formatNumber(amount, QStringLiteral("##,##0"));
}

// The moment at which the message is built, not a time taken from the answer.
QString nowText()
{
    return formatDateTime(Clock::currentDateTime(), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
}

// Prints no decimals and no exponent, and rounds a fraction instead of cutting it: 1500000 stays
// "1500000" and 2.7 becomes "3".
QString wholeText(double value)
{
    return QString::number(value, 'f', 0);
}

// The results of a split stay in this one shared object, so a display must read them before the
// next split.
GatewayMessageLines& lines()
{
    return GatewayMessageLines::instance();
}

// This helper and the two below build the error and leave the throw to the caller. During an
// inquiry it ends in sendInquiry's catch, which hands it to inquiryFailed.
KavraError invalidCall()
{
    return KavraError(KavraError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"),
        QStringLiteral("frmPINRequestPayment"));
}

KavraError subscriptOutOfRange()
{
    return KavraError(KavraError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"),
        QStringLiteral("frmPINRequestPayment"));
}

KavraError divisionByZero()
{
    return KavraError(KavraError::DivisionByZero, QStringLiteral("Division by zero"), QStringLiteral("frmPINRequestPayment"));
}

// Describes the gateway method as data: its name, the members sent, its timeout entry and the
// field that takes each named answer value. sendInquiry uses the same form to build the call and
// to read the answer, so a change here affects both. Amount is listed twice because it fills two
// fields.
BillRequests::MethodForm inquiryForm()
{
    using M = BillRequests::RequestMember;
    using F = BillRequests::AnswerField;
    return {QStringLiteral("presentmentInquiry"),
        {M::ProcessingCode, M::Version, M::TraceNo, M::TransactionDateTime, M::ProductCode, M::Payee, M::Pin,
            M::MerchantType, M::TerminalId, M::MerchantId, M::MacAddress},
        PanelCallTimeouts::table().prepaidInquiry,
        {{QStringLiteral("ResponseCode"), F::InquiryCode}, {QStringLiteral("ReferenceNo"), F::ReferenceNo},
            {QStringLiteral("Payee"), F::ResponsePayee}, {QStringLiteral("Amount"), F::Amount},
            {QStringLiteral("Amount"), F::AmountCopy}, {QStringLiteral("BillAmount"), F::BillAmount},
            {QStringLiteral("AdditionalData"), F::AdditionalData}, {QStringLiteral("ResponseData"), F::ResponseData},
            {QStringLiteral("Collection"), F::Collection}, {QStringLiteral("BankName"), F::BankName}}};
}

// The postpaid display's blanks before the admin amount, by the bill total's digits and whether the
// admin amount has five digits; none for other totals (the earlier display's stay).
const QList<PlnInquiryAnswer::PaddingRow>& postpaidPaddingRows()
{
    static const QList<PlnInquiryAnswer::PaddingRow> rows = {
        {4, 0, 2}, {5, 0, 5}, {6, 5, 7}, {7, 6, 10}, {8, 8, 12}, {9, 9, 14}, {10, 10, 17}};
    return rows;
}

} // namespace

// ---- the inquiry --------------------------------------------------------------------------------

void frmPINRequestPayment::cmdOK_Click()
{
    // The checks run in the order customer, stored PIN, confirmation, and a step that fails ends
    // the click with nothing sent. runStarts asks about open runs once more, since the operator's
    // answer to the question comes in between.
    if (m_running || (m_host.otherRunOpen && m_host.otherRunOpen()))
        return;
    // The payee is this inquiry's, never one an earlier step left.
    GatewayExchange::instance().payee.clear();
    if (!takeCustomer())
        return;
    // A PIN that is missing and one that is empty both leave this empty and lead to the same
    // notice; an exception from the read is reported as an error instead.
    HeldPin pin;
    try {
        if (std::optional<HeldPin> stored = readStoredPin())
            pin = std::move(*stored);
    } catch (const std::exception& error) {
        reportError(error);
        return;
    }
    if (pin.isEmpty()) {
        showInformation(kNoPin);
        return;
    }
    if (!confirmInquiry())
        return;
    sendInquiry(pin);
}

// The customer of a prepaid inquiry: "0" and the meter number, or "1" and an IDPEL of 12 or 13
// characters as typed. Nothing is sent without one.
bool frmPINRequestPayment::takeCustomer()
{
    // The result goes into the shared payee, which the confirmation, the request and the check of
    // the answer's echo read afterwards.
    GatewayExchange& gateway = GatewayExchange::instance();
    // The host's controls may be null: a missing option counts as unchecked and a missing box as
    // empty, so the checks below refuse them like missing input.
    const bool byMeter = m_host.OptNoMeter && m_host.OptNoMeter->isChecked();
    const bool byIdPel = m_host.OptIDPel && m_host.OptIDPel->isChecked();
    const QString meter = m_host.txtCustomerID ? m_host.txtCustomerID->text() : QString();
    const QString idPel = m_host.txtCustomerID2 ? m_host.txtCustomerID2->text() : QString();
    if (isPrepaid(gateway.productCode)) {
        if (meter.isEmpty() && idPel.isEmpty()) {
            showInformation(kNoCustomer);
            if (byMeter && m_host.txtCustomerID)
                m_host.txtCustomerID->setFocus();
            else if (byIdPel && m_host.txtCustomerID2)
                m_host.txtCustomerID2->setFocus();
            return false;
        }
        // The checked option decides, not the box that is filled. With the meter option checked
        // and only an IDPEL typed, the payee becomes "0" alone and the last check refuses it.
        if (byMeter) {
            gateway.payee = QLatin1Char('0') + meter.trimmed();
        } else if (byIdPel) {
            if (idPel.size() < 12) {
                showMessage(QStringLiteral("panjang IDPel :") + idPel + QStringLiteral(", kurang dari 12"));
                return false;
            }
            if (idPel.size() > 13) {
                showMessage(QStringLiteral("panjang IDPel :") + idPel + QStringLiteral(", lebih dari 13"));
                return false;
            }
            gateway.payee = QLatin1Char('1') + idPel.trimmed();
        }
    }
    // One character is just the leading type digit without a number. The payee is emptied again so
    // that such a remnant does not stay in the shared exchange.
    if (gateway.payee.trimmed().size() <= 1) {
        gateway.payee.clear();
        showInformation(kNoCustomer);
        return false;
    }
    return true;
}

// For prepaid products mid(1) leaves out the type digit, so a payee of 012345678901 is shown as
// 12345678901, the number the operator entered. The result is also kept in confirmAnswer, 1 for OK
// and 2 otherwise.
bool frmPINRequestPayment::confirmInquiry()
{
    const GatewayExchange& gateway = GatewayExchange::instance();
    QString text = QStringLiteral("Payment-") + (m_host.productTypeText ? m_host.productTypeText() : QString());
    if (!isPrepaid(gateway.productCode))
        text += QStringLiteral(" Customer ID : ") + gateway.payee;
    else if (m_host.OptIDPel && m_host.OptIDPel->isChecked())
        text += QStringLiteral(" ID Pelanggan : ") + gateway.payee.mid(1);
    else
        text += QStringLiteral(" No Meter : ") + gateway.payee.mid(1);
    const DialogAnswer answer = showMessage(text, DialogIcon::Information, DialogButtons::OkCancel);
    confirmAnswer = answer == DialogAnswer::Ok ? 1 : 2;
    // Cancel gives up the panel and not just the question. The run has not started yet, so
    // unloadPanel closes at once instead of waiting.
    if (answer == DialogAnswer::Cancel)
        unloadPanel();
    return answer == DialogAnswer::Ok;
}

// Claims the run, resets what an earlier inquiry left, sends the request, checks that the answer
// belongs to it, and then reads and shows it. The answer's values travel through exchange and the
// shared GatewayExchange, from which inquiryOutcome and the displays take them.
void frmPINRequestPayment::sendInquiry(const HeldPin& pin)
{
    if (!runStarts())
        return;
    GatewayExchange& gateway = GatewayExchange::instance();
    const QString product = gateway.productCode;
    cmdOK->setEnabled(false);
    Label7->setText(QStringLiteral("proses Inquiry, harap tunggu..."));
    // The entries can be emptied already because takeCustomer has copied the number into the
    // shared payee, and the request is built from that.
    for (QLineEdit* box : {m_host.txtCustomerID.data(), m_host.txtCustomerID2.data()}) {
        if (box)
            box->clear();
    }
    // Nothing of an earlier answer survives into this one; a new inquiry starts a new purchase.
    exchange.responseCode = 99;
    exchange.responseMessage.clear();
    exchange.referenceNo.clear();
    exchange.responsePayee.clear();
    exchange.collectionFee = 0;
    exchange.bankName.clear();
    gateway.responseAmount.clear();
    gateway.inquiryAmountCopy.clear();
    gateway.responseBillAmount.clear();
    gateway.inquiryAdditionalData.clear();
    gateway.responseData.clear();
    PrepaidTokenRecord::instance().pendingCount = 0;
    // Reset together with pendingCount, so nothing made ready for an earlier inquiry's advice
    // counts for this one.
    m_advicePrepared = false;
    // Nothing is bought on an earlier inquiry's values: only this inquiry's prepaid display offers
    // "Beli Token" again.
    m_purchaseMeter.clear();
    // Kept apart because clearPrepaidInquiry empties gateway.payee and the display then puts the
    // meter number there, without the type digit.
    m_inquiredPayee = gateway.payee;
    cmdBeliToken->setEnabled(false);
    cmdBeliToken->hide();
    try {
        // Without an accepted terminal key nothing is sent; control falls through to runEnds,
        // which frees the panel.
        if (GatewayNotices::terminalKeyAccepted()) {
            exchange.terminalId = GatewayRequest::terminalId();
            // Lives to the end of this block, so it still stands when the answer's echo is
            // compared with gateway.traceNo.
            const BillRequests::BorrowedTraceNumber traceNumber;
            BillRequests::stampRequest(exchange);
            BusyPointer::setBusy(true);
            const BillRequests::MethodForm form = inquiryForm();
            // The request's values share this one text of the PIN; it is wiped when the values are
            // gone, whether the answer came or the send threw.
            QString pinText = pin.text();
            // The order of the declarations matters: locals are destroyed in reverse, so values
            // goes first, then this guard, then pinText. Declared after values, the guard would
            // run while the text is still shared, and the wipe could reach a detached copy only.
            const SecretWipeGuard wipePin(pinText);
            const BillRequests::RequestValues values =
                BillRequests::currentRequestValues(gateway.payee, pinText, exchange.terminalId);
            const GatewayAnswer answer =
                BillRequests::newBillCall(form, values, exchange.proxyName, exchange.proxyBypass).submit();
            // An answer without a result structure has set no code, so inquiryOutcome finds the 99
            // stored before the call. The echo is compared before anything is read, which keeps
            // values of another transaction out of exchange.
            if (!answer.hasStruct()) {
                showMessage(answer.statusFailureMessage());
                inquiryOutcome();
            } else if (!BillRequests::answerEchoes(BillRequests::answerEcho(answer), gateway.traceNo, gateway.payee)) {
                // Another transaction's answer: nothing of it is shown.
                GatewayNotices::showForeignAnswerNotice();
            } else {
                BillRequests::readBillAnswer(answer, form,
                    [product](int code) { return prepaidInquiryCodeRow(code, product); }, exchange);
                inquiryOutcome();
            }
        }
    } catch (const std::exception& error) {
        inquiryFailed(error);
    }
    // The try block has no return and its catch continues here, so the run ends after a failure
    // just as after an answer. This is also where a close asked for by a display takes place.
    runEnds();
}

// Chooses by the code: 0 opens the product's display, a known failure code shows its message, and
// another code gets the text for undefined ones. 99 is also the value from before the call, so it
// covers an answer that brought no code.
void frmPINRequestPayment::inquiryOutcome()
{
    const QString product = GatewayExchange::instance().productCode;
    const int code = exchange.responseCode;
    // A code without a row is told with the 99 row's text, never an earlier answer's.
    if (code == 99)
        exchange.responseMessage = prepaidInquiryCodeRow(99, product)->text;
    if (code == 0) {
        // Opened before the display and inside sendInquiry's try, so an exception here or in the
        // display ends in inquiryFailed.
        openPaymentDb();
        showDisplay();
        return;
    }
    BusyPointer::setNormal();
    if (isPrepaidInquiryFailureCode(code))
        showInformation(exchange.responseMessage);
    else
        showMessage(QStringLiteral("Kode error tidak terdefinisi"), DialogIcon::None, DialogButtons::OkCancel);
}

// The prepaid display leaves the panel open and can offer the buy button; the others show a
// summary and then ask for the panel to close. A product that matches no branch shows nothing.
void frmPINRequestPayment::showDisplay()
{
    const QString product = GatewayExchange::instance().productCode;
    if (product == QLatin1String("PLN"))
        showPostpaidInquiry();
    else if (isPrepaid(product))
        showPrepaidInquiry();
    else if (product == QLatin1String("WOM"))
        showInstalmentInquiry();
    else if (product == QLatin1String("TEL"))
        showTelInquiry();
}

// Also receives errors thrown by the displays, not just those of the send. The description is
// turned into a transport code, which is stored in exchange and picks the network notice. An empty
// description skips that notice, but the error is still reported.
void frmPINRequestPayment::inquiryFailed(const std::exception& error)
{
    const QString description = GatewayNetworkError::descriptionOf(error);
    exchange.transportErrorCode = GatewayNetworkError::codeOf(description);
    // The busy pointer is taken back before the notices, which wait for the operator.
    BusyPointer::setNormal();
    if (!description.isEmpty())
        GatewayNotices::showNetworkNotice(exchange.transportErrorCode);
    reportError(error, ErrorNotice::DescriptionFirst);
}

// ---- the splitter -------------------------------------------------------------------------------

void frmPINRequestPayment::splitInquiryAnswer(bool appendSeparator, const QString& graveCharacters)
{
    // Works on a copy and empties the shared text only after the length check, so an answer that
    // is too short is still there when the error is thrown. The pieces go to the shared message
    // lines, where feeOfValue and the displays read them.
    GatewayExchange& gateway = GatewayExchange::instance();
    QString text = gateway.responseData;
    // With the separator appended, the character lost at the end is this one: "12AB|CD" is split
    // as "AB|CD". Without it, the answer's own last character is dropped.
    if (appendSeparator)
        text += QLatin1Char('|');
    // The cut leaves out the first two characters and the last one.
    if (text.size() < 3)
        throw invalidCall();
    gateway.responseData.clear();
    LineSplit settings{2, 0, u'|', false, true, 6};
    settings.graveCharacters = graveCharacters;
    settings.dropLastCharacter = true;
    lines().split(text, settings);
}

// Reads the values of the last split, so splitInquiryAnswer must have run first. An index past the
// end gives an empty text and no failure at the lookup.
double frmPINRequestPayment::feeOfValue(int valueIndex, int width)
{
    return PlnInquiryAnswer::feeTotalOf(lines().lineValues.value(valueIndex), width);
}

// ---- the prepaid display ------------------------------------------------------------------------

void frmPINRequestPayment::clearPrepaidInquiry()
{
    // Runs before the new answer is cut, so a cut that fails leaves blanks and zeros and not the
    // last customer's data. The number fields get "0" and not an empty text. The payee is emptied
    // too; showPrepaidInquiry sets it again from the answer.
    PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    for (QString* field : {&record.meterNumber, &record.idPel, &record.customerName, &record.tariff, &record.powerVa,
             &record.codeAt70, &record.servicePhone, &record.codeAt90})
        field->clear();
    for (QString* number : {&record.flagAt29, &record.codeAt68, &record.purchaseOptionFlag, &record.purchaseOption1,
             &record.purchaseOption2})
        *number = QStringLiteral("0");
    GatewayExchange& gateway = GatewayExchange::instance();
    gateway.payee.clear();
    inquirySwitchingRef.clear();
    gateway.inquiryReference.clear();
    gateway.adminFee = 0;
    gateway.billTotal = QStringLiteral("0");
    gateway.amountToPay = 0;
    // An offered amount chosen for an earlier meter is no choice for this one.
    optPurchase01->setChecked(false);
    optPurchase02->setChecked(false);
}

// Cuts the additional data by position, counted from 1: the token record takes 1 to 117, the
// switching reference 118 to 149 and the inquiry reference 150 to 181. The fee comes from the
// split response data. What may be bought then depends on the record's option flag.
void frmPINRequestPayment::showPrepaidInquiry()
{
    clearPrepaidInquiry();
    GatewayExchange& gateway = GatewayExchange::instance();
    PrepaidTokenRecord& record = PrepaidTokenRecord::instance();
    const QString& data = gateway.inquiryAdditionalData;
    // The cut returns its error instead of throwing it. Thrown here, it leaves m_purchaseMeter
    // empty and the buy button hidden, as sendInquiry set them, so no purchase is offered on a
    // record that could not be read.
    if (const std::optional<KavraError> failure = cutPrepaidTokenRecord(record, data.left(117)))
        throw *failure;
    inquirySwitchingRef = midText(data, 118, 32);
    gateway.inquiryReference = midText(data, 150, 32);
    splitInquiryAnswer(true, QStringLiteral("'\""));
    gateway.adminFee = roundToInt32(feeOfValue(3, 6));
    gateway.amountToPay = 0;
    // From here on the payee is the meter number from the answer. An inquiry by IDPEL is thereby
    // turned into one for its meter.
    gateway.payee = record.meterNumber;
    // Set after the cut and the split have gone through, so an answer that fails in either leaves
    // no meter to buy for.
    m_purchaseMeter = gateway.payee;

    lblNomorMeter->setText(record.meterNumber);
    lblIDPEL->setText(record.idPel);
    lblNama->setText(record.customerName);
    // Going through a number drops the leading zeros of the power: tariff R1 with 000001300 is
    // shown as "R1/1300 VA".
    lblTarifDaya->setText(record.tariff.trimmed() + QLatin1Char('/') + wholeText(numericValue(record.powerVa))
                          + QStringLiteral(" VA"));

    // 0 means no fixed amounts: the option for a free amount is opened and the buy button shown at
    // once. 1 or 2 shows that many fixed amounts, and the buy button waits for optPurchase_Click.
    // Another number widens the panel without showing an amount.
    const int offered = static_cast<int>(numericValue(record.purchaseOptionFlag));
    BusyPointer::setNormal();
    if (offered == 0) {
        for (QWidget* widget : {static_cast<QWidget*>(optPurchase01), static_cast<QWidget*>(optPurchase02),
                 static_cast<QWidget*>(lblPurchase01), static_cast<QWidget*>(lblPurchase02)})
            widget->hide();
        optTokenBaru->setEnabled(true);
        cmdOK->setEnabled(true);
        cmdBeliToken->show();
        cmdBeliToken->setEnabled(true);
        return;
    }
    resize(twipsToPixels(offeredWidthTwips), height());
    Frame2->show();
    if (offered == 1 || offered == 2) {
        lblPurchase01->setText(wholeText(numericValue(record.purchaseOption1) + purchaseFee));
        optPurchase01->show();
        lblPurchase01->show();
        const bool second = offered == 2;
        if (second)
            lblPurchase02->setText(wholeText(numericValue(record.purchaseOption2) + purchaseFee));
        // Set in both directions, because an earlier answer with two amounts may have left the
        // second one in view.
        optPurchase02->setVisible(second);
        lblPurchase02->setVisible(second);
    }
}

// ---- the postpaid display -----------------------------------------------------------------------

void frmPINRequestPayment::showPostpaidInquiry()
{
    // Takes the months and the total from the additional data and the fee from the response data,
    // shows them in one message and then asks for the panel to close. The amounts stay in the
    // shared exchange. Empty additional data ends the display early, with no message and no close.
    clearPostpaidBillData();
    GatewayExchange& gateway = GatewayExchange::instance();
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const QString& data = gateway.inquiryAdditionalData;
    // Going through a number drops a leading zero: "05" becomes "5".
    gateway.customerIdPrefix = wholeText(numericValue(gateway.payee.left(2)));
    gateway.inquiryReference = midText(data, 21, 32).trimmed();
    PlnInquiryAnswer::Cut cut;
    // The display goes on past a month it cannot cut (a period that is no number, a fifth month).
    try {
        cut = PlnInquiryAnswer::cutAdditionalData(data);
    } catch (const KavraError&) {
        // Takes the total straight from its 12 characters at position 157, so the message can
        // still show it when the months could not be cut.
        cut.billTotal = numericValue(midText(data, 157, 12));
    }
    postpaidBillTotal = cut.billTotal;
    // The count comes from the answer, so it is limited to the months the arrays are meant for.
    // Months are stored from index 1.
    for (int month = 1; month <= std::min(static_cast<int>(bill.billCount), PlnPostpaidBill::maxMonths); ++month) {
        const qint32 period = bill.billPeriod[static_cast<size_t>(month)];
        // Turns a period into month and two-digit year: 202403 adds "0324,". A period of 0 gives
        // an empty text and adds the comma alone.
        const QString digits = period ? QString::number(period) : QString();
        postpaidPeriodList += midText(digits, 5, 2) + midText(digits, 3, 2) + QLatin1Char(',');
    }
    if (data.isEmpty())
        return;
    splitInquiryAnswer(true, QStringLiteral("'"));
    double fee = feeOfValue(4, 6);
    // A count of zero skips the division; the fee total below is then 0 as well, because it is
    // multiplied by the same count.
    if (bill.billCount != 0)
        fee = PlnInquiryAnswer::feePerBill(fee, bill.billCount);
    gateway.adminFee = roundToInt32(fee);
    // Built from the rounded fee per bill, so the total shown matches the adminFee kept in the
    // exchange.
    const double feeTotal = bill.billCount * gateway.adminFee;
    gateway.billTotal = wholeText(postpaidBillTotal);
    gateway.amountToPay = postpaidBillTotal + feeTotal;
    if (const std::optional<QString> padding =
            PlnInquiryAnswer::adminPadding(postpaidBillTotal, feeTotal, postpaidPaddingRows()))
        bill.adminPadding = *padding;

    const QString dashes = QString(46, QLatin1Char('-')) + blanks(7);
    const QStringList text = {
        QStringLiteral("Date") + blanks(10) + nowText(),
        QStringLiteral("Trace No") + blanks(4) + QString::number(gateway.traceNo),
        QStringLiteral("IDPEL  ") + blanks(7) + exchange.responsePayee,
        dashes,
        lines().messageLines[0],
        QStringLiteral("Nama") + blanks(8) + QStringLiteral(": ") + lines().cleanValue(0).trimmed(),
        QStringLiteral("BL/TH  ") + blanks(6) + QStringLiteral(": ") + postpaidPeriodList,
        QStringLiteral("TAGIHAN") + blanks(8) + QStringLiteral("Rp.") + blanks(10) + amountText(postpaidBillTotal),
        dashes,
        QStringLiteral("ADMIN BANK") + blanks(3) + QStringLiteral("Rp.") + blanks(7) + bill.adminPadding + amountText(feeTotal),
        QStringLiteral("TOTAL") + blanks(13) + QStringLiteral("Rp.") + blanks(9) + amountText(gateway.amountToPay),
    };
    showMessage(text.join(kCrLf), DialogIcon::Information, DialogButtons::YesNo);
    // Emptied once the message has been shown, so these blanks do not carry over to the next
    // display.
    bill.adminPadding.clear();
    // Within an inquiry the run is still open here, so this only marks the close; runEnds carries
    // it out when sendInquiry finishes.
    unloadPanel();
}

// ---- the telephone, instalment and TELKOM displays ----------------------------------------------

// ResponseData without its last character in pieces of 50 characters, the pieces covering the
// whole text, into message lines 1 on and the message text.
void frmPINRequestPayment::cutTelMessage()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    // Taking off the last character needs at least one, so an empty answer is an error. An answer
    // of one character passes and gives no pieces.
    if (gateway.responseData.isEmpty())
        throw invalidCall();
    const QString text = gateway.responseData.left(gateway.responseData.size() - 1);
    gateway.responseData.clear();
    telMessageText.clear();
    // Adding 49 rounds the division up: 100 characters give 149 / 50 = 2 pieces, 101 give 150 / 50
    // = 3.
    telPieceCount = static_cast<qint16>((text.size() + 49) / 50);
    // The pieces start at index 1, so the highest index equals the count and must stay below
    // maxLines. It is checked before a line is written.
    if (telPieceCount >= GatewayMessageLines::maxLines)
        throw subscriptOutOfRange();
    for (int piece = 1; piece <= telPieceCount; ++piece) {
        // Positions count from 1, so the first three pieces start at 1, 51 and 101.
        telPiecePosition = 1 + 50 * (piece - 1);
        const QString part = midText(text, telPiecePosition, 50);
        lines().messageLines[static_cast<size_t>(piece)] = part;
        telMessageText += part + kCrLf;
    }
}

// Common body of the two telephone displays. The additional data and the message must both be cut
// before the totals, which need tel's amount and are added to the end of the text. With fees, the
// amount to pay is the bill amount plus the rounded collection fee; without, it is the sum of
// tel's two amounts and is set after the message.
void frmPINRequestPayment::showTelMessage(bool withFees)
{
    clearPrepaidData();
    GatewayExchange& gateway = GatewayExchange::instance();
    TelInstalmentInquiry& tel = TelInstalmentInquiry::instance();
    tel.cutFrom(gateway.inquiryAdditionalData);
    cutTelMessage();
    if (withFees) {
        gateway.adminFee = roundToInt32(exchange.collectionFee);
        gateway.amountToPay = gateway.adminFee + numericValue(tel.telBillAmount);
        telMessageText += kCrLf + QStringLiteral("ADMIN BANK  : Rp. ") + amountText(exchange.collectionFee) + kCrLf
            + QStringLiteral("TOTAL BAYAR : Rp. ") + amountText(gateway.amountToPay);
    }
    showMessage(telMessageText, DialogIcon::None, DialogButtons::YesNo);
    if (withFees) {
        // Zeroed once it has been shown and added, so this bill's fee is not there for a later
        // display to use.
        exchange.collectionFee = 0;
    } else {
        gateway.amountToPay = numericValue(tel.telBillAmount) + numericValue(tel.telAmount2);
        txtPINRequest->clear();
    }
    unloadPanel();
}

void frmPINRequestPayment::showTelInquiry()
{
    showTelMessage(true);
}

void frmPINRequestPayment::showTelInquiryPlain()
{
    showTelMessage(false);
}

// The fields lie end to end in the additional data: customer number 1 to 20, approval number 21 to
// 26, bill count 27, reference 28 to 38, amount 39 to 50, name 51 to 80 and bill text 81 to 95. A
// changed width therefore moves the start of those after it.
void frmPINRequestPayment::showInstalmentInquiry()
{
    InstalmentBill& bill = InstalmentBill::instance();
    // The shared bill is replaced as a whole, so no field keeps a value of the last customer.
    bill = InstalmentBill{};
    GatewayExchange& gateway = GatewayExchange::instance();
    gateway.adminFee = 0;
    gateway.billTotal = QStringLiteral("0");
    gateway.amountToPay = 0;
    const QString& data = gateway.inquiryAdditionalData;
    bill.instalmentCustomerNo = midText(data, 1, 20);
    bill.instalmentApprovalNo = midText(data, 21, 6);
    bill.instalmentBillCount = roundToInt16(numericValue(midText(data, 27, 1)));
    bill.instalmentRefNo = midText(data, 28, 11);
    bill.instalmentAmount = midText(data, 39, 12);
    bill.instalmentCustomerName = midText(data, 51, 30);
    bill.instalmentBillText = midText(data, 81, 15);
    // Checked after the cut, so empty data leaves an emptied bill and zero amounts behind and
    // shows no message.
    if (data.isEmpty())
        return;
    splitInquiryAnswer(false, QStringLiteral("'"));
    // The count is the divisor below. A count of 0 is stopped here as an error, which sendInquiry
    // catches and reports.
    if (bill.instalmentBillCount == 0)
        throw divisionByZero();
    // The fee in the answer covers the bills together: 7500 for 3 bills gives 2500 each. The
    // amount to pay below is the bill amount without this fee.
    gateway.adminFee = roundToInt32(feeOfValue(2, 5) / bill.instalmentBillCount);
    gateway.billTotal = bill.instalmentAmount;
    gateway.amountToPay = convertToDouble(bill.instalmentAmount);
    const QStringList text = {
        QStringLiteral("Date") + blanks(10) + nowText(),
        QStringLiteral("RefNo.") + blanks(7) + bill.instalmentRefNo,
        QStringLiteral("No Pelanggan  ") + blanks(7) + bill.instalmentCustomerNo,
        kDashes39,
        QStringLiteral("Tagihan") + blanks(5) + QStringLiteral(": ") + bill.instalmentBillText,
        QStringLiteral("Nama") + blanks(8) + QStringLiteral(": ") + bill.instalmentCustomerName,
        QStringLiteral("Jumlah Tagihan") + blanks(8) + QStringLiteral(": ") + QString::number(bill.instalmentBillCount),
        kDashes39,
        QStringLiteral("TOTAL ") + blanks(11) + QStringLiteral("Rp.") + blanks(11) + amountText(gateway.amountToPay),
    };
    showMessage(text.join(kCrLf), DialogIcon::Information, DialogButtons::YesNo);
    txtPINRequest->clear();
    unloadPanel();
}

// Positions 1 to 65 hold the customer's fields. From 66 on follows one block of 23 characters for
// each bill, 11 for the period text and 12 for the amount.
void frmPINRequestPayment::showTelkomInquiry()
{
    TelkomBill& bill = TelkomBill::instance();
    bill = TelkomBill{};
    GatewayExchange& gateway = GatewayExchange::instance();
    gateway.billTotal = QStringLiteral("0");
    gateway.amountToPay = 0;
    const QString& data = gateway.inquiryAdditionalData;
    bill.telkomCustomerId = midText(data, 1, 13);
    bill.telkomAdAt14 = midText(data, 14, 2);
    bill.telkomAdAt16 = midText(data, 16, 4);
    bill.telkomBillCount = roundToInt16(numericValue(midText(data, 20, 1)));
    bill.telkomCustomerName = midText(data, 21, 30);
    bill.telkomNpwp = midText(data, 51, 15);
    double billTotal = 0;
    // There is room for three bills. A larger count throws when the loop reaches the fourth, after
    // three have been stored; no message is shown then.
    for (int i = 1; i <= bill.telkomBillCount; ++i) {
        if (i > 3)
            throw subscriptOutOfRange();
        const auto index = static_cast<size_t>(i);
        // The second bill, for example, has its period text at 66 + 23 = 89 and its amount at 77 +
        // 23 = 100.
        bill.telkomPeriods[index] = midText(data, 66 + 23 * (i - 1), 11);
        bill.telkomMonthList += midText(bill.telkomPeriods[index], 2, 2);
        // The comma goes between months and not after the last, unlike in the postpaid period
        // list.
        if (i < bill.telkomBillCount)
            bill.telkomMonthList += QLatin1Char(',');
        bill.telkomAmounts[index] = convertToInt32(midText(data, 77 + 23 * (i - 1), 12));
        billTotal += bill.telkomAmounts[index];
        // Updated inside the loop, so without bills it keeps the "0" set at the start.
        gateway.billTotal = wholeText(billTotal);
    }
    if (data.isEmpty())
        return;
    splitInquiryAnswer(false, QStringLiteral("'"));
    if (bill.telkomBillCount == 0)
        throw divisionByZero();
    // The fee is divided and rounded per bill before it is multiplied again: 5000 for 3 bills
    // gives 1667 each and a fee total of 5001, which is what the message and the amount to pay
    // use.
    gateway.adminFee = roundToInt32(feeOfValue(3, 6) / bill.telkomBillCount);
    const double feeTotal = static_cast<double>(bill.telkomBillCount) * gateway.adminFee;
    gateway.amountToPay = billTotal + feeTotal;
    // Both parts lose their leading zeros and a single 0 is put in front: 0021 and 005551234
    // become 0215551234.
    const QString customerNumber = QLatin1Char('0') + wholeText(numericValue(midText(bill.telkomCustomerId, 1, 4)))
        + wholeText(numericValue(midText(bill.telkomCustomerId, 5, 9)));
    const QStringList text = {
        QStringLiteral("Date") + blanks(10) + nowText(),
        QStringLiteral("RefNo.") + blanks(7) + bill.telkomPeriods[1],
        QStringLiteral("No Pelanggan  ") + blanks(7) + customerNumber,
        kDashes39,
        QStringLiteral("Nama") + blanks(8) + QStringLiteral(": ") + bill.telkomCustomerName,
        QStringLiteral("Bln") + blanks(10) + QStringLiteral(": ") + bill.telkomMonthList,
        QStringLiteral("Tagihan") + blanks(5) + QStringLiteral(": Rp.") + amountText(billTotal),
        kDashes39,
        QStringLiteral("ADMIN BANK") + blanks(3) + QStringLiteral("Rp.") + blanks(10) + amountText(feeTotal),
        QStringLiteral("TOTAL") + blanks(13) + QStringLiteral("Rp.") + blanks(7) + amountText(gateway.amountToPay),
    };
    showMessage(text.join(kCrLf), DialogIcon::Information, DialogButtons::YesNo);
    txtPINRequest->clear();
    unloadPanel();
}
