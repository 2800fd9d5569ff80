#pragma once

#include "mainpayment/BillPanelRuns.h"

#include <QColor>
#include <QPointer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class BillPanel;
class MyButton;
class PictureBox;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class xFrame;

// The batch routines the bill entry actions start, by the family of the product code.
enum class BatchFamily { Pln, Npln, Tel, Pgn, Suf, Adr };
// The family whose routines "Cek Tagihan" and "Bayar" run for a product code (compared exactly);
// none for every other code, the prepaid ones and the empty code among them.
std::optional<BatchFamily> batchFamilyOf(const QString& productCode);

// One routine of the panel's batch runs (runMultiInquiryPLN, runMultiPaymentPLN, ...).
using BatchRoutine = void (BillPanelRuns::*)();

// One family's batch inquiry and batch payment.
struct BatchRoutines
{
    BatchRoutine inquiry = nullptr;
    BatchRoutine payment = nullptr;
};

// The routines a family runs, named in a switch over the families: a family left out does not build.
BatchRoutines batchRoutinesOf(BatchFamily family);

// "Ruravod dengan server mengalami gangguan. Error description : <description>, Silahkan Hubungi
// Layanan Pelanggan Kavra."
QString panelConnectionFailureText(const std::exception& error);

// The "Bayar" confirmation: the customer numbers of the list in its order.
QString paymentConfirmationText(const QStringList& customerIds);

// What the panel's controls reach of the main window around them.
struct BillPanelWindowLinks
{
    QWidget* topupFrame = nullptr; // xFrameIsiUlangPulsa
    QLabel* Label5 = nullptr;      // the top-up frame's status label
    std::function<void()> setFormInquiryPLN_Prepaid;
    // The close button's steps: toolbar button 3 not pressed, the embedded prepaid panel hidden.
    std::function<void()> releasePaymentButton;
    std::function<void()> hidePurchasePanel;
    // The embedded prepaid panel's "Inquiry" button, or none.
    std::function<QWidget*()> purchaseInquiryButton;
    // A run of the window (a top-up, a batch) is under way: the actions start nothing.
    std::function<bool()> runOpen;
    // The window's inputs a batch run holds besides the panel's: the top-up frame's actions and
    // the collective commands.
    std::function<void(bool)> setRunInputsEnabled;
    // The collective window's lists, when that window is loaded.
    std::function<void()> refreshCollectiveLists;
    // "Cek Tagihan" or "Bayar" has returned, however its run ended.
    std::function<void()> batchEnded;
};

// The main window's hidden bill panel as the operator would see it: the panel frame with the biller
// and type lists and the number boxes, the postpaid validation frame with the collective customer
// list, its actions and the change calculator, and the prepaid validation frame that hosts the
// prepaid purchase panel. The controls keep the system's names; nothing in the running program
// shows the frames. Selection: BillPanelSelection.cpp; list: BillPanelCustomerList.cpp; actions:
// BillPanelActions.cpp. The list code is the view of the panel's batch runs, which it owns.
class BillPanelControls : public QObject, public BillPanelRunView
{
    Q_OBJECT

public:
    // Builds the three frames, hidden, inside the main window's transaction frame.
    BillPanelControls(QWidget* transactionFrame, BillPanel& panel, BillPanelWindowLinks links);

    // The panel frame "PEMBAYARAN".
    xFrame* xFramePembayaran = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label22 = nullptr;
    QComboBox* imgCboProduct1 = nullptr;
    QLabel* Label23 = nullptr;
    QComboBox* imgCboType1 = nullptr;
    QRadioButton* OptNoMeter = nullptr;
    QRadioButton* OptIDPel = nullptr;
    QLineEdit* txtCustomerID = nullptr;  // meter number, or the customer number
    QLineEdit* txtCustomerID2 = nullptr; // customer number of a prepaid meter
    QLineEdit* txtAmount = nullptr;
    QComboBox* cboAmount = nullptr;
    QLineEdit* txtKodeArea = nullptr;
    QLineEdit* txtNoTelp = nullptr;
    MyButton* cmdKeluar1 = nullptr;
    QLineEdit* txtSMSPembayaran = nullptr; // hidden, no behaviour
    MyButton* cmdKeluar = nullptr;         // hidden, no behaviour

    // The postpaid validation frame: the collective customer list.
    xFrame* xFrameValidasiPembayaranListrikPostpaid = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QLabel* lblIDPel1 = nullptr;
    QLineEdit* txtCustomerID1 = nullptr;
    MyButton* cmdSimpanDataPelanggan = nullptr;
    MyButton* cmdOK = nullptr;
    MyButton* cmdMultiPayment = nullptr;
    MyButton* cmdHapusPembayaran = nullptr;
    QLineEdit* txtHitungBayar = nullptr;
    QLineEdit* txtHitungTagihan = nullptr;
    QLineEdit* txtHitungKembalian = nullptr;
    QMenu* mnuPopKolektif = nullptr;
    QAction* mnuDelete = nullptr;

    // The prepaid validation frame.
    xFrame* xFrameValidasiPembayaranListrikPrepaid = nullptr;
    PictureBox* Picture3 = nullptr;

    // The ProductID of the chosen biller: the key of the type look-up.
    QString selectedProductId;
    // The answer of the last "Bayar" confirmation.
    int paymentConfirmAnswer = 0;
    std::unique_ptr<BillPanelRuns> runs;
    // Runs one batch routine on `runs`; tests record the routine here instead.
    std::function<void(BatchRoutine)> runBatchRoutine = [this](BatchRoutine routine) { (runs.get()->*routine)(); };

    // ---- biller and type selection ----
    void fillBillerCombo();
    void imgCboProduct1Click();
    void imgCboProduct1KeyPress(int& keyAscii);
    void imgCboType1Click();
    void imgCboType1Change();
    void imgCboType1KeyPress(int& keyAscii);
    void OptNoMeterClick();
    void OptIDPelClick();
    void cmdKeluar1Click();
    void enableMeterNumberEntry();
    void hideCustomerNumberEntry();
    void hidePostpaidValidationFrame();

    // ---- collective customer list ----
    void fillCustomerInqTempList();
    void saveCustomerIdToList();
    void clearCustomerInqTemp() override; // failures rise to the caller
    // The customer's rows leave the tables and its line the list; the other lines stay.
    void removeCustomerInqTemp(const QString& customerId) override;
    void mnuDeleteClick();
    void clearCollectiveTempTables();
    // The work list of a batch run: customerID and totalTagihan of every row of the table
    // (reported and empty on a failure).
    QList<QStringList> openCustomerInqTemp() override;
    void refreshCustomerLine(const QString& customerId) override;
    void scrollToLastItem() override;
    void setStatusCaption(const QString& text) override;
    void setBillTotalText(const QString& text) override;
    void focusCustomerEntry() override;
    void setPaymentButtonEnabled(bool enabled) override;
    void setRunInputsEnabled(bool enabled) override;
    void refreshCollectiveLists() override;
    void txtCustomerID1KeyPress(int& keyAscii);
    void txtHitungBayarKeyPress(int& keyAscii);
    void txtHitungBayarChange();
    void cmdHapusPembayaranClick();

    // ---- bill entry actions ----
    void cmdOKClick();
    void cmdMultiPaymentClick();
    void numberBoxKeyPress(QLineEdit* box, int& keyAscii);

    // Colours of the two number boxes.
    static QColor activeBoxColour();
    static QColor inactiveBoxColour(); // &HFFC0C0
    static QColor hiddenBoxColour();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanelFrame(QWidget* transactionFrame);
    void buildPostpaidFrame(QWidget* transactionFrame);
    void buildPrepaidFrame(QWidget* transactionFrame);
    void buildCashFields(QWidget* frame);
    void connectHandlers();

    void billerLookUp();
    void typeLookUp();
    void fillTypeList(const QString& billerName);
    void showBillerView(const QString& billerName);
    void postpaidSetUp();
    void showPostpaidFrame(bool postpaid);
    void setNumberBox(QLineEdit* box, bool enabled, const QColor& colour);
    void chooseNumberBox(QLineEdit* chosen, QLineEdit* other);
    void focusOn(QWidget* widget);

    void scrollListToEnd();
    void showChange();
    void dispatchBatch(MyButton* button, BatchRoutine BatchRoutines::*step);
    bool runOpen() const;
    QStringList listedCustomerIds() const;

    QTreeWidgetItem* customerLine(const QString& customerId) const;
    QList<QWidget*> runInputs() const;

    BillPanel& m_panel;
    BillPanelWindowLinks m_links;
    // The inputs a run disabled, with the state each had before.
    QList<QPair<QPointer<QWidget>, bool>> m_heldInputs;
    bool m_deleteWasEnabled = true;
};
