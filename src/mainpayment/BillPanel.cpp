/*
 * Runs one bill inquiry or one bill payment against the gateway and turns the answer into a
 * response window, a work list row, a payment log row and a receipt. An inquiry clears what
 * earlier answers left, submits, checks the echo, maps the code and then cuts the bill record with
 * the parser of its product. The results stay in the panel's exchange and in shared singletons
 * such as GatewayExchange and PlnPostpaidBill. A payment sends amountToPay and
 * inquiryAdditionalData as they stand there, so it needs the inquiry of the same customer before
 * it. Both report through the host's error number and text, which the outcome steps read back, so
 * these must be set first.
 */
#include "mainpayment/BillPanel.h"

#include "core/AppMessages.h"
#include "mainpayment/BillPanelCodes.h"
#include "gateway/BillPaymentLog.h"
#include "platform/BusyPointer.h"
#include "core/ClientRegistry.h"
#include "platform/Clock.h"
#include "core/DialogTimers.h"
#include "platform/Dialogs.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "gateway/GatewayNetworkError.h"
#include "gateway/GatewayRequest.h"
#include "receipts/MainReceiptRecords.h"
#include "gateway/MultiBillInquiry.h"
#include "mainpayment/PanelCallTimeouts.h"
#include "gateway/PlnInquiryAnswer.h"
#include "gateway/PlnPostpaidBill.h"
#include "core/Settings.h"
#include "gateway/TelInstalmentInquiry.h"
#include "core/TextNumbers.h"
#include "windows/frmResponseInquiry.h"


#include <optional>

namespace {

// These two texts are statuses of the payment log row. The row is inserted with "none" and moves
// to one of them once the gateway's code is known.
const QString kSukses = QStringLiteral("Sukses");
const QString kGagal = QStringLiteral("Gagal");
const QString kScreenCaption = QStringLiteral("Screen Response Inquiry");

using PaymentValue = frmResponseInquiry::PaymentValue;

// How each parser of the panel cuts its answer text (rows of the one line split's settings).
const LineSplit kPgnSplit{2, 0, u'|', true, true, GatewayMessageLines::maxLines};
const LineSplit kPgnLabelledSplit{2, 0, u'|', false, true, 8};
// Used for the split values of ResponseData; the text this split returns is dropped, as the SUF
// window shows the Message text cut by kSemicolonLines.
const LineSplit kSufValuesSplit{2, 0, u'|', false, true, 6};
const LineSplit kBarLines{0, 0, u'|', false, false, 0};
const LineSplit kSemicolonLines{0, 0, u';', false, false, 0};

// The comparison is exact and case-sensitive, so "tel" does not match "TEL", and an empty product
// matches none of the codes used here.
bool isOneOf(const QString& product, std::initializer_list<const char*> codes)
{
    for (const char* code : codes) {
        if (product == QLatin1String(code))
            return true;
    }
    return false;
}

BillRequests::MethodForm inquiryForm()
{
    using F = BillRequests::AnswerField;
    // The member Amount is listed twice on purpose of the table's form: one answer value fills
    // both Amount and AmountCopy. Dropping either row leaves that field as the caller cleared it.
    return {QStringLiteral("presentmentInquiry"), BillRequests::inquiryMembers(), PanelCallTimeouts::table().billInquiry,
        {{QStringLiteral("ResponseCode"), F::InquiryCode}, {QStringLiteral("ReferenceNo"), F::ReferenceNo},
            {QStringLiteral("Payee"), F::ResponsePayee}, {QStringLiteral("TraceNo"), F::ResponseTraceNo},
            {QStringLiteral("Amount"), F::Amount}, {QStringLiteral("Amount"), F::AmountCopy},
            {QStringLiteral("BillAmount"), F::BillAmount}, {QStringLiteral("AdditionalData"), F::AdditionalData},
            {QStringLiteral("ResponseData"), F::ResponseData}, {QStringLiteral("Collection"), F::Collection},
            {QStringLiteral("Message"), F::AnswerText}}};
}

BillRequests::MethodForm paymentForm()
{
    using F = BillRequests::AnswerField;
    // Connecting and receiving have limits of their own for payments, while sending keeps the
    // gateway's default. The member names largely match the inquiry's, but BillAmount and Message
    // go to other fields here, so the two forms are not interchangeable.
    const PanelCallTimeouts& timeouts = PanelCallTimeouts::table();
    return {QStringLiteral("paymentRequest"), BillRequests::paymentMembers(),
        GatewayTimeouts{timeouts.billPaymentConnectMs, GatewayTimeouts::defaults().sendMs, timeouts.billPaymentReceiveMs},
        {{QStringLiteral("ResponseCode"), F::PaymentCode}, {QStringLiteral("ReferenceNo"), F::ReferenceNo},
            {QStringLiteral("Payee"), F::PaymentPayee}, {QStringLiteral("Amount"), F::Amount},
            {QStringLiteral("BillAmount"), F::BillAmountText}, {QStringLiteral("SerialNo"), F::SerialNo},
            {QStringLiteral("Message"), F::ReceiptText}, {QStringLiteral("TraceNo"), F::PaymentTraceNo},
            {QStringLiteral("ResponseData"), F::ResponseData}, {QStringLiteral("TerminalBalance"), F::TerminalBalance},
            {QStringLiteral("BankName"), F::BankName}}};
}

// A number as the system writes it: "." before decimals, no groups ("12.5", "12").
QString plainNumber(double value)
{
    // With 'g' and 15 significant digits trailing zeros vanish, and a value from 1e15 upwards
    // would turn to exponent form. Amounts therefore go through wholeText.
    return QString::number(value, 'g', 15);
}

QString wholeText(double value)
{
    // Format 'f' with no decimals rounds to a whole number and never uses an exponent: 150000.6
    // becomes "150001".
    return QString::number(value, 'f', 0);
}

GatewayMessageLines& lines()
{
    return GatewayMessageLines::instance();
}

} // namespace

// Chooses the receipt driver by product. An empty result means that paymentPaid prints nothing,
// though the payment is still logged; "PPLN", for example, has a detail table in products() but no
// driver here.
std::optional<BillReceipt> billReceiptOf(const QString& product)
{
    if (product == QLatin1String("PLN"))
        return BillReceipt::Postpaid;
    if (isOneOf(product, {"TEL", "WOM", "OTO"}))
        return BillReceipt::TelWomOto;
    if (isOneOf(product, {"PGN", "DEV"}))
        return BillReceipt::Pgn;
    if (product == QLatin1String("SUF"))
        return BillReceipt::Suf;
    if (product == QLatin1String("NPLN"))
        return BillReceipt::Npln;
    if (product == QLatin1String("ADR"))
        return BillReceipt::Adr;
    return std::nullopt;
}

// A Run made while the panel is already running counts as started but does not own the flag, so a
// nested call may proceed. Otherwise a running top-up keeps the new Run from starting, and the
// send methods return before they touch any data.
BillPanel::Run::Run(BillPanel& panel)
    : m_panel(panel)
{
    if (panel.m_running) {
        m_started = true;
        return;
    }
    if (panel.m_host.topupRunning && panel.m_host.topupRunning())
        return;
    panel.m_running = m_owns = m_started = true;
}

BillPanel::Run::~Run()
{
    // Clearing is left to the owner. If a nested Run cleared the flag, the outer one would go on
    // while the panel looked idle.
    if (m_owns)
        m_panel.m_running = false;
}

BillPanel::BillPanel(BillPanelHost host)
    : m_host(std::move(host))
{
}

const BillProducts& BillPanel::products()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The payment's log insert and its later result update both get this same table
    // and thus agree on the detail table of a product.
    static const BillProducts panelProducts{
        {QStringLiteral("PLN")},
        {
            {{QStringLiteral("PLN")}, DetailTable::Pln},
            {{QStringLiteral("PPLN"), QStringLiteral("DEV2")}, DetailTable::Ppln},
            {{QStringLiteral("TEL"), QStringLiteral("WOM"), QStringLiteral("OTO")}, DetailTable::Syb},
            {{QStringLiteral("PGN"), QStringLiteral("DEV")}, DetailTable::Pgn},
            {{QStringLiteral("NPLN")}, DetailTable::Npln},
            {{QStringLiteral("SUF"), QStringLiteral("ADR")}, DetailTable::MultiBill},
            {{QStringLiteral("KANZ"), QStringLiteral("KSCB"), QStringLiteral("BIIF"), QStringLiteral("KCBE"),
                 QStringLiteral("CBE"), QStringLiteral("KGEF"), QStringLiteral("GEF"), QStringLiteral("OTMT")},
                DetailTable::Bii},
        },
        true,
    };
    return panelProducts;
}

QString BillPanel::getMonth(const QString& month) const
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::getMonth(month);
}

qint32 BillPanel::getTotalSetoran() const
{
    return roundToInt32(multiBillTotal);
}

BillRequests::RequestValues BillPanel::requestValues() const
{
    // Takes the exchange's values at the moment of the call. terminalId must therefore be set
    // before, as both send methods do.
    return BillRequests::currentRequestValues(exchange.currentCustomerId, exchange.pin, exchange.terminalId);
}

// ---- inquiry ----------------------------------------------------------------------------------

void BillPanel::sendBillInquiry()
{
    // Held to the end of the function, so the panel counts as running during the parse and its
    // window calls too.
    Run run(*this);
    if (!run.started())
        return;
    GatewayExchange& gateway = GatewayExchange::instance();
    // Copied, because the lambda below captures it and the code lookup has to stay with the
    // product the inquiry was started for.
    const QString product = gateway.productCode;
    // Nothing of an earlier customer's answer survives into this one.
    exchange.responseCode = 99;
    exchange.responseMessage.clear();
    exchange.referenceNo.clear();
    exchange.responsePayee.clear();
    exchange.responseTraceNo.clear();
    exchange.collectionFee = 0;
    exchange.answerText.clear();
    exchange.answerNotEchoed = false;
    exchange.keyRefused = false;
    gateway.responseAmount.clear();
    gateway.inquiryAmountCopy.clear();
    gateway.responseBillAmount.clear();
    gateway.inquiryAdditionalData.clear();
    gateway.responseData.clear();
    messageSeparator.clear();
    inquiryText.clear();
    // ADR's payment mode is reset here for every product, since clearSufInquiryData carries it
    // over instead of clearing it.
    MultiBillInquiry::instance().adrPaymentMode = 0;
    clearWorkList();
    *m_host.errnumber = 99;
    // A refused key, an answer without a struct or a foreign echo returns early below, and the
    // host is then left with number 99 and this empty text.
    m_host.errmsg->clear();
    // Declared outside the try block and filled later: a refused key never shows the busy pointer,
    // and after an exception the guard still lives while the catch block tells the failure.
    std::optional<BusyPointer::Guard> busy;
    try {
        if (!GatewayRequest::terminalKeyAccepted()) {
            exchange.keyRefused = true;
            return;
        }
        exchange.terminalId = GatewayRequest::terminalId();
        MainReceiptRecords::window().footer.terminalId = exchange.terminalId;
        // A named object, not a temporary: it lives to the end of the try block, across the
        // submit, the echo check and the parse, and is destroyed before the catch block runs.
        const BillRequests::BorrowedTraceNumber traceNumber;
        BillRequests::stampRequest(exchange);
        busy.emplace();
        const BillRequests::MethodForm form = inquiryForm();
        GatewayCall call = BillRequests::newBillCall(form, requestValues(), exchange.proxyName, exchange.proxyBypass);
        const GatewayAnswer answer = call.submit();
        // Without a struct there is no code and no bill to judge, so the status message is told
        // and no parser runs.
        if (!answer.hasStruct()) {
            showMessage(answer.statusFailureMessage());
            return;
        }
        // The echo is checked before readBillAnswer, because that call writes the answer into the
        // exchange, where another transaction's values must not arrive.
        if (!answerEchoed(answer))
            return;
        BillRequests::readBillAnswer(answer, form,
            [product](int code) { return billInquiryCodeRow(code, product); }, exchange);
        *m_host.errnumber = static_cast<qint16>(exchange.responseCode);
        // A code without a row is told with the 99 row's text, never an earlier answer's.
        *m_host.errmsg = exchange.responseCode == 99 ? billInquiryCodeRow(99, product)->text : exchange.responseMessage;
        // inquiryOutcome branches on the host's number and showFailure starts from the host's
        // text, so both are assigned before this call.
        inquiryOutcome();
    } catch (const std::exception& error) {
        inquiryFailed(error);
    }
}

// An answer whose echo (TraceNo, Payee) differs from the request's is another transaction's:
// nothing of it is taken or shown, the notice is told and the exchange ends. One that carries no
// echo at all is judged by its code: a refusal is shown as that refusal; a bill found without an
// echo cannot be told apart from another's and is treated as such.
bool BillPanel::answerEchoed(const GatewayAnswer& answer)
{
    switch (BillRequests::echoOf(BillRequests::answerEcho(answer), GatewayExchange::instance().traceNo,
        exchange.currentCustomerId)) {
    case BillRequests::Echo::Own:
        return true;
    case BillRequests::Echo::Missing:
        // An answer with neither echo nor code also leaves through the break and counts as
        // foreign: the empty optional makes the condition false, just as code 0 does.
        if (const std::optional<int> code = BillRequests::answerCode(answer); code && *code != 0)
            return true;
        break;
    case BillRequests::Echo::Foreign:
        break;
    }
    // The flag outlives this call and lets the caller tell a dropped answer from a refusal; both
    // send methods clear it at their start.
    exchange.answerNotEchoed = true;
    GatewayRequest::showForeignAnswerNotice();
    return false;
}

void BillPanel::inquiryOutcome()
{
    switch (billInquiryOutcome(*m_host.errnumber)) {
    case BillInquiryOutcome::BillFound:
        parseBill(GatewayExchange::instance().productCode);
        return;
    case BillInquiryOutcome::FirstDisplay:
        // The first display shows the text whole and always with the screen caption. The second
        // display below starts at the third character and has the caption only if the code's own
        // text is shown.
        showFailure(false, true);
        return;
    case BillInquiryOutcome::SecondDisplay:
        showFailure(true, false);
        return;
    case BillInquiryOutcome::Undefined:
        // The text is a fixed one here; nothing the gateway sent is shown for a code that has no
        // outcome of its own.
        frmResponseInquiry::showInquiry(billUndefinedCodeText(), m_host.owner ? m_host.owner() : nullptr,
            PaymentValue::Emptied, kScreenCaption);
        return;
    }
}

void BillPanel::parseBill(const QString& product)
{
    // The codes are compared one by one and a product outside these branches opens no window; its
    // work list then stays empty, as sendBillInquiry left it.
    if (product == QLatin1String("PLN"))
        parsePlnInquiry();
    else if (isOneOf(product, {"OTO", "WOM", "TEL"}))
        parseTelWomOtoInquiry();
    else if (isOneOf(product, {"DEV", "PGN"}))
        parsePgnInquiry();
    else if (product == QLatin1String("SUF"))
        parseSufInquiry();
    else if (product == QLatin1String("NPLN"))
        parseNplnInquiry();
    else if (product == QLatin1String("ADR"))
        parseAdrInquiry();
}

// A refused inquiry's display: the gateway's text cut into lines (";" for the multifinance
// billers' Message, "|" for the telephone and instalment ResponseData), whole or from its third
// character, or the code's own text. A product whose answer text has no separator shows the
// code's text rather than an empty window.
void BillPanel::showFailure(bool fromThirdCharacter, bool setCaption)
{
    GatewayExchange& gateway = GatewayExchange::instance();
    const QString product = gateway.productCode;
    // The default is the text of the code's row. It is replaced below if the gateway sent a text
    // and the product has a separator.
    QString text = *m_host.errmsg;
    bool showsCodeText = true;
    if (!exchange.answerText.isEmpty() || !gateway.responseData.isEmpty()) {
        std::optional<LineSplit> split;
        if (isOneOf(product, {"SUF", "ADR"})) {
            // The first two characters are dropped and a separator is added to close the last
            // piece: "00Line A;Line B" becomes "Line A;Line B;".
            exchange.answerText = exchange.answerText.mid(2) + QLatin1Char(';');
            messageSeparator = QStringLiteral(";");
            split = kSemicolonLines;
        } else if (isOneOf(product, {"TEL", "WOM", "OTO"})) {
            // These products carry their text in ResponseData, so answerText is overwritten with
            // it whatever Message held.
            exchange.answerText = gateway.responseData.mid(2) + QLatin1Char('|');
            messageSeparator = QStringLiteral("|");
            split = kBarLines;
        }
        if (split) {
            inquiryText = lines().split(exchange.answerText, *split);
            // This cut counts on the split's result and comes on top of the two characters already
            // taken from the raw text.
            text = fromThirdCharacter ? inquiryText.mid(2) : inquiryText;
            showsCodeText = false;
        }
    }
    // The condition groups as (setCaption || showsCodeText). A second display of a TEL text thus
    // gets an empty caption, while one for PLN, which has no separator here, shows the code's text
    // with the caption.
    frmResponseInquiry::showInquiry(text, m_host.owner ? m_host.owner() : nullptr, PaymentValue::Emptied,
        setCaption || showsCodeText ? kScreenCaption : QString());
}

// Reached for an exception from anywhere in the inquiry's try block, so also for one from a parser
// after a good answer. The host's number and text stay as they were at that moment.
void BillPanel::inquiryFailed(const std::exception& error)
{
    const QString code = GatewayNetworkError::codeOf(GatewayNetworkError::descriptionOf(error));
    exchange.transportErrorCode = code;
    GatewayRequest::showNetworkNotice(code);
    reportError(error);
}

// Used by the parsers for a found bill. It passes no caption, so showInquiry's default applies,
// and a host without an owner callback gives a null owner.
void BillPanel::showInquiryWindow(const QString& text, PaymentValue value)
{
    frmResponseInquiry::showInquiry(text, m_host.owner ? m_host.owner() : nullptr, value);
}

// ---- parsers ----------------------------------------------------------------------------------

void BillPanel::clearWorkList()
{
    // Must have run before any parser: parsePgnInquiry and parseNplnInquiry never set the penalty
    // total and rely on the zero from here.
    inquiryRow = KolektifInquiryRow{};
    inquiryTotalToPay = 0;
    inquiryPenaltyTotal = 0;
}

void BillPanel::clearPlnBillArrays()
{
    // Empties the bill arrays before a new record is cut. With fewer bills than last time, old
    // entries could otherwise remain behind the new ones.
    PlnPostpaidBill::instance().clearBillArrays();
    inquiryBillAmount = 0;
    inquiryRow.periodList.clear();
}

void BillPanel::clearBillData()
{
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    bill.customerName.clear();
    bill.tariff.clear();
    bill.tariffPower.clear();
    bill.usageText.clear();
    bill.billTotalRaw.clear();
    bill.billCount = 0;
    // The first meter pair is enough here, as the gas record fills index 0 and no other.
    bill.meterFrom[0].clear();
    bill.meterTo[0].clear();
    GatewayExchange& gateway = GatewayExchange::instance();
    gateway.adminFee = 0;
    // The empty bill total is the text "0" here, not an empty string, and matches the amount of 0
    // set next to it.
    gateway.billTotal = QStringLiteral("0");
    gateway.amountToPay = 0;
}

void clearPrepaidData()
{
    // Resets the telephone and instalment record with the amounts, but neither the work list nor
    // MultiBillInquiry; clearSufInquiryData handles those itself.
    TelInstalmentInquiry::reset();
    GatewayExchange& gateway = GatewayExchange::instance();
    gateway.adminFee = 0;
    gateway.billTotal = QStringLiteral("0");
    gateway.amountToPay = 0;
}

void BillPanel::clearTelInquiryData()
{
    clearPrepaidData();
}

void BillPanel::clearSufInquiryData()
{
    MultiBillInquiry& multi = MultiBillInquiry::instance();
    // The assignment of a fresh MultiBillInquiry below resets the whole record, so the three ADR
    // values are set aside and put back. Without this a SUF inquiry would wipe the ADR amount and
    // penalty.
    const qint16 adrMode = multi.adrPaymentMode;
    const QString adrAmount = multi.adrAmountDue;
    const QString adrPenalty = multi.adrPenalty;
    multi = MultiBillInquiry{};
    multi.adrPaymentMode = adrMode;
    multi.adrAmountDue = adrAmount;
    multi.adrPenalty = adrPenalty;
    PlnPostpaidBill::instance().billCount = 0;
    clearTelInquiryData();
    clearWorkList();
}

void BillPanel::clearAdrInquiryData()
{
    // Cleared field by field, so what cutSuf stored for a SUF bill, such as its count and penalty,
    // is not touched. The customer name is the exception: SUF, ADR and NPLN share that field.
    MultiBillInquiry& multi = MultiBillInquiry::instance();
    multi.multiCustomerName.clear();
    multi.multiBlthText.clear();
    multi.adrAmountDue.clear();
    multi.adrPenalty.clear();
    multi.adrPaymentMode = 0;
    GatewayExchange& gateway = GatewayExchange::instance();
    gateway.adminFee = 0;
    gateway.billTotal = QStringLiteral("0");
    gateway.amountToPay = 0;
    clearWorkList();
}

void BillPanel::parsePlnInquiry()
{
    // Comes before the cut, since this step also empties the period list and the bill amount that
    // are assigned from the cut just below.
    clearPlnBillArrays();
    GatewayExchange& gateway = GatewayExchange::instance();
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const PlnInquiryAnswer::Cut cut = PlnInquiryAnswer::cutAdditionalData(gateway.inquiryAdditionalData);
    inquiryRow.periodList = cut.periodList;
    inquiryBillAmount = cut.billTotal;
    if (gateway.inquiryAdditionalData.isEmpty()) {
        // An answer without its bill leaves no amount of an earlier customer to be paid.
        gateway.billTotal.clear();
        gateway.adminFee = 0;
        gateway.amountToPay = 0;
        return;
    }
    // Copied before the member is cleared, as the split still needs the text. Once consumed,
    // ResponseData is not there for a later reader to take again.
    const QString responseData = gateway.responseData;
    gateway.responseData.clear();
    lines().split(responseData, LineSplit::postpaidElectricity);

    // The fee is kept per bill because showFeeInquiry multiplies it by the bill count again.
    // Storing the total here would charge it once more for each further bill. The split above must
    // come first, as cleanValue reads its result.
    gateway.adminFee = PlnInquiryAnswer::feePerBill(PlnInquiryAnswer::feeTotalOf(lines().cleanValue(4)), bill.billCount);
    gateway.billTotal = wholeText(inquiryBillAmount);
    showFeeInquiry(cut.periodList, lines().cleanValue(2).trimmed(), PlnInquiryAnswer::InquiryTextValues{}.nameLabel);
    // The penalty is summed over the bills of this record and kept for the work list; it is not
    // added to the amount to pay.
    inquiryPenaltyTotal = bill.penaltySum();
}

// These answers carry no display values: the work list takes the record's name and no period or
// meter, never what an earlier parse left.
void BillPanel::parseTelWomOtoInquiry()
{
    clearTelInquiryData();
    // Has to stand between the clearing, which sets amountToPay to 0, and the lines below that
    // read the amount and the customer name for the work list.
    takeTelInstalmentInquiry(exchange.collectionFee);
    const GatewayExchange& gateway = GatewayExchange::instance();
    // Copied and left in place: unlike the other parsers of this panel, this one does not clear
    // ResponseData.
    exchange.answerText = gateway.responseData;
    inquiryText = lines().split(exchange.answerText, LineSplit::display);
    // The window starts at the third character of the split text, while inquiryText keeps it
    // whole.
    showInquiryWindow(inquiryText.mid(2), PaymentValue::Locked);

    PlnPostpaidBill::instance().adminPadding.clear();
    inquiryRow.rowName = TelInstalmentInquiry::instance().telCustomerName;
    inquiryRow.rowPeriod.clear();
    inquiryRow.rowStandMeter.clear();
    inquiryTotalToPay = gateway.amountToPay;
    inquiryPenaltyTotal = 0;
    inquiryRow.rowAdmin = roundToInt32(exchange.collectionFee);
}

namespace {

// The gas record: bill amount 29-40, usage 41-50, name 51-80, tariff 81-83, meters 90-95 and
// 96-101, bill count 175-176, usage period 177-185.
QString cutGasRecord(const QString& data, double& billAmount)
{
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    // Each cut is given as start and length, so the last position is start + length - 1: 29 with
    // 12 ends at 40. The amount goes straight to the caller's variable and replaces the earlier
    // customer's.
    billAmount = numericValue(midText(data, 29, 12));
    const QString usage = midText(data, 41, 10).trimmed();
    bill.customerName = midText(data, 51, 30);
    bill.tariff = midText(data, 81, 3);
    bill.meterFrom[0] = midText(data, 90, 6);
    bill.meterTo[0] = midText(data, 96, 6);
    bill.billCount = numericValue(midText(data, 175, 2));
    // Mind the names: usageText gets the usage period, while the usage itself is returned, because
    // the callers store it in tariffPower in different forms.
    bill.usageText = midText(data, 177, 9);
    return usage;
}

} // namespace

void BillPanel::parsePgnInquiry()
{
    clearBillData();
    GatewayExchange& gateway = GatewayExchange::instance();
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    const QString usage = cutGasRecord(gateway.inquiryAdditionalData, inquiryBillAmount);
    // The usage passes through a number, which removes padding and trailing zeros: a value of 12.5
    // gives "12.5 M3".
    bill.tariffPower = plainNumber(numericValue(usage)) + QStringLiteral(" M3");
    // Tested after the cut, so an empty record also replaces the old name, tariff and meters. The
    // amounts stay at the zeros of clearBillData and no window opens.
    if (gateway.inquiryAdditionalData.isEmpty())
        return;
    const QString responseData = gateway.responseData;
    gateway.responseData.clear();
    inquiryText = lines().split(responseData, kPgnSplit);
    gateway.adminFee = roundToInt32(exchange.collectionFee);
    gateway.billTotal = wholeText(inquiryBillAmount);
    // The collection fee is added once, whatever the bill count: 150000 with a fee of 2500 gives
    // 152500, for one bill or for three.
    gateway.amountToPay = inquiryBillAmount + gateway.adminFee;
    showInquiryWindow(inquiryText, PaymentValue::Locked);

    bill.adminPadding.clear();
    inquiryRow.rowName = bill.customerName;
    inquiryRow.rowPeriod = bill.usageText;
    // The meter column of the row shows the usage with its unit, not the two meter readings.
    inquiryRow.rowStandMeter = bill.tariffPower;
    inquiryTotalToPay = gateway.amountToPay;
    inquiryRow.rowAdmin = gateway.adminFee;
}

// Differs from parsePgnInquiry in the fee and the text: the fee is taken from the split values and
// spread over the bills, the usage is stored without a unit, and the window text is composed by
// showFeeInquiry.
void BillPanel::parsePgnInquiryLabelled()
{
    clearBillData();
    GatewayExchange& gateway = GatewayExchange::instance();
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    bill.tariffPower = cutGasRecord(gateway.inquiryAdditionalData, inquiryBillAmount);
    if (gateway.inquiryAdditionalData.isEmpty())
        return;
    const QString responseData = gateway.responseData;
    gateway.responseData.clear();
    lines().split(responseData, kPgnLabelledSplit);
    gateway.adminFee = PlnInquiryAnswer::feePerBill(PlnInquiryAnswer::feeTotalOf(lines().cleanValue(5)), bill.billCount);
    gateway.billTotal = wholeText(inquiryBillAmount);
    // The gas record has one usage period, so it serves both as the period list of the text and as
    // the period of the row.
    showFeeInquiry(bill.usageText, bill.usageText, QStringLiteral("NAMA       "));
}

// The inquiry text of the answers whose fee is per bill: the amount to pay, the response window,
// and the work list's row from the split display values.
void BillPanel::showFeeInquiry(const QString& periodList, const QString& rowPeriod, const QString& nameLabel)
{
    // The caller must have set inquiryBillAmount, adminFee and billCount and have split
    // ResponseData already; the first line, the name and the meter are read from that last split.
    GatewayExchange& gateway = GatewayExchange::instance();
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    // Three bills at a fee of 2500 give 7500, and with bills of 300000 the amount to pay becomes
    // 307500. A bill count of 0 adds no fee.
    const double feeOfAllBills = bill.billCount * gateway.adminFee;
    gateway.amountToPay = inquiryBillAmount + feeOfAllBills;
    // Worked out from both amounts for this one text and cleared again after the window call, so
    // that it does not reach a later text.
    bill.adminPadding = PlnInquiryAnswer::adminPadding(inquiryBillAmount, feeOfAllBills);

    PlnInquiryAnswer::InquiryTextValues text;
    text.firstLine = lines().messageLines[0];
    text.nameLabel = nameLabel;
    text.now = formatDateTime(Clock::currentDateTime(), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    text.traceNo = gateway.traceNo;
    text.payee = exchange.responsePayee;
    text.name = lines().cleanValue(0);
    text.periodList = periodList;
    text.billTotal = inquiryBillAmount;
    text.adminPadding = bill.adminPadding;
    text.feeTotal = feeOfAllBills;
    text.amountToPay = gateway.amountToPay;
    inquiryText = PlnInquiryAnswer::inquiryText(text);
    showInquiryWindow(inquiryText, PaymentValue::Locked);

    bill.adminPadding.clear();
    inquiryRow.rowName = lines().cleanValue(0);
    inquiryRow.rowPeriod = rowPeriod;
    inquiryRow.rowStandMeter = lines().cleanValue(3).trimmed();
    inquiryTotalToPay = gateway.amountToPay;
    // The row carries the fee of all bills, 7500 in a case of three at 2500, while adminFee keeps
    // the fee of one.
    inquiryRow.rowAdmin = roundToInt32(feeOfAllBills);
}

void BillPanel::parseSufInquiry()
{
    clearSufInquiryData();
    GatewayExchange& gateway = GatewayExchange::instance();
    // Without a bill record the parser stops with the amounts just cleared, and no window opens.
    if (gateway.inquiryAdditionalData.isEmpty())
        return;
    MultiBillInquiry& multi = MultiBillInquiry::instance();
    multi.cutSuf(gateway.inquiryAdditionalData);
    const QString responseData = gateway.responseData;
    gateway.responseData.clear();
    lines().split(responseData, kSufValuesSplit);
    // A SUF bill has no separate fee here: the amount due from the record is what is paid.
    gateway.adminFee = 0;
    gateway.billTotal = multi.multiAmountDue;
    gateway.amountToPay = numericValue(gateway.billTotal);
    // The window text comes from Message, not from ResponseData. Its first two characters are
    // dropped and the added ";" closes the last line.
    exchange.answerText = exchange.answerText.mid(2) + QLatin1Char(';');
    inquiryText = lines().split(exchange.answerText, kSemicolonLines);
    // SUF is the one product here whose payment value may be edited; the other parsers pass
    // Locked, and refusals pass Emptied.
    showInquiryWindow(inquiryText, PaymentValue::Editable);

    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    bill.adminPadding.clear();
    inquiryRow.rowName = multi.multiCustomerName;
    inquiryRow.rowPeriod = lines().cleanValue(3).trimmed();
    inquiryRow.rowStandMeter = lines().cleanValue(2).trimmed();
    inquiryTotalToPay = gateway.amountToPay;
    inquiryPenaltyTotal = convertToDouble(multi.multiPenaltyValue);
    bill.billCount = convertToDouble(multi.sufBillCount);
    // With adminFee at 0 this gives 0 for any bill count; the product keeps the form used for a
    // fee per bill.
    inquiryRow.rowAdmin = roundToInt32(bill.billCount * gateway.adminFee);
}

// The ADR answer takes no display values: the work list's period is the record's own, and no
// meter, never what an earlier parse left.
void BillPanel::parseAdrInquiry()
{
    clearAdrInquiryData();
    GatewayExchange& gateway = GatewayExchange::instance();
    // Taken whole, without dropping the first two characters, and before the check for an empty
    // record, so answerText holds this text even if no bill follows. The added "|" closes the last
    // line.
    exchange.answerText = gateway.responseData + QLatin1Char('|');
    if (gateway.inquiryAdditionalData.isEmpty())
        return;
    MultiBillInquiry& multi = MultiBillInquiry::instance();
    multi.cutAdr(gateway.inquiryAdditionalData);
    gateway.responseData.clear();
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    // An ADR record counts as one bill; the count of an earlier product would otherwise remain.
    bill.billCount = 1;
    gateway.adminFee = roundToInt32(exchange.collectionFee);
    gateway.billTotal = multi.adrAmountDue;
    // The amount due from the record is paid as it stands. The collection fee is kept beside it
    // for the row and is not added.
    gateway.amountToPay = numericValue(gateway.billTotal);
    inquiryText = lines().split(exchange.answerText, kBarLines);
    showInquiryWindow(inquiryText, PaymentValue::Locked);

    bill.adminPadding.clear();
    inquiryRow.rowName = multi.multiCustomerName;
    inquiryRow.rowPeriod = multi.multiBlthText.trimmed();
    inquiryRow.rowStandMeter.clear();
    inquiryTotalToPay = gateway.amountToPay;
    inquiryPenaltyTotal = convertToDouble(multi.adrPenalty);
    inquiryRow.rowAdmin = gateway.adminFee;
}

void BillPanel::parseNplnInquiry()
{
    clearBillData();
    GatewayExchange& gateway = GatewayExchange::instance();
    // A reference is enough here, because the parser clears ResponseData but leaves this member
    // alone; ResponseData itself has to be copied below.
    const QString& data = gateway.inquiryAdditionalData;
    NplnInquiry::instance().nplnAdAt62 = midText(data, 62, 13);
    MultiBillInquiry::instance().multiCustomerName = midText(data, 75, 30);
    // The three cuts cover positions 62-74, 75-104 and 224-235 of the record.
    const QString billAmount = midText(data, 224, 12);
    if (data.isEmpty())
        return;
    const QString responseData = gateway.responseData;
    gateway.responseData.clear();
    inquiryText = lines().split(responseData, kPgnSplit);
    gateway.adminFee = roundToInt32(exchange.collectionFee);
    // The total keeps the text exactly as cut from the record, while the amount to pay is its
    // numeric value plus one collection fee.
    gateway.billTotal = billAmount;
    gateway.amountToPay = convertToDouble(billAmount) + gateway.adminFee;
    showInquiryWindow(inquiryText, PaymentValue::Locked);

    PlnPostpaidBill::instance().adminPadding.clear();
    inquiryRow.rowName = lines().cleanValue(0);
    inquiryRow.rowPeriod = PlnPostpaidBill::instance().usageText;
    inquiryRow.rowStandMeter = lines().cleanValue(3).trimmed();
    inquiryTotalToPay = gateway.amountToPay;
    inquiryRow.rowAdmin = gateway.adminFee;
}

// ---- payment ----------------------------------------------------------------------------------

void BillPanel::sendBillPayment()
{
    Run run(*this);
    if (!run.started())
        return;
    GatewayExchange& gateway = GatewayExchange::instance();
    ReceiptWindowRecords& receipt = MainReceiptRecords::window();
    // Lives outside the try block so that the catch block can see it; paymentOutcome sets it as
    // soon as the gateway's code means paid.
    bool accepted = false;
    // The payment keeps the product it was started with.
    exchange.paymentProductCode = gateway.productCode;
    // 99 stands for "no answer read yet"; the result text is passed to the host only once another
    // code has replaced it.
    exchange.paymentResponseCode = 99;
    exchange.paymentResultText.clear();
    *m_host.errnumber2 = 99;
    m_host.errmsg2->clear();
    // A member the answer lacks is never an earlier answer's.
    exchange.referenceNo.clear();
    exchange.paymentPayee.clear();
    exchange.paymentTraceNo.clear();
    exchange.serialNo.clear();
    exchange.receiptText.clear();
    exchange.bankName.clear();
    exchange.answerNotEchoed = false;
    exchange.paymentNotRecorded = false;
    exchange.keyRefused = false;
    // A zero id means that this payment has no log row yet. paymentFailed relies on it: an id left
    // from an earlier payment would let a failure before the insert change that payment's status.
    exchange.paymentLogRowId = 0;
    exchange.paymentDetailRowId = 0;
    gateway.responseAmount.clear();
    gateway.responseBillAmount.clear();
    gateway.responseData.clear();
    receipt.messageReceipt.message.clear();
    receipt.messageReceipt.bankName.clear();
    receipt.footer.responseTraceNo.clear();
    std::optional<BusyPointer::Guard> busy;
    try {
        // Checked before the number is stored and before the log insert, so a refused key leaves
        // no trace of a payment behind.
        if (!GatewayRequest::terminalKeyAccepted()) {
            exchange.keyRefused = true;
            return;
        }
        exchange.terminalId = GatewayRequest::terminalId();
        receipt.footer.terminalId = exchange.terminalId;
        BillRequests::stampRequest(exchange);
        gateway.payee = exchange.currentCustomerId;
        busy.emplace();
        // Starts from the same values as an inquiry; the product, the amount and the inquiry's own
        // record are then set on top.
        BillRequests::RequestValues values = requestValues();
        values.productCode = exchange.paymentProductCode;
        values.amountText = paymentAmountText(gateway.amountToPay);
        // The bill record of the inquiry goes back to the gateway with the payment, which is why
        // this method clears the other answer members but not this one.
        values.refAdditionalData = gateway.inquiryAdditionalData;
        const BillRequests::MethodForm form = paymentForm();
        // Built before the number is stored and the row inserted, so an exception while building
        // leaves no log row to settle.
        GatewayCall call = BillRequests::newBillCall(form, values, exchange.proxyName, exchange.proxyBypass);

        // The inquiry's number is stored before the payment carries it.
        keepTraceNumberForRequest();
        // Nothing leaves the terminal without its log row.
        QString whyNotLogged;
        if (!insertPaymentLog(exchange, products(), QStringLiteral("none"), m_host.staffId, &whyNotLogged)) {
            // Nothing has carried the number yet, so it can be released; the customer is told why
            // the payment was not sent.
            giveBackTraceNumber();
            BillRequests::tellPaymentNotLogged(exchange.currentCustomerId, whyNotLogged);
            return;
        }
        const GatewayAnswer answer = call.submitTransaction();
        // Comes before any value is read: an answer whose outcome cannot be told must neither fill
        // the exchange nor reach paymentOutcome, which would settle the log row.
        if (std::optional<BillRequests::UnknownPaymentOutcome> unknown =
                BillRequests::unknownPaymentOutcome(answer, gateway.traceNo, exchange.currentCustomerId)) {
            paymentOutcomeUnknown(*unknown);
            return;
        }
        if (answer.hasStruct()) {
            const QString product = exchange.paymentProductCode;
            BillRequests::readBillAnswer(answer, form,
                [product](int code) { return billPaymentCodeRow(code, product); }, exchange);
        } else {
            showMessage(answer.statusFailureMessage());
        }
        *m_host.errnumber2 = exchange.paymentResponseCode;
        // With 99 the host's text stays empty, as cleared at the start.
        if (exchange.paymentResponseCode != 99)
            *m_host.errmsg2 = exchange.paymentResultText;
        // The receipt record is filled before paymentOutcome, because a paid bill prints its
        // receipt from within that call.
        receipt.messageReceipt.message = exchange.receiptText;
        receipt.messageReceipt.bankName = exchange.bankName;
        receipt.footer.responseTraceNo = exchange.paymentTraceNo;
        paymentOutcome(accepted);
        // A payment the gateway itself refused leaves its number to the next inquiry.
        if (answer.hasStruct() && !accepted)
            giveBackTraceNumber();
    } catch (const std::exception& error) {
        paymentFailed(error, accepted);
    }
}

// The row keeps its unknown outcome, and its number goes to no other request: the number was
// stored before the request left and is not given back.
void BillPanel::paymentOutcomeUnknown(BillRequests::UnknownPaymentOutcome& unknown)
{
    // Not this payment's answer: nothing of it is taken, and a run ends here.
    exchange.answerNotEchoed = unknown.foreign;
    if (unknown.code) {
        *m_host.errnumber2 = static_cast<qint16>(*unknown.code);
        *m_host.errmsg2 = billPaymentCodeRow(*unknown.code, exchange.paymentProductCode)->text;
        unknown.cause = *m_host.errmsg2;
    }
    // "none" is the status the row was inserted with, so in that case there is nothing to write.
    if (unknown.status != QLatin1String("none"))
        updatePaymentLogStatus(exchange, unknown.status);
    BillRequests::tellPaymentOutcomeUnknown(exchange.currentCustomerId, unknown.cause);
    // A failure of the list refresh ends here. Passed on, it would reach paymentFailed, which
    // would tell the customer a second time and set a status on the row.
    try {
        if (m_host.listTodayWithoutFilter)
            m_host.listTodayWithoutFilter();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void BillPanel::paymentOutcome(bool& accepted)
{
    switch (billPaymentOutcome(*m_host.errnumber2)) {
    case BillPaymentOutcome::Paid:
        // Set before paymentPaid and through a reference: if a later step there throws,
        // paymentFailed sees that the money was taken and does not mark the row as failed.
        accepted = true;
        paymentPaid();
        return;
    case BillPaymentOutcome::Failure:
        updatePaymentLogStatus(exchange, kGagal);
        paymentNotMade(*m_host.errmsg2);
        return;
    case BillPaymentOutcome::Undefined:
        // A code without an outcome of its own is logged like a refusal, but told with the fixed
        // text.
        updatePaymentLogStatus(exchange, kGagal);
        paymentNotMade(billUndefinedCodeText());
        return;
    }
}

void BillPanel::paymentPaid()
{
    QString whyNotRecorded;
    // A failed log update is told but does not stop the rest: the payment is made, so the receipt,
    // the trace number and the notice still follow.
    if (!updatePaymentLogResult(exchange, products(), kSukses, &whyNotRecorded)) {
        exchange.paymentNotRecorded = true;
        BillRequests::tellPaymentNotRecorded(exchange.currentCustomerId, exchange.referenceNo, whyNotRecorded, QString());
    }
    // Printing needs both a driver for the product and a host that can print; if either is missing
    // the step is skipped without a notice.
    if (const std::optional<BillReceipt> driver = billReceiptOf(exchange.paymentProductCode); driver && m_host.printReceipt)
        m_host.printReceipt(*driver);
    // Errors of these follow-up steps are reported and go no further, so the notice of success
    // still appears. If saving the number throws, the refresh is skipped.
    try {
        saveTraceNumber();
        if (m_host.refreshTransactions)
            m_host.refreshTransactions();
    } catch (const std::exception& error) {
        reportError(error);
    }
    showConfirmingNotice(*m_host.errmsg2 + QStringLiteral(". Terima Kasih"));
}

void BillPanel::paymentNotMade(const QString& text)
{
    // The list is refreshed before the notice, so it already shows the new status when the text
    // appears; a failed refresh is reported and the notice still comes.
    try {
        if (m_host.listTodayWithoutFilter)
            m_host.listTodayWithoutFilter();
    } catch (const std::exception& error) {
        reportError(error);
    }
    showConfirmingNotice(text);
}

void BillPanel::showConfirmingNotice(const QString& text)
{
    // The automatic confirmation is set up before the box opens, as it is meant for the box that
    // follows.
    autoConfirmMessageBox(inquiryNoticeDelayMs(HiddenPanelNoticeFactorMs));
    MessageBoxRequest request;
    request.text = text;
    request.icon = DialogIcon::Information;
    request.title = applicationTitle();
    request.owner = m_host.owner ? m_host.owner() : nullptr;
    Dialogs::messageBox(request);
}

void BillPanel::paymentFailed(const std::exception& error, bool accepted)
{
    const QString code = GatewayNetworkError::codeOf(GatewayNetworkError::descriptionOf(error));
    exchange.transportErrorCode = code;
    // An error while saving the number is dropped on purpose of the order: the original failure
    // still has to be told, logged and reported below.
    try {
        saveTraceNumber();
    } catch (const std::exception&) {
    }
    // The rest depends on how far the payment came. Before the log insert the row id is 0: a
    // network notice appears and no status is written. After it, a code that leaves the outcome
    // open brings the unknown-outcome text and this status. Once accepted, the row is left alone.
    const QString status = BillRequests::paymentFailureStatus(code);
    const QString codeLine = GatewayNetworkError::codeLine(code);
    // A code without a line leaves the host's text as it was.
    if (!codeLine.isEmpty())
        *m_host.errmsg2 = codeLine;
    // A payment that may have reached the gateway is never told to be tried again.
    if (GatewayNetworkError::outcomeUnknown(code) && exchange.paymentLogRowId != 0 && !accepted)
        BillRequests::tellPaymentOutcomeUnknown(exchange.currentCustomerId, codeLine);
    else
        GatewayRequest::showNetworkNotice(code);
    // A payment the gateway accepted is never recorded as failed, whatever failed after it.
    if (!accepted && exchange.paymentLogRowId != 0)
        updatePaymentLogStatus(exchange, status);
    // Runs after the status update so that the list shows it, with a catch of its own so that the
    // first error is still reported below.
    try {
        if (m_host.listTodayWithoutFilter)
            m_host.listTodayWithoutFilter();
    } catch (const std::exception& refreshError) {
        reportError(refreshError);
    }
    reportError(error);
}
