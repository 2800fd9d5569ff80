#pragma once

#include "gateway/GatewayCall.h"
#include "gateway/KolektifExchange.h"
#include "mainpayment/PrepaidPanelCodes.h"
#include "mainpayment/PrepaidPurchaseKept.h"
#include "receipts/ReceiptWindowRecords.h"
#include "core/UnknownOutcomes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class HeldPin;
class MyButton;
class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
struct BillProducts;
struct GatewayAnswer;
struct LineSplit;

// What the purchase panel reaches of the main window that embeds it: the bill panel's customer
// entry, the toolbar, the transaction list, the deposit display, the one-run rule shared with the
// top-up frame, and the token receipt.
struct PrepaidPanelHost
{
    QPointer<QAbstractButton> OptNoMeter;
    QPointer<QAbstractButton> OptIDPel;
    QPointer<QLineEdit> txtCustomerID;  // the meter number
    QPointer<QLineEdit> txtCustomerID2; // the customer id (IDPEL)
    std::function<QString()> productTypeText; // imgCboType1's text
    std::function<void(bool)> enableToolbar;
    // A top-up or a bill-panel run is under way: the panel starts no call meanwhile.
    std::function<bool()> otherRunOpen;
    // The panel's call starts (true) and ends (false): the window's other runs refuse to start.
    std::function<void(bool)> setRunOpen;
    std::function<QString()> staffId;
    // The list by the window's filters, its totals, the last row in view (a purchase that went
    // through); today's rows without filter, the last row in view (one that did not).
    std::function<void()> refreshTransactions;
    std::function<void()> listTodayWithoutFilter;
    std::function<void()> showDeposit; // after an answer that carried TerminalBalance
    // After an accepted prepaid purchase, its log row "Sukses" and its trace number stored: the
    // token receipt (it tells the outcome, cuts the token record, prints and empties the record).
    std::function<void()> printTokenReceipt;
};

// "Kavra Client-Pembayaran Online": the prepaid electricity purchase panel that the main window's
// hidden bill panel embeds (frmMain1::oF4, created as a child of its picture box at 0, 0). It asks
// the gateway about a meter (Inquiry), shows the answer, offers the purchase amounts and buys the
// token (Beli Token) with the PIN the operator types. The inquiry sends the terminal's stored PIN.
class frmPINRequestPayment : public QWidget
{
    Q_OBJECT
public:
    frmPINRequestPayment(QWidget* parent, PrepaidPanelHost host);
    ~frmPINRequestPayment() override;

    // Controls of Frame2, the visible panel.
    QFrame* Frame2;
    QFrame* Shape2;
    MyButton* MyButton1;
    QLabel* lblCapID;
    QLabel* Label10;
    QLabel* lblNomorMeter;
    QLabel* lblCapIDPEL;
    QLabel* Label22;
    QLabel* lblIDPEL;
    QLabel* lblCapNama;
    QLabel* Label24;
    QLabel* lblNama;
    QLabel* lblCapTarifDaya;
    QLabel* Label25;
    QLabel* lblTarifDaya;
    MyButton* labelPilihanPrepaid;
    QLabel* lblPurchase01;
    QRadioButton* optPurchase01;
    QLabel* lblPurchase02;
    QRadioButton* optPurchase02;
    QComboBox* cboAmount;
    QRadioButton* optTokenBaru;
    MyButton* cmdBeliToken;
    MyButton* cmdOK;
    MyButton* cmdClear;
    QFrame* Line1;
    QFrame* Line3;
    QFrame* Line5;
    QFrame* Line6;
    // Controls outside Frame2 (covered by it).
    QLineEdit* txtPINRequest; // hidden; holds nothing: the inquiry reads the stored PIN
    MyButton* cmdBatal;
    QLabel* lblInfo;
    QLabel* lblLabels[2];
    QLabel* Label6;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label7;
    QLabel* Label5;

    // The transaction PIN of the purchase; it lives for one purchase and the window's life only.
    QString pinRQ;

    // The purchase (Beli Token, or the PIN confirmation window's OK).
    void BeliTokenPLN();
    // Empties the panel after a purchase attempt.
    void clearDataPelanggan();

    // Handlers.
    void cmdOK_Click();
    void cmdBeliToken_Click();
    void cmdClear_Click();
    void cmdBatal_Click();
    void optPurchase_Click();
    void optTokenBaru_Click();
    // cboAmount's and txtPINRequest's key filter: keyAscii is the typed character; 0 swallows it.
    void amountKeyPress(QWidget* box, int& keyAscii);

    // The panel's own exchange: terminalId, the proxy, the transport code (networkErrorCode);
    // inquiry: responseCode (answerCode), responseMessage (answerMessage), referenceNo
    // (answerReferenceNo, then the purchase's), responsePayee (answerPayee), collectionFee
    // (collectionAmount), bankName; purchase: paymentResponseCode (outcomeCode), paymentResultText
    // (outcomeMessage), paymentPayee (purchasePayee), paymentTraceNo (purchaseTraceNo), serialNo
    // (answerSerialNo), receiptText (paymentMessage).
    KolektifExchange exchange;
    int confirmAnswer = 0;
    double postpaidBillTotal = 0;
    QString postpaidPeriodList;
    QString inquirySwitchingRef;
    QString telMessageText;
    int telPiecePosition = 0;
    qint16 telPieceCount = 0;
    QString footerDate;
    QString footerTime;
    QString outletName;
    QString outletAddress;
    ReceiptWindowRecords receiptRecords;
    // How the last purchase ended.
    PurchaseEnd lastPurchaseEnd = PurchaseEnd::StatusError;

    // The product rules of the panel's log: PLN postpaid, PPLN and DEV2 prepaid, TEL the TELKOM
    // table, WOM, DEV and the card products the BII table.
    static const BillProducts& products();

    // The displays of an inquiry answer with code 0, by product.
    void showPrepaidInquiry();
    void showPostpaidInquiry();
    void showTelInquiry();
    void showInstalmentInquiry();
    void showTelkomInquiry();
    void showTelInquiryPlain();

    // The answer splitter with a display's settings: whether "|" is appended first, and the
    // characters made grave accents. Reads and empties GatewayExchange::responseData.
    void splitInquiryAnswer(bool appendSeparator, const QString& graveCharacters);
    static double feeOfValue(int valueIndex, int width);

    void clearPostpaidBillData();
    void clearPostpaidSummary();
    void resetCustomerLabels();
    void unloadPanel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void Form_Load();
    void hidePurchaseOptions();
    bool takeCustomer();
    bool confirmInquiry();
    void sendInquiry(const HeldPin& pin);
    void inquiryOutcome();
    void showDisplay();
    void inquiryFailed(const std::exception& error);
    void clearPrepaidInquiry();
    bool amountChosen();
    // The amount to pay of the option chosen now, and its option digit; nothing without a choice.
    std::optional<std::pair<double, QString>> chosenAmount() const;
    bool inquiredMeterTaken();
    // A purchase of unknown outcome for the meter, and what was kept beside its log row.
    struct PendingPurchase
    {
        UnknownOutcomeRow row;
        std::optional<KeptPrepaidPurchase> kept;
    };
    bool pendingPurchaseLooked(std::optional<PendingPurchase>& pending);
    QString pendingPurchaseOfAskedMeter() const;
    bool callStarts(const QString& product);
    GatewayCall purchaseCall(const QString& product, const QString& refAdditionalData);
    void purchase();
    std::function<void()> keptPurchase();
    void sendAdvice(const PendingPurchase& pending);
    QString adviceRecord() const;
    void tellAdviceSettled(const UnknownOutcomeRow& pending, double newChoice);
    bool answerRead(const GatewayCall& call);
    void restoreTraceStoreAfterAdvice();
    void readPurchaseAnswer(const GatewayAnswer& answer);
    PurchaseEnd purchaseOutcome();
    PurchaseEnd purchaseFailed(const std::exception& error);
    void endPurchase(PurchaseEnd end);
    void refreshList(ListRefresh refresh);
    void prepareAdvice();
    bool runStarts();
    void runEnds();
    void showBox(const QString& text, int buttons, int icon);
    void showTelMessage(bool withFees);
    void cutTelMessage();

    PrepaidPanelHost m_host;
    bool m_running = false;
    bool m_closeAfterRun = false;
    // A pending answer of the current inquiry has made its record the advice's.
    bool m_advicePrepared = false;
    // The meter the last inquiry's prepaid display showed: the Payee of its purchase and advice and
    // the key their log rows are written with. Empty until a prepaid inquiry finds a meter, and from
    // the start of every inquiry.
    QString m_purchaseMeter;
    // What the last inquiry asked about: "0" and the meter number, or "1" and the IDPEL.
    QString m_inquiredPayee;
    // An advice is under way, and what the trace number store held before it.
    bool m_advising = false;
    QString m_adviceTraceStore;
};
