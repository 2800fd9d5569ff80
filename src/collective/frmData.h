#pragma once

#include "windows/BatchRun.h"
#include "gateway/BillPaymentLog.h"
#include "gateway/BillRequests.h"
#include "gateway/KolektifData.h"
#include "collective/DataReport8.h"
#include "gateway/KolektifExchange.h"
#include "collective/KolektifHost.h"
#include "gateway/KolektifInquiryRow.h"
#include "receipts/PostpaidReceiptLayout.h"
#include "receipts/ReceiptWindowRecords.h"
#include "windows/frmResponseInquiry.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class MyButton;
class PictureBox;
class ResultRowsModel;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class QTableView;
class QTimer;
class QTreeWidget;
struct GatewayAnswer;
struct ResponseCodeEntry;

// The collective bill payment window "Kavra Client-Pembayaran-Pembayaran Terpadu": persons in
// charge (PIC) and their customers, the batch work lists, the batch bill check and the batch
// payment. One instance (frmData::instance(host)), loaded when first referred to, with what the
// window that opens it passes down.
//
// Its code lives in one file per page and run: this file's .cpp holds the layout and the load,
// frmDataLists the list and combo fillers, frmDataPersons the first two tabs, frmDataWorkLists the
// work lists and the export, frmDataBatchRun what both runs share, frmDataBatchInquiry and
// frmDataBatchPayment the runs, frmDataDirectRuns their older forms, frmDataGridSaves the uncalled
// saves and export of the first tabs, frmDataMonthlyReset the reset offered at each opening,
// frmDataInquiry and frmDataPayment the gateway exchanges of one customer, frmDataParsers their
// answer parsers, frmDataReceipts and frmDataLegacyReceipts the receipts, frmDataReport
// "Cetak Kolektif".
class frmData : public QDialog
{
    Q_OBJECT

public:
    // The loaded window; when none is loaded, one is made now with the host given by the window that
    // opens it (there is no window without one). A loaded window keeps the host it was made with.
    static frmData& instance(const KolektifHost& host);
    // The loaded window, for those that reach it only while it is loaded; nullptr when none is.
    static frmData* loaded();
    static bool isLoaded();
    // Unloads the window when it is loaded (the steps of its unload, each ignoring its failure).
    // Refused while a run is under way: false then.
    static bool unloadWindow();
    // A batch run of the loaded window is under way.
    static bool runInProgress();

    // What the window that opened this one gave it when it was made (its staff id, its list refresh).
    const KolektifHost host;
    // The receipt drivers a successful payment calls with the customer it paid; they handle their own
    // failures.
    std::function<void(KolektifReceipt, const QString& customerId)> printStruk =
        [this](KolektifReceipt receipt, const QString& customerId) { printReceipt(receipt, customerId); };

    // Set False by every run before its first customer; True after "Batal" of the response window.
    bool statusBatalInq = false;
    bool running() const { return batchRun.running(); }

    KolektifExchange kolektifExchange;
    KolektifInquiryRow kolektifInquiryRow;
    QString kolektifBillTotal; // the window's copy of the postpaid bill total

    // The run: one at a time, its fixed copy of the batch PIC's BL customers and its PIN.
    BatchRun batchRun{runHooks(), kolektifExchange.pin};
    qint32 batchTotal = 0;

    // Tab strip and its three pages.
    QTabBar* TabStrip1;
    QFrame* Frame3;  // "Data PIC"
    QFrame* Frame2;  // "Data Pelanggan"
    QFrame* Frame12; // "Pembayaran / Cek Tagihan"

    // "Data PIC".
    QLineEdit* txtNamaPIC;
    QLineEdit* txtAlamatPIC;
    MyButton* cmdSimpanDataPIC;
    QLineEdit* txtCariIDPelanggan;
    QTreeWidget* ListView3;
    QTableView* DataGrid1; // under ListView3; only saveDataPICGrid binds it
    QTreeWidget* ListView5;
    // The two frames of a delete by typed name, hidden: nothing shows them.
    QGroupBox* fraHapusDataPIC;
    QLineEdit* txtNamaPIChapus;
    QGroupBox* fraHapus;
    MyButton* cmdHapus;

    // "Data Pelanggan".
    QComboBox* cboNamaPIC;
    QLineEdit* txtCustomerID;
    MyButton* cmdSimpanDataCustomer;
    QComboBox* cboResetDataKolektif;
    MyButton* cmdHapusKolektif;
    QComboBox* cboHapusDataPIC;
    MyButton* cmdHapusDataPIC;
    QComboBox* cboHapusCustID;
    MyButton* cmdHapusCustomer;
    QTreeWidget* ListView2;
    QTableView* DataGrid2; // hidden; only saveDataCustomerGrid binds it

    // "Pembayaran / Cek Tagihan".
    QComboBox* cboNamaPICbatch;
    MyButton* cmdBayar;
    MyButton* cmdBatchInquiry;
    MyButton* cmdBatchExport;
    MyButton* cmdBatalBatchPayment;
    QComboBox* cboStatusTrx;
    MyButton* cmdCetakKolektif;
    QTreeWidget* ListView1; // BL
    QTreeWidget* ListView4; // BB and L
    QWidget* cmdBelumBayarKolektif; // "<<"
    QWidget* cmdBayarKolektif;      // ">>"
    QLabel* Label5;  // Kolektif PIC
    QLabel* Label4;  // ID Pelanggan
    QLabel* Label14; // Status
    QLabel* Label29; // Total Setoran

    QLabel* lblcopy;
    QTimer* Timer1;
    PictureBox* MyButtonDefSkin;
    QMenu* mnuPopup;
    QAction* mnuBayar;
    QAction* mnuTunggakan;
    QMenu* mnuDelete;
    QAction* mnuDeleteData;

    QString askExportFileName();

    // --- list and combo fillers ---
    void fillListPIC();
    void fillListBLandLBB();
    void fillListCustomerPIC(const QString& picName);
    void searchCustomerKolektif();
    void listCustomerIDHapus(const QString& picName);
    void fillComboNamaPIC();
    void fillComboNamaPICbatch();
    void fillComboHapusDataPIC();
    void fillComboResetDataKolektif();
    void fillComboHapusCustID();
    // The batch PIC's BL customers (customerID, totalTagihan), read afresh; none without a PIC.
    QList<QStringList> loadBatchWorkList();
    void renumberNoKolektif(qint16 picId);
    void renumberNoKolektifBL(qint16 picId);
    void renumberNoKolektifLBB(qint16 picId);
    QString selectedPicId = QStringLiteral("0");

    // --- handlers (the operator's events) ---
    void TabStrip1_Click();
    void cmdSimpanDataPIC_Click();
    void cmdSimpanDataCustomer_Click();
    void cboNamaPIC_Click();
    void cmdHapusDataPIC_Click();
    void cboHapusDataPIC_Change();
    void cboHapusDataPIC_Click();
    void cmdHapusCustomer_Click();
    void cboResetDataKolektif_Click();
    void cmdHapusKolektif_Click();
    void txtCariIDPelanggan_Change();
    void cboNamaPICbatch_Click();
    void cmdBayarKolektif_Click();
    void cmdBelumBayarKolektif_Click();
    void cmdBatchExport_Click();
    void cmdBatchInquiry_Click();
    void cmdBayar_Click();
    void cmdCetakKolektif_Click();
    void cmdBatalBatchPayment_Click();
    void Timer1_Timer();
    void resetMonthlyKolektif();
    void clearBatchProgress();
    void cmdHapus_Click(); // the hidden delete by typed name

    // --- procedures no control calls ---
    // The person's save that shows tblDataPIC in DataGrid1; the customer's save that shows
    // tblDataCustomer in DataGrid2.
    void saveDataPICGrid();
    void saveDataCustomerGrid();
    // The reset of the first person's customers, when there is any customer.
    void resetDataKolektifFirstPIC();
    // Every person (idPIC, Nama, Alamat) to a tab-separated file the operator names.
    void exportDataPIC();
    // The older forms of "Cek Tagihan" and "Bayar": no product dispatch, the postpaid electricity
    // rows whatever the product, a walk that ends at an answer the run does not know.
    void runBatchInquiryDirect();
    void runBatchPaymentDirect();

    // The monthly reset's key for a date: the previous month's abbreviation and its two-digit year.
    static QString monthlyResetKey(const QDate& today);

    // One customer's bill inquiry (presentmentInquiry) for the loops.
    void sendBillInquiryKolektif(const QString& customerId);
    // One customer's bill payment (paymentRequest) right after its re-inquiry answered 0.
    void sendBillPaymentKolektif(const QString& customerId);

    // The answer parsers of a successful inquiry; each shows the inquiry response window.
    void parsePlnInquiryKolektif();
    void parseTelWomInquiryKolektif();
    void clearKolektifPlnBill();
    void clearKolektifTelWomInquiry();

    // What the window's receipts read: its switches, page set-up, trace-line fields and message.
    ReceiptWindowRecords receiptRecords;

    // The receipt drivers after a successful payment (postpaid electricity; telephone and
    // instalment from the answer's Message). Each handles its own failures.
    void printStrukPaymentKolektif(const QString& customerId);
    void printStrukPesanKolektif();
    // The driver of the receipt: printStrukPaymentKolektif or printStrukPesanKolektif.
    void printReceipt(KolektifReceipt receipt, const QString& customerId);

    // "Cetak Kolektif": the collective report of a person's customers of one status (the texts of
    // cboNamaPICbatch and cboStatusTrx).
    void cetakKolektif(const QString& picName, const QString& status);
    KolektifReportFigures kolektifReport;

    // The layouts the drivers choose.
    void printPostpaidReceiptPageKolektif(const QString& customerId);
    void printPostpaidReceiptLptWide();
    void printPostpaidReceiptLptNarrow();
    void printMessageReceiptLptWideKolektif();
    void printMessageReceiptLptWideKolektif2();
    void printMessageReceiptLptNarrowKolektif();
    void printMessageReceiptPageSideKolektif();
    void printMessageReceiptPageStackedKolektif();
    // The two older postpaid layouts of LegacyPostpaidReceipt (nothing calls them).
    void printLegacyPostpaidReceiptPage(const QString& customerId);
    void printLegacyPostpaidReceiptLpt(const QString& customerId);

signals:
    // The window's unload has run (its opener takes back what it lent).
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // While the window shows, the boxes it asks (and every other box asked without an owner) are
    // its own, so that it stays over the main window while they show.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit frmData(const KolektifHost& host, QWidget* parent = nullptr);
    ~frmData() override;

    void buildControls();
    void buildPicPage();
    void buildCustomerPage();
    void buildBatchPage();
    void buildProgressPanel(QWidget* page);
    void connectHandlers();
    void load();
    void showPage(int index);

    void unload();
    QWidget* noticeOwner();
    // The inquiry response window over this window (none while a run goes on after it closed).
    void showResponseInquiry(const QString& text);
    // The program's files the host names, which no export of the window may replace.
    ProgramFiles programFiles() const;
    ResponseInquiryOpener responseOpener();
    void showNotice(const QString& text, int autoConfirmMs);
    void tellEchoRefused();

    // Key handling of the entry boxes and combos; true when the key was taken.
    bool entryKeyPress(QObject* watched, int key, const QString& text);
    void moveSelectedCustomer(const QTreeWidget& from, const QString& status);
    void listMouseDown(QTreeWidget* list, Qt::MouseButton button, const QPoint& at);

    // Runs: decision of one run at a time.
    BatchRun::Hooks runHooks();
    bool beginRun();
    void endRun();
    void setRunInputsEnabled(bool enabled);
    bool runStopped() const;
    void runBatchInquiryPLN(const QString& product);
    void runBatchInquiryTEL(const QString& product);
    void runBatchInquiryPGN(const QString& product);
    void runBatchPayment(const QString& product);
    void payOneCustomer(const QString& product, QStringList& awaitingCheck);
    bool paidThisMonth(const QString& product);
    std::optional<EarlierPaymentCheck> earlierPaymentBeforeInquiry(const QString& product, QStringList& awaitingCheck);
    bool earlierPaymentSettled(const EarlierPaymentCheck& earlier, const QString& product, const QString& customerId,
                               QStringList& awaitingCheck);
    bool takeBatchPin(const QString& prompt);
    void runOlderForm(const std::function<void()>& first, const std::function<void(const QString& product)>& run);
    bool payOneCustomerDirect(const QString& product, QStringList& awaitingCheck);
    void tellCustomersAwaitingCheck(const QStringList& customerIds);
    QString paymentRunStopText() const;
    // electricityRows: the answer is written as a postpaid electricity bill whatever the product.
    void recordInquiryBill(const QString& product, bool electricityRows = false);
    void recordPaymentReInquiry(const QString& product, const QString& customerId);
    void recordPaymentOutcome(const QString& product, const QString& customerId);
    KolektifData::InquiredBill electricityBill(const QString& status) const;
    KolektifData::InquiredBill telephoneBill(const QString& status) const;
    void addToBatchTotal(double amount, const QString& prefix);
    bool copyWorkList(bool telephoneTotals);
    // goesOn, when given, is asked after each customer; false ends the walk as its end would.
    bool walkWorkList(bool telephoneTotals, const std::function<void()>& oneCustomer, const std::function<bool()>& goesOn = {});
    void endBatchInquiry();
    void refreshAfterAnswer(bool customerList, const QString& customerListPic);
    // The batch lists and, with a person named, the customer list show what a refill would show.
    void refreshRunLists(bool batchLists, const std::optional<QString>& customerListPic);
    // What the batch lists and the customer list show: the person each was last filled for (none
    // after a failed fill; all forgotten when a run begins), the id found for that person, and the
    // customers a run has reached since.
    struct RunLists
    {
        std::optional<QString> batchPic;
        std::optional<QString> batchPicId;
        std::optional<QString> customerPic;
        std::optional<QString> customerPicId;
        QStringList batchReached;
        QStringList customerReached;
    };
    RunLists runLists;
    std::optional<std::pair<QString, QString>> runProxy; // name and bypass
    void readRunProxySettings();
    void showReachedLines(bool batchLists, bool customerList);
    void forgetPin();
    void emptyCustomerIdList();
    void refillCombo(QComboBox* combo, void (frmData::*filler)());
    bool checkDuplicatePIC();
    bool warnDuplicatePIC();
    bool picEntryIncomplete();
    bool insertCustomerOfEntry();
    void readyForNextCustomer();
    void bindGrid(QTableView* grid, const ResultSet& rows);
    void resetDataKolektif();
    void reportRunFailure(const std::exception& error);
    bool gatherKolektifReport(const QString& picName, const QString& status, DataReport8& report, ReportRows& rows);

    void judgeInquiryAnswer();
    BillRequests::RequestValues requestValues(const QString& customerId) const;
    void showRefusedInquiry();
    void inquiryFailed(const std::exception& error);

    void paymentOutcomeUnknown(const BillRequests::UnknownPaymentOutcome& unknown, const QString& customerId);
    void paymentOutcome(bool& accepted, const QString& customerId);
    void paymentSucceeded(const QString& customerId);
    void tellPaymentNotRecorded(const QString& why, const QString& customerId);
    void paymentFailed(const std::exception& error, bool accepted, const QString& customerId);

    void printBankLogoKolektif();
    PostpaidReceiptValues postpaidReceiptValues(int month, PostpaidPaddingTable padding);
    void printPostpaidReceiptLpt(const PostpaidLptLayout& layout);

    QPointer<QWidget> m_boxOwnerBefore; // the owner of unowned boxes before the window showed
    bool m_filling = false; // a filler is changing a combo: its Change handler stays quiet
};
