// What the main window gives its hidden bill panel: the links of the panel's controls, and the
// embedding of the prepaid purchase panel in the prepaid validation frame's Picture3.

#include "shell/frmMain1.h"

#include "core/KavraError.h"
#include "shell/MenuControl.h"
#include "controls/PictureBox.h"
#include "shell/PosLink.h"
#include "mainpayment/PrepaidReceiptDriver.h"
#include "core/SkipFailingSteps.h"
#include "collective/frmData.h"
#include "controls/xFrame.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

namespace {

KavraError objectNotSet(const QString& source)
{
    return KavraError(KavraError::ObjectVariableNotSet, QStringLiteral("Object variable or With block variable not set"),
                      source);
}

} // namespace

BillPanelWindowLinks frmMain1::billPanelWindowLinks()
{
    BillPanelWindowLinks links;
    links.topupFrame = xFrameIsiUlangPulsa;
    links.Label5 = Label5;
    links.setFormInquiryPLN_Prepaid = [this] { setFormInquiryPLN_Prepaid(); };
    links.releasePaymentButton = [this] { setButtonPressed(3, false); };
    links.hidePurchasePanel = [this] {
        if (!oF4)
            throw objectNotSet(QStringLiteral("cmdKeluar1_Click"));
        oF4->hide();
    };
    links.purchaseInquiryButton = [this]() -> QWidget* {
        return oF4 ? oF4->findChild<QWidget*>(QStringLiteral("cmdOK")) : nullptr;
    };
    links.runOpen = [this] { return gatewayRunOpen(); };
    links.setRunInputsEnabled = [this](bool enabled) { setBillRunInputsEnabled(enabled); };
    links.refreshCollectiveLists = [] {
        if (frmData* collective = frmData::loaded())
            collective->fillListBLandLBB();
    };
    links.batchEnded = [this] {
        // The window was closed during the run: the close completes now that the run is out of it.
        if (m_closeAfterBillRun)
            QTimer::singleShot(0, this, [this] { close(); });
    };
    return links;
}

// Besides the panel's own inputs, a bill run holds the top-up frame's actions and the collective
// commands, and gives each back as it was.
void frmMain1::setBillRunInputsEnabled(bool enabled)
{
    const QStringList collectiveKeys = {QStringLiteral("keyPLN"), QStringLiteral("keyTELKOM")};
    if (!enabled) {
        m_billRunHeld.clear();
        for (QWidget* input : topupInputs())
            m_billRunHeld.widgets.append({input, input->isEnabled()});
        for (const QString& key : collectiveKeys)
            m_billRunHeld.menuItems.append({key, menuControl->isEnabled(key)});
        m_billRunHeld.collectiveButton = toolbarButton(11)->isEnabled();
        for (QWidget* input : topupInputs())
            input->setEnabled(false);
        for (const QString& key : collectiveKeys)
            menuControl->setEnabled(key, false);
        toolbarButton(11)->setEnabled(false);
        return;
    }
    for (const auto& [input, wasEnabled] : std::as_const(m_billRunHeld.widgets)) {
        if (input)
            input->setEnabled(wasEnabled);
    }
    for (const auto& [key, wasEnabled] : std::as_const(m_billRunHeld.menuItems))
        menuControl->setEnabled(key, wasEnabled);
    toolbarButton(11)->setEnabled(m_billRunHeld.collectiveButton);
    m_billRunHeld.clear();
}

// Closing the window during a bill run ends the run at its next step; the window stays until the
// run has returned, so no step of it reaches a window that is gone, and closes then.
bool frmMain1::deferCloseDuringBillRun()
{
    BillPanelRuns* runs = billPanelControls ? billPanelControls->runs.get() : nullptr;
    if (!runs || !runs->running())
        return false;
    runs->windowClosing();
    m_closeAfterBillRun = true;
    return true;
}

void frmMain1::setFormInquiryPLN_Prepaid()
{
    SkipFailingSteps steps;
    steps([this] { clearHwnd(); }); // with no panel yet this fails, the ordinary first time
    steps([this] { oF4 = new frmPINRequestPayment(this, purchasePanelHost()); });
    steps([this] { mlF2Ptr = oF4.data(); });
    steps([this] { pSetWinStyle(mlF2Ptr); });
    steps([this] { mlP2Ptr = pAssignContainer(mlF2Ptr, billPanelControls->Picture3); });
    steps([this] {
        if (oF4)
            oF4->show();
    });
}

PrepaidPanelHost frmMain1::purchasePanelHost()
{
    PrepaidPanelHost host;
    host.OptNoMeter = billPanelControls->OptNoMeter;
    host.OptIDPel = billPanelControls->OptIDPel;
    host.txtCustomerID = billPanelControls->txtCustomerID;
    host.txtCustomerID2 = billPanelControls->txtCustomerID2;
    host.productTypeText = [this] { return billPanelControls->imgCboType1->currentText(); };
    host.enableToolbar = [this](bool on) { Toolbar->setEnabled(on); };
    host.otherRunOpen = [this] { return gatewayRunOpen(); };
    host.setRunOpen = [this](bool open) { m_purchaseRunning = open; };
    host.staffId = [] { return getStaffId(); };
    // The purchase's own log row changes the list; 0 when the purchase wrote none.
    const auto purchaseRow = [this] { return oF4 ? oF4->exchange.paymentLogRowId : qint64(0); };
    host.refreshTransactions = [this, purchaseRow] { refreshTransactionsChangedBy(purchaseRow()); };
    host.listTodayWithoutFilter = [this, purchaseRow] { listTodayChangedBy(purchaseRow()); };
    host.printTokenReceipt = [this] {
        if (oF4)
            printPurchaseReceipt(*oF4);
    };
    return host;
}

void frmMain1::clearHwnd()
{
    if (!oF4)
        throw objectNotSet(QStringLiteral("clearHwnd"));
    oF4->close();
    delete oF4.data();
    oF4 = nullptr;
}

QWidget* frmMain1::pAssignContainer(QWidget* window, QWidget* container)
{
    if (!window || !container)
        throw objectNotSet(QStringLiteral("pAssignContainer"));
    QWidget* previousParent = window->parentWidget();
    const QSize size = window->size();
    window->setParent(container);
    window->setGeometry(0, 0, size.width(), size.height());
    return previousParent;
}

void frmMain1::pSetWinStyle(QWidget*)
{
}
