#pragma once

#include "gateway/BillProducts.h"
#include "gateway/BillRequests.h"
#include "gateway/KolektifExchange.h"
#include "gateway/KolektifInquiryRow.h"
#include "windows/frmResponseInquiry.h"

#include <QString>

#include <functional>
#include <optional>

// The receipt a paid bill of the panel prints, by product (the drivers live above).
enum class BillReceipt { Postpaid, TelWomOto, Pgn, Suf, Npln, Adr };
std::optional<BillReceipt> billReceiptOf(const QString& product);

// What the panel reaches of the main window that embeds it: the window's result members, which
// its top-up shares, and the steps that belong to the window.
struct BillPanelHost
{
    qint16* errnumber = nullptr;
    QString* errmsg = nullptr;
    qint16* errnumber2 = nullptr;
    QString* errmsg2 = nullptr;
    bool* statusBatalInq = nullptr;
    std::function<QWidget*()> owner;            // of the panel's boxes and the response window
    std::function<bool()> topupRunning;         // a top-up of the window is under way
    std::function<QString()> staffId;           // getStaffId
    std::function<void()> refreshTransactions;  // after a paid bill: the list by its filter
    std::function<void()> listTodayWithoutFilter; // after a payment that was not made
    std::function<void(BillReceipt)> printReceipt; // the receipt drivers; they handle their failures
};

// The main window's hidden bill panel (frame code of frmMain1, which the shell embeds; nothing in
// the running program opens it): one customer's bill inquiry and payment through the gateway, the
// answer parsers of its products and the payment's log rows. "DEV" is gas here.
class BillPanel
{
public:
    explicit BillPanel(BillPanelHost host);

    // The panel's own exchange: currentCustomerId, the PIN of a payment run (pin), the answer's
    // Payee, ReferenceNo, Message (answerText), Collection, SerialNo and the payment's Payee.
    KolektifExchange exchange;
    // The work-list members a parse leaves: rowName, rowPeriod, rowStandMeter and rowAdmin are
    // inquiryCustomerName, inquiryPeriodText, inquiryStandMeter and inquiryAdminTotal; periodList
    // is the postpaid bill's month list (inquiryMonthList).
    KolektifInquiryRow inquiryRow;
    double inquiryTotalToPay = 0;
    double inquiryPenaltyTotal = 0;
    double inquiryBillAmount = 0;
    double multiBillTotal = 0;
    QString inquiryText;
    QString messageSeparator;

    static const BillProducts& products();

    void sendBillInquiry();
    void sendBillPayment();

    // A run of the panel (its batch loops, or one exchange) holds a Run; a top-up refuses to start
    // meanwhile, and no run starts while a top-up runs. Runs nest: an exchange inside a batch
    // shares the batch's run.
    class Run;
    bool runInProgress() const { return m_running; }
    const BillPanelHost& host() const { return m_host; }

    QString getMonth(const QString& month) const;
    qint32 getTotalSetoran() const;
    void clearPlnBillArrays();

    void parsePlnInquiry();
    void parseTelWomOtoInquiry();
    void parsePgnInquiry();
    void parsePgnInquiryLabelled();
    void parseSufInquiry();
    void parseAdrInquiry();
    void parseNplnInquiry();
    void clearBillData();
    void clearTelInquiryData();
    void clearSufInquiryData();
    void clearAdrInquiryData();

private:
    BillRequests::RequestValues requestValues() const;
    bool answerEchoed(const GatewayAnswer& answer);
    void inquiryOutcome();
    void parseBill(const QString& product);
    void showFailure(bool fromThirdCharacter, bool setCaption);
    void inquiryFailed(const std::exception& error);
    void paymentOutcomeUnknown(BillRequests::UnknownPaymentOutcome& unknown);
    void paymentOutcome(bool& accepted);
    void paymentPaid();
    void paymentNotMade(const QString& text);
    void paymentFailed(const std::exception& error, bool accepted);
    void showConfirmingNotice(const QString& text);
    void showInquiryWindow(const QString& text, frmResponseInquiry::PaymentValue value);
    void showFeeInquiry(const QString& periodList, const QString& rowPeriod, const QString& nameLabel);
    void clearWorkList();

    BillPanelHost m_host;
    bool m_running = false;
};

class BillPanel::Run
{
public:
    explicit Run(BillPanel& panel);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    // false when a top-up of the window runs: nothing may be sent.
    bool started() const { return m_started; }

private:
    BillPanel& m_panel;
    bool m_started = false;
    bool m_owns = false;
};

// Emptied like clearTelInquiryData, for the prepaid purchase panel's parsers (no main window).
void clearPrepaidData();
