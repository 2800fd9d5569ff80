#include "mainpayment/BillPanelRuns.h"

#include "core/AppMessages.h"
#include "mainpayment/BillPanel.h"
#include "gateway/BillPaymentLog.h"
#include "core/ErrorLog.h"
#include "core/GatewayExchange.h"
#include "windows/GatewayNotices.h"
#include "gateway/KolektifData.h"
#include "gateway/MultiBillInquiry.h"
#include "gateway/TelInstalmentInquiry.h"
#include "core/TextNumbers.h"

#include <QScopeGuard>

#include <algorithm>
#include <optional>

namespace {

using InquiredBill = KolektifData::InquiredBill;
using BillTable = KolektifData::BillTable;

const QString kInquiryBusy = QStringLiteral("proses Inquiry, harap tunggu.....!!!");
const QString kInquiryDone = QStringLiteral("proses Inquiry, selesai.....!!!");
const QString kNoCustomers = QStringLiteral("Sudah tidak ada ID Pelanggan");

using Then = BillPanelRuns::Then;

QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// Columns of an answered customer's row, by family.
InquiredBill electricityRow(const BillPanel& panel, const QString& status)
{
    const GatewayExchange& gateway = GatewayExchange::instance();
    const KolektifInquiryRow& row = panel.inquiryRow;
    InquiredBill bill;
    bill.nama = row.rowName;
    bill.blth = row.rowPeriod;
    bill.tagihan = plainNumber(gateway.amountToPay - row.rowAdmin - panel.inquiryPenaltyTotal);
    bill.denda = plainNumber(panel.inquiryPenaltyTotal);
    bill.adminBank = QString::number(row.rowAdmin);
    bill.totalTagihan = plainNumber(panel.inquiryTotalToPay);
    bill.standMeter = row.rowStandMeter;
    bill.status = status;
    return bill;
}

InquiredBill telephoneRow(const BillPanel& panel, const QString& status)
{
    const GatewayExchange& gateway = GatewayExchange::instance();
    InquiredBill bill;
    bill.nama = TelInstalmentInquiry::instance().telCustomerName;
    bill.blth = panel.inquiryRow.rowPeriod;
    bill.tagihan = gateway.billTotal;
    bill.adminBank = QString::number(gateway.adminFee);
    bill.totalTagihan = plainNumber(gateway.amountToPay);
    bill.status = status;
    return bill;
}

InquiredBill gasRow(const BillPanel& panel, const QString& status)
{
    InquiredBill bill = telephoneRow(panel, status);
    bill.nama = panel.inquiryRow.rowName.trimmed();
    bill.standMeter = panel.inquiryRow.rowStandMeter;
    return bill;
}

// The re-inquiry's row of the multifinance billers: the SUF record's fields. An ADR answer fills
// none of the SUF amounts: its row takes its own amount due and penalty, never a SUF leftover.
InquiredBill multiBillRow(const BillPanel&, const QString& status)
{
    const MultiBillInquiry& multi = MultiBillInquiry::instance();
    const bool adr = GatewayExchange::instance().productCode == QLatin1String("ADR");
    InquiredBill bill;
    bill.nama = multi.multiCustomerName;
    bill.blth = multi.multiBlthText;
    bill.tagihan = adr ? multi.adrAmountDue : multi.multiBillValue;
    bill.denda = adr ? multi.adrPenalty : multi.multiPenaltyValue;
    bill.adminBank = QStringLiteral("0");
    bill.totalTagihan = adr ? multi.adrAmountDue : multi.multiAmountDue;
    bill.standMeter = QStringLiteral("0");
    bill.status = status;
    return bill;
}

double inquiryTotal(const BillPanel& panel)
{
    return panel.inquiryTotalToPay;
}

double amountToPay(const BillPanel&)
{
    return GatewayExchange::instance().amountToPay;
}

// A payment answered 48 (paid already).
enum class Paid48 {
    MarkAndRemove,         // "L" in tblDataCustomer, the customer leaves the list
    MarkAndCollectiveLists, // "L" in tblDataCustomer, the collective window's lists refreshed
    AsRefused,             // as any other code
};

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

// What a run does with a customer by the response code it got.
enum class BillPanelRuns::Then {
    Removal,     // the customer leaves the list
    MarkPaid,    // the rows of the echoed number get "L"
    Skip,        // nothing; the next customer
    EndBatch,    // no further customer; the closing steps run
};

struct BillPanelRuns::InquiryFamily
{
    InquiredBill (*row)(const BillPanel&, const QString& status);
    bool rowByEcho;   // the row is found by the number the gateway echoed, not the listed one
    bool detailRow;   // the answer text is kept in tblAddDataTrx_temp
    bool scrolls;     // the list shows its last line after an answer
    double (*amount)(const BillPanel&);
    Then on48;
    Then onListed;    // 42, 43, 61, 87, 88, 99
    Then onOther;
    bool trapsErrors;
};

struct BillPanelRuns::PaymentFamily
{
    InquiredBill (*row)(const BillPanel&, const QString& status);
    const char* rowStatus;
    bool rowByEcho;       // the re-inquiry's row and the paid mark go by the echoed number
    Then reInquiry48;     // Removal or MarkPaid
    Then reInquiryListed; // 14, 42, 43, 61, 87, 88, 99: Removal or Skip
    Then reInquiryOther;  // Removal or EndBatch
    bool paidByEcho;      // the paid mark and the collective list's rows go by the echoed number
    Paid48 paid48;
    bool refusedBackToUnpaid; // any other payment code: "BL" in tblDataCustomer and removal
    bool trapsErrors;     // the family's own warning box, and its empty-PIN message
};

namespace {

using Inquiry = BillPanelRuns::InquiryFamily;
using Payment = BillPanelRuns::PaymentFamily;

constexpr Inquiry kPlnInquiry{electricityRow, false, false, true, inquiryTotal, Then::Removal, Then::Removal, Then::Removal, false};
constexpr Inquiry kTelInquiry{telephoneRow, false, false, true, amountToPay, Then::Removal, Then::Removal, Then::Removal, true};
constexpr Inquiry kPgnInquiry{gasRow, false, true, true, amountToPay, Then::Removal, Then::Removal, Then::Removal, false};
constexpr Inquiry kSufInquiry{electricityRow, true, true, false, inquiryTotal, Then::MarkPaid, Then::Skip, Then::EndBatch, false};

constexpr Payment kPlnPayment{electricityRow, "BB", false, Then::Removal, Then::Removal, Then::Removal, false,
    Paid48::MarkAndRemove, false, false};
constexpr Payment kTelPayment{telephoneRow, "BL", true, Then::Removal, Then::Removal, Then::Removal, false,
    Paid48::AsRefused, true, true};
constexpr Payment kSufPayment{multiBillRow, "BB", true, Then::MarkPaid, Then::Skip, Then::EndBatch, true,
    Paid48::MarkAndCollectiveLists, false, false};

} // namespace

BillPanelRuns::BillPanelRuns(BillPanel& panel, BillPanelRunView& view)
    : m_panel(panel)
    , m_view(view)
    , m_run(hooks(), panel.exchange.pin)
{
}

BatchRun::Hooks BillPanelRuns::hooks()
{
    BatchRun::Hooks hooks;
    hooks.setInputsEnabled = [this](bool enabled) { m_view.setRunInputsEnabled(enabled); };
    hooks.otherRunOpen = [this] {
        const BillPanelHost& host = m_panel.host();
        return m_panel.runInProgress() || (host.topupRunning && host.topupRunning());
    };
    // "Batal", an answer that was not this customer's, a terminal key that cannot be used, or an
    // accepted payment whose success could not be written ends the run at once.
    hooks.stopRequested = [this] {
        const KolektifExchange& exchange = m_panel.exchange;
        return *m_panel.host().statusBatalInq || exchange.answerNotEchoed || exchange.keyRefused || exchange.paymentNotRecorded;
    };
    return hooks;
}

void BillPanelRuns::runMultiInquiryPLN() { runInquiry(kPlnInquiry); }
void BillPanelRuns::runMultiInquiryTEL() { runInquiry(kTelInquiry); }
void BillPanelRuns::runMultiInquiryPGN() { runInquiry(kPgnInquiry); }
void BillPanelRuns::runMultiInquirySUF() { runInquiry(kSufInquiry); }
void BillPanelRuns::runMultiInquiryADR() { runMultiInquirySUF(); }
void BillPanelRuns::runMultiInquiryNPLN() { runMultiInquirySUF(); }

void BillPanelRuns::runMultiPaymentPLN() { runPayment(kPlnPayment); }
void BillPanelRuns::runMultiPaymentNPLN() { runMultiPaymentPLN(); }
void BillPanelRuns::runMultiPaymentPGN() { runMultiPaymentPLN(); }
void BillPanelRuns::runMultiPaymentTEL() { runPayment(kTelPayment); }
void BillPanelRuns::runMultiPaymentSUF() { runPayment(kSufPayment); }
void BillPanelRuns::runMultiPaymentADR() { runMultiPaymentSUF(); }

// Runs `body` as the one run of the panel: refused (false) while a run or a top-up is under way;
// the panel counts as busy for the top-up frame, and the inputs come back however the body ends.
// A family that traps its errors shows the description in a warning box; one without a
// description is told as such and logged, never swallowed.
bool BillPanelRuns::withRun(const char* failureSource, bool trapsErrors, const std::function<void()>& body)
{
    if (!m_run.begin())
        return false;
    const auto end = qScopeGuard([this] { m_run.end(); });
    BillPanel::Run panelRun(m_panel);
    if (!panelRun.started())
        return false;
    m_panel.exchange.paymentNotRecorded = false;
    if (!trapsErrors) {
        body();
        return true;
    }
    try {
        body();
    } catch (const std::exception& error) {
        ErrorRecord record = ErrorRecord::from(error);
        if (record.description.isEmpty()) {
            record.source = QString::fromLatin1(failureSource);
            writeErrorLog(record);
            showMessage(QStringLiteral("Kesalahan tanpa keterangan (nomor %1). ").arg(record.number) + errorLogNoticeText(),
                DialogIcon::Warning);
        } else {
            showMessage(record.description, DialogIcon::Warning);
        }
    }
    return true;
}

QString BillPanelRuns::rowKey(bool echoed) const
{
    return echoed ? m_panel.exchange.responsePayee : m_run.customerId();
}

void BillPanelRuns::removeCurrent()
{
    m_view.removeCustomerInqTemp(m_run.customerId());
}

// The exchange of the walk's customer: the run's own product and no earlier answer text.
GatewayExchange& BillPanelRuns::takeNextCustomer(const QString& product)
{
    GatewayExchange& gateway = GatewayExchange::instance();
    gateway.responseData.clear();
    gateway.inquiryAdditionalData.clear();
    gateway.productCode = product;
    return gateway;
}

// What a refused or already paid answer does to the customer's row and the run.
void BillPanelRuns::act(Then then, bool showMarkedLine)
{
    switch (then) {
    case Then::Removal:
        removeCurrent();
        return;
    case Then::MarkPaid:
        KolektifData::setCustomerStatus(rowKey(true), QStringLiteral("L"), BillTable::PanelCustomer);
        if (showMarkedLine)
            m_view.refreshCustomerLine(rowKey(true));
        return;
    case Then::EndBatch:
        m_run.endWalk();
        return;
    case Then::Skip:
        return;
    }
}

// ---- "Cek Tagihan" ----------------------------------------------------------------------------

void BillPanelRuns::runInquiry(const InquiryFamily& family)
{
    // The run keeps the product it started with.
    const QString product = GatewayExchange::instance().productCode;
    withRun("runMultiInquiry", family.trapsErrors, [&] {
        m_panel.multiBillTotal = 0;
        *m_panel.host().statusBatalInq = false;
        if (!m_run.copyWorkList(m_view.openCustomerInqTemp())) {
            showInformation(kNoCustomers);
            m_view.focusCustomerEntry();
            endInquiry();
            return;
        }
        // After "Batal" the closing steps do not run: the status keeps its text.
        if (m_run.walk([&] { inquireOne(family, product); }))
            endInquiry();
    });
}

void BillPanelRuns::inquireOne(const InquiryFamily& family, const QString& product)
{
    takeNextCustomer(product);
    const QString customerId = m_run.customerId();
    m_view.setStatusCaption(kInquiryBusy);
    m_panel.sendBillInquiry(customerId);
    if (m_run.stopped())
        return;
    const int code = *m_panel.host().errnumber;
    GatewayNotices::settleEarlierPaymentByInquiry(OutcomeRoad::BillPanelPayment, customerId, product, code,
        listedBillPeriods(m_panel.products(), product));
    if (code == 0) {
        recordInquiryAnswer(family);
        return;
    }
    const Then then = code == 48 ? family.on48
        : isOneOf(code, {42, 43, 61, 87, 88, 99}) ? family.onListed
                                                  : family.onOther;
    act(then, false);
}

void BillPanelRuns::recordInquiryAnswer(const InquiryFamily& family)
{
    GatewayExchange& gateway = GatewayExchange::instance();
    const QString key = rowKey(family.rowByEcho);
    KolektifData::writeInquiredBill(BillTable::PanelCustomer, key, family.row(m_panel, QStringLiteral("BL")));
    if (family.detailRow) {
        gateway.inquiryAdditionalData = BatchRun::quotesToGrave(gateway.inquiryAdditionalData);
        KolektifData::insertPanelInquiryAnswer(QString::number(gateway.traceNo),
            formatDateTime(gateway.transactionDateTime, QStringLiteral("yyyy-mm-dd hh:mm:ss")),
            m_run.customerId().trimmed(), gateway.inquiryAdditionalData);
    }
    m_panel.multiBillTotal += family.amount(m_panel);
    m_view.setBillTotalText(formatNumber(m_panel.multiBillTotal, QStringLiteral("##,##0")));
    m_view.refreshCustomerLine(key);
    if (family.scrolls)
        m_view.scrollToLastItem();
}

void BillPanelRuns::endInquiry()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    gateway.responseData.clear();
    gateway.inquiryAdditionalData.clear();
    m_view.setStatusCaption(kInquiryDone);
}

// ---- "Bayar" ----------------------------------------------------------------------------------

void BillPanelRuns::runPayment(const PaymentFamily& family)
{
    const QString product = GatewayExchange::instance().productCode;
    const bool ran = withRun("runMultiPayment", family.trapsErrors, [&] {
        m_view.setPaymentButtonEnabled(false);
        *m_panel.host().statusBatalInq = false;
        if (!askPin(family))
            return;
        if (!m_run.copyWorkList(m_view.openCustomerInqTemp())) {
            showInformation(kNoCustomers);
            endPayment();
            return;
        }
        if (m_run.walk([&] { payOne(family, product); })) {
            endPayment();
            return;
        }
        // "Batal" (or another way out mid-run): the list is emptied all the same.
        if (!m_run.windowClosed())
            m_view.clearCustomerInqTemp();
    });
    if (ran && !m_run.windowClosed())
        m_view.setPaymentButtonEnabled(true);
}

// The PIN once per run, in a box masked from its first key; it lives for this run only.
bool BillPanelRuns::askPin(const PaymentFamily& family)
{
    InputBoxRequest pinBox;
    pinBox.prompt = QStringLiteral("MASUKKAN PIN TRANSAKSI ANDA SEBAGAI VALIDASI PEMBAYARAN!");
    pinBox.title = applicationTitle();
    pinBox.masked = true;
    pinBox.owner = m_panel.host().owner ? m_panel.host().owner() : nullptr;
    m_panel.exchange.pin = Dialogs::inputBox(pinBox);
    if (!m_panel.exchange.pin.isEmpty())
        return true;
    if (family.trapsErrors)
        showInformation(QStringLiteral("PIN Transaksi tidak boleh kosong,Terima kasih."));
    return false;
}

void BillPanelRuns::payOne(const PaymentFamily& family, const QString& product)
{
    GatewayExchange& gateway = takeNextCustomer(product);
    const QString customerId = m_run.customerId();
    gateway.amountToPay = convertToDouble(m_run.listedTotal());
    // An earlier payment of this customer whose outcome nobody knows is settled by this inquiry
    // before anything is paid.
    const EarlierPaymentCheck earlier = GatewayNotices::earlierPaymentOf(OutcomeRoad::BillPanelPayment, customerId, product);
    if (!earlier.checked)
        return;
    m_panel.sendBillInquiry(customerId);
    if (m_run.stopped())
        return;
    const int inquiryCode = *m_panel.host().errnumber;
    std::optional<EarlierPayment> settled;
    if (earlier.row)
        settled = GatewayNotices::settleEarlierPayment(*earlier.row, inquiryCode, customerId,
            listedBillPeriods(m_panel.products(), product));
    if (settled == EarlierPayment::AlreadyPaid)
        KolektifData::setCustomerStatus(rowKey(family.rowByEcho), QStringLiteral("L"), BillTable::PanelCustomer);
    recordReInquiry(family);
    const bool paysNow = !settled || settled == EarlierPayment::PayAfterConfirming || settled == EarlierPayment::PaidBeforeNewBill;
    if (inquiryCode != 0 || !paysNow)
        return;
    gateway.productCode = product;
    m_panel.sendBillPayment(customerId);
    if (m_run.stopped())
        return;
    recordPayment(family);
}

void BillPanelRuns::recordReInquiry(const PaymentFamily& family)
{
    const int code = *m_panel.host().errnumber;
    if (code == 0) {
        const QString key = rowKey(family.rowByEcho);
        KolektifData::writeInquiredBill(BillTable::PanelCustomer, key,
            family.row(m_panel, QString::fromLatin1(family.rowStatus)));
        m_view.refreshCustomerLine(key);
        return;
    }
    const Then then = code == 48 ? family.reInquiry48
        : isOneOf(code, {14, 42, 43, 61, 87, 88, 99}) ? family.reInquiryListed
                                                      : family.reInquiryOther;
    act(then, true);
}

// The payment's outcome. A paid customer's row is "L" whatever the collective window's own list
// holds; its customers are found by the exact number.
void BillPanelRuns::recordPayment(const PaymentFamily& family)
{
    const int code = *m_panel.host().errnumber2;
    const QString key = rowKey(family.paidByEcho);
    if (code == 0) {
        KolektifData::setCustomerStatus(key, QStringLiteral("L"), BillTable::PanelCustomer);
        m_view.refreshCustomerLine(key);
        return;
    }
    const Paid48 then = code == 48 ? family.paid48 : Paid48::AsRefused;
    switch (then) {
    case Paid48::MarkAndRemove:
        KolektifData::setCustomerStatus(key, QStringLiteral("L"), BillTable::Customer);
        removeCurrent();
        return;
    case Paid48::MarkAndCollectiveLists:
        KolektifData::setCustomerStatus(key, QStringLiteral("L"), BillTable::Customer);
        m_view.refreshCollectiveLists();
        return;
    case Paid48::AsRefused:
        if (family.refusedBackToUnpaid) {
            KolektifData::setCustomerStatus(key, QStringLiteral("BL"), BillTable::Customer);
            removeCurrent();
        }
        return;
    }
}

void BillPanelRuns::endPayment()
{
    m_view.clearCustomerInqTemp();
    m_view.focusCustomerEntry();
}
