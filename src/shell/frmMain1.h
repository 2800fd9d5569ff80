#pragma once

#include "mainpayment/BillPanel.h"
#include "mainpayment/BillPanelControls.h"
#include "dormant/SettlementHost.h"
#include "shell/MainWindowServices.h"
#include "mainpayment/frmPINRequestPayment.h"
#include "core/TransactionList.h"
#include "core/TransactionTotals.h"
#include "core/TransactionRow.h"
#include "crypto/StoredPin.h"
#include "prepaid/TopupSaleReceipts.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MenuControl;
struct FilterBoxes;
struct TopupSaleInputs;
struct TopupAnswerCode;
class GatewayCall;
class frmData;
struct KolektifHost;
enum class TopupMethod;
class MyButton;
class QAction;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QKeyEvent;
class QMenu;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTextEdit;
class QTimer;
class QToolBar;
class QTreeView;
class QTreeWidget;
class TransactionTableModel;
class ServiceFeed;
class UpdateDownload;
class xFrame;

// The main window: toolbar, service-message box, top-up frame, transaction list with filters and
// totals, status bar, the menu of the Setting and Kolektif pop-ups, function keys, timers, and the
// update download. Its controls are public members with the system's names. The transaction list
// frame's code is in frmMain1ListFrame.cpp: the database routines return rows and figures, the
// frame binds them.
class frmMain1 : public QMainWindow
{
    Q_OBJECT

public:
    // The window ends the process and shows the collective window through services: the
    // program's own, or a test's double, which must outlive the window.
    explicit frmMain1(MainWindowServices& services = MainWindowServices::program(), QWidget* parent = nullptr);
    ~frmMain1() override;

    // The one main window; created (and loaded) on first use with the program's services,
    // forgotten when it closes. A window made first is the one.
    static frmMain1* instance();
    static bool isLoaded();

    // The collective payment window with what it asks of this window passed down (the staff id,
    // the list refresh after a payment) and its unload connected to this window's part of it.
    frmData& collectiveWindow();
    // The transaction report window's search and totals, over this window's day range; given to
    // the report window by whoever makes it.
    SettlementHost settlementHost();
    // The receipts the top-up sales print once the gateway accepted them: the receipt drivers,
    // unless a test gives its own.
    std::unique_ptr<TopupSaleReceipts> topupReceipts;

    // Toolbar.
    QToolBar* Toolbar = nullptr;
    MyButton* MyButton4 = nullptr;
    // A toolbar button by its index (1 to 13; the even indexes are separators).
    QAction* toolbarButton(int index) const;
    bool isButtonPressed(int index) const;
    void setButtonPressed(int index, bool pressed);

    // Service-message box.
    QTextEdit* txtPesanRuravod = nullptr;

    // Left column.
    xFrame* xFrame3 = nullptr;
    xFrame* xFrameIsiUlangPulsa = nullptr;
    xFrame* xFramePembayaran = nullptr;
    xFrame* xFrameValidasiPembayaranListrikPostpaid = nullptr;
    xFrame* xFrameValidasiPembayaranListrikPrepaid = nullptr;
    QComboBox* imgCboType = nullptr;
    QComboBox* imgcboProduct = nullptr;
    QComboBox* cboAmountTopup = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* imgCboVoucherType = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* txtDestination = nullptr;
    QLineEdit* txtPINRequest = nullptr;
    MyButton* cmdIsiUlang = nullptr;
    MyButton* cmdKeluarTopup = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr; // hidden progress label of the sales
    QLabel* Label6 = nullptr;
    QLabel* lblLabels[2] = {}; // "Isi Ulang" under cmdIsiUlang, the hidden "Cek Transaksi"
    MyButton* MyButton5 = nullptr; // hidden: the status check from the frame's inputs
    MyButton* MyButton6 = nullptr; // hidden: the stored PIN check
    QLineEdit* Text1 = nullptr;
    // The hidden bill panel's controls (its three frames above are billPanelControls' frames).
    BillPanelControls* billPanelControls = nullptr;

    // Transaction list frame "DATA TRANSAKSI", list and totals.
    QWidget* xFrame1 = nullptr;
    QTreeView* ListView1 = nullptr;
    TransactionTableModel* ListView1Rows = nullptr; // the rows ListView1 shows
    QDateTimeEdit* DTPicker1 = nullptr;
    QDateTimeEdit* DTPicker2 = nullptr;
    QLineEdit* txtCariIDPel = nullptr;
    QComboBox* cboTypeTrx = nullptr;
    QComboBox* cboProduk = nullptr;
    QComboBox* imgcboTypeProduk = nullptr;
    QWidget* Frame3 = nullptr;
    QLabel* lblTotalLbr = nullptr;
    QLabel* lblTotalTrx = nullptr;
    QLabel* lblTotalSetoran = nullptr;
    MyButton* cmdExport = nullptr;
    MyButton* cmdcari = nullptr;
    MyButton* cmdLaporan = nullptr;
    QMenu* mnuPopMenu = nullptr;
    QAction* mnuCetakUlangResi = nullptr;
    QAction* mnuCekStatusTrx = nullptr;
    QMenu* mnuPopLaporan = nullptr;
    QAction* mnuLaporanBulanan = nullptr;
    QAction* mnuLaporanHarian = nullptr;

    // Status bar.
    QLabel* Label37 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* lblVersiKavra = nullptr;
    QLabel* lblVersi = nullptr;
    QLabel* lblTerminalID = nullptr;
    QLabel* lblTID = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* lblStaff = nullptr;
    QLabel* Label45 = nullptr;
    QLabel* lblServerName = nullptr;
    QLabel* Label38 = nullptr;
    QLabel* lblDatabaseName = nullptr;
    QLabel* lblWaktu = nullptr;
    QLabel* lblWaktuTrx = nullptr;
    QFrame* frameFooter = nullptr;

    // Separator lines and scroll bars.
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Line3 = nullptr;
    QFrame* Line4 = nullptr;
    QFrame* Line5 = nullptr;
    QFrame* Line6 = nullptr;
    QFrame* Line7 = nullptr;
    QFrame* Line8 = nullptr;
    QFrame* Line9 = nullptr;
    QFrame* Line10 = nullptr;
    QFrame* Lineupper = nullptr;
    QFrame* Linebottom = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QFrame* framescroll = nullptr;

    // Timers, feed, menu, update.
    QTimer* Timer1 = nullptr;
    QTimer* tmrInfoKavra = nullptr;
    ServiceFeed* sockPesanLayanan = nullptr;
    MenuControl* menuControl = nullptr;
    UpdateDownload* http = nullptr;

    // Published members.
    bool statusBatalInq = false;
    qint16 errnumber = 0;
    QString errmsg;
    qint16 errnumber2 = 0;
    QString errmsg2;
    QString tokenItemID;
    QString cardNo;
    QString firstName;
    // The embedded prepaid purchase panel (frmMain1BillPanel.cpp).
    QPointer<frmPINRequestPayment> oF4;
    // The embedded prepaid panel's window and the parent it had before it was embedded.
    QPointer<QWidget> mlF2Ptr;
    QPointer<QWidget> mlP2Ptr;
    // Unloads the embedded prepaid panel, if any, and embeds a new one in Picture3
    // (frmMain1BillPanel.cpp). Every step is attempted.
    void setFormInquiryPLN_Prepaid();
    // Unloads the embedded prepaid panel and forgets it; fails when there is none.
    void clearHwnd();
    // Makes the window a child of the container at its top-left corner, its size kept; returns the
    // window's previous parent.
    QWidget* pAssignContainer(QWidget* window, QWidget* container);
    void pSetWinStyle(QWidget* window);

    // Top-up frame (frmMain1TopupFrame.cpp) and the prepaid sales (frmMain1TopupSales.cpp).
    void initTopupTypeCombo();
    void imgCboTypeClick();
    void imgcboProductClick();
    void imgCboVoucherTypeClick();
    void cmdIsiUlangClick();
    void cmdKeluarTopupClick();
    void MyButton5Click();
    void MyButton6Click();
    // The frame's key filter: keyAscii is the typed character; 0 swallows it.
    void topupKeyPress(QWidget* box, int& keyAscii);
    void enableTopupInputs();
    void enableTokenInputs();
    void clearTopupInputs();
    void sendTopupRequest();
    void sendTokenRequest();
    void checkTopupStatus();
    // The transaction list's "Cek Status Transaksi": the selected row's texts (empty when the list
    // has no row) and the identity of its tblTransactionLog row (0: none), its confirmation, then
    // checkTopupStatusOfRow, whose outcome changes that row only.
    void mnuCekStatusTrxClick(const std::optional<TransactionRow>& selectedRow);
    // askFirst false: the operator has already chosen the check (offered before a sale).
    void checkTopupStatusOfRow(const TransactionRow& row, bool askFirst = true);
    // F3 and "Cek Saldo (F3)".
    void askBalanceInquiry();
    QString getTokenCode() const;
    QString getTokenPass() const;
    // True while a call of the top-up family runs: the frame's inputs, the F-keys, the toolbar and
    // every item that starts a call are refused until it ends.
    bool isTopupRunning() const { return m_topupRunning; }
    // A top-up or a run of the bill panel is under way: both use errnumber, so each refuses to
    // start while the other runs.
    bool gatewayRunOpen() const
    {
        return m_topupRunning || m_purchaseRunning || (billPanel && billPanel->runInProgress());
    }

    // The hidden bill panel's code (nothing opens the panel).
    std::unique_ptr<BillPanel> billPanel;

    // Load steps that other windows and tests reach.
    void fillBillerCombo();
    void clearCollectiveTempTables();
    void buildMainMenu();
    void resetTotalLabels();

    // The transaction list frame (frmMain1ListFrame.cpp).
    TransactionFilter currentFilter() const;
    void typeTrxChosen();
    void productChosen();
    void searchWithFilter();
    void searchByCustomerId();
    void refreshTransactions();
    // After a sale or a purchase: the list and its totals as listTodayWithoutFilter or
    // refreshTransactions would show them, changed by the sale's own log row (0: none written)
    // where the list allows it, else refilled by them.
    void listTodayChangedBy(qint64 rowId);
    void refreshTransactionsChangedBy(qint64 rowId);
    void reprintSelectedRow();
    void checkStatusOfSelectedRow();
    void exportTransactionList();
    void chooseMonthlyRecap();
    void showDailyRecap();
    void ColorListView(const QColor& oddRows, const QColor& evenRows);
    void ColorListviewRow(QTreeView& list, const QColor& oddRows, const QColor& evenRows);

    // Keys, toolbar and menu.
    void functionKey(int key);
    void toolbarClick(int index);
    void menuItemClick(int index);
    void popupSettingMenu();
    void popupKolektifMenu();
    void runTerpaduButton();
    void confirmLogout();
    void exitRule();
    void openWebReport();
    void startCalculator();
    void startExplorer();

    // Layout and scrolling.
    void resizeLayout(int widthTwips, int heightTwips);
    void resetMainLayout();
    void verticalScroll(int value);
    void horizontalScroll(int value);

    bool lastSearchFound = false;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadWindow();
    void afterKolektifUnload();
    BillPanelHost billPanelHost();
    KolektifHost kolektifHost();
    BillPanelWindowLinks billPanelWindowLinks();
    void setBillRunInputsEnabled(bool enabled);
    bool deferCloseDuringBillRun();
    QList<QWidget*> topupInputs() const;
    void clearPinRequest();
    void scrollToLastRow();
    void listTodayWithoutFilter();
    bool searchListWithFilter();
    void showListRows(const std::function<TransactionRowBlock()>& query);
    // What the list shows, so that a sale can change it by its row (frmMain1ListFrame.cpp).
    enum class ListSource { Other, Today, Search };
    struct CountedTotals
    {
        qint64 count = 0;
        qint64 amount = 0;
    };
    void rememberListSource(ListSource source, const TransactionFilter& filter);
    bool listChangedBy(ListSource refill, qint64 rowId);
    int lineOfRow(qint64 rowId) const;
    int placeOfNewRow(const TransactionRow& row) const;
    void showCountedTotals();
    ListSource m_listSource = ListSource::Other;
    TransactionFilter m_listedFilter;
    QDate m_listedDay;
    qint64 m_lastLoggedRow = 0; // the log's highest identity when the list was filled or changed
    bool m_listInQueryOrder = false; // the lines stand by time, then identity, as the index gives them
    // The totals counted from the listed rows, kept when they agree with what the totals routines
    // showed after the fill (type "Semua Trx" only); nothing when the totals must be read again.
    std::optional<CountedTotals> m_countedTotals;
    void showSheetCount(const std::optional<QString>& sheets);
    void showTotalFigures(const std::optional<TotalFigures>& figures);
    void showTotalsWithFilter();
    void showTotalsOfType(const TransactionFilter& filter);
    TransactionFilter withListDays(const TransactionFilter& texts) const;
    bool listFrameEvent(QObject* watched, QEvent* event);
    bool filterKeyPress(QComboBox* combo, QKeyEvent* key);
    void enterInFilter(QComboBox* combo);
    FilterBoxes filterBoxes() const;
    void buildControls();
    void buildToolbar();
    void buildTransactionList(QWidget* parent);
    QWidget* buildTransactionFrame();
    QWidget* buildTotalsPanel();
    void buildTopupFrame();
    void buildStatusBar();
    void buildLines();
    void appendProductNames(const QStringList& names);
    void applyStrukChecks();
    void showTopupFrame();
    void hideLeftFrames();
    void blinkServiceMessage();
    void showClock();
    void focusOnEscape();
    void collectiveRule(const QString& productCode);
    void optionRule(const QString& key);
    void startUpdateProfile();
    void startTool(const QString& program, const QStringList& arguments);
    void sendBalanceInquiryFromMain();
    void moveScrolled(int dx, int dy);
    void closeWithoutPointOfSale();

    MainWindowServices& m_services;
    QString m_serverName;
    QString m_databaseName;
    bool m_focusOnEscapePending = false;
    int m_lastVScroll = 0;
    int m_lastHScroll = 0;
    class TopupRun;
    struct TopupSaleEnd;
    void installTopupFrameHandlers();
    void fillPinFromStore();
    void showPinRequest(HeldPin pin);
    HeldPin pinRequest() const;
    bool tokenLookupsFound();
    TopupFrameInputs topupFrameInputs() const;
    void refreshTopupList(const TopupSaleEnd& end);
    bool sendSale(TopupMethod method, const TopupSaleInputs& sale, TopupSaleEnd& end);
    bool callAccepted(const GatewayCall& call, TopupMethod method, const TopupSaleEnd& end);
    void endUnknownOutcome(const TopupSaleEnd& end, const QString& detail);
    bool earlierSalesSettled(const QString& destination);
    bool answerAccepted(const TopupAnswerCode& code, const TopupSaleEnd& end);
    bool statusAnswerNamesRow(const TransactionRow& row) const;
    void endForeignStatusAnswer(const TopupSaleEnd& end);
    void offerReceipt(const QString& question, const std::function<void()>& print);
    bool logNewSale(const QString& type, const QString& productId, const TopupSaleInputs& sale, TopupSaleEnd& end);
    void endTopupSale(const TopupSaleEnd& end);
    void topupFailed(const std::exception& error, const TopupSaleEnd& end);
    void printTopupFamilyReceipt(const std::function<void()>& print);

    QString tokenProductCode;
    QString tokenId;
    QString m_statusVoucherLetter;
    // The stored PIN behind txtPINRequest, which shows only its mask; it goes when the box is emptied.
    HeldPin m_pinRequest;
    bool m_topupRunning = false;
    bool m_purchaseRunning = false; // the purchase panel's call is under way
    PrepaidPanelHost purchasePanelHost();
    // What a bill run disabled of this window, as it was before.
    struct BillRunHeld
    {
        QList<QPair<QPointer<QWidget>, bool>> widgets;
        QList<QPair<QString, bool>> menuItems;
        bool collectiveButton = true;
        void clear() { *this = BillRunHeld{}; }
    };
    BillRunHeld m_billRunHeld;
    bool m_closeAfterBillRun = false;
    bool m_strukSwitches[7] = {};
    bool m_strukChecks[7] = {};
};
