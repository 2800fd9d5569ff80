/*
 * Gives the bill panel tests real controls and the moves of an operator: choosing in a combo,
 * typing into the focused box, pressing Enter. SetUp provisions the databases first, then builds
 * the widgets, wires the panel and activates the window; each step relies on the one before. Calls
 * from the panel to its window end in counters and flags that the tests read or set.
 */
#pragma once

#include "mainpayment/BillPanel.h"
#include "mainpayment/BillPanelControls.h"
#include "controls/ControlUnits.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/Provisioning.h"
#include "core/SharedDatabase.h"
#include "TestEnvironment.h"
#include "support/ComboChoice.h"
#include "controls/xFrame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The bill panel's frames in a stand-in for the main window's transaction frame, over a provisioned
// program folder; the window's links are recorded here.
class BillPanelControlsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProvisionRun run;
        run.home = environment.folder();
        provisionDatabases(run);
        // Without its databases a test could only fail in misleading ways, so setup stops here
        // with what the provisioning reported.
        ASSERT_FALSE(run.failed) << run.said.join('\n').toStdString();
        // Reset after provisioning and again in TearDown, so that one test's folder is not carried
        // into the next.
        SharedDatabase::reset();
        window.resize(twipsToPixels(7455), twipsToPixels(8655));
        transactionFrame = new QWidget(&window);
        transactionFrame->setGeometry(twipsToPixels(240), twipsToPixels(240), twipsToPixels(6975), twipsToPixels(8175));
        topupFrame = new QWidget(transactionFrame);
        Label5 = new QLabel(topupFrame);
        Label5->hide();
        // Both topupFrame and Label5 must exist by now, because links() copies their pointers.
        controls = new BillPanelControls(transactionFrame, panel, links());
        window.show();
        window.activateWindow();
        // Until a window is active the application has no focus widget, and the key helpers would
        // get a null pointer.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        controls->xFramePembayaran->show();
        controls->fillBillerCombo();
    }

    void TearDown() override { SharedDatabase::reset(); }

    BillPanelWindowLinks links()
    {
        BillPanelWindowLinks l;
        l.topupFrame = topupFrame;
        l.Label5 = Label5;
        // The lambda looks up controls when it is called; while links() runs that pointer is still
        // null.
        l.setFormInquiryPLN_Prepaid = [this] {
            ++embeds;
            purchaseInquiry = new QPushButton(QStringLiteral("Inquiry"), controls->Picture3);
            // A child added to a parent that is already visible stays hidden until it is shown.
            purchaseInquiry->show();
        };
        l.releasePaymentButton = [this] { ++releases; };
        l.hidePurchasePanel = [this] { ++purchaseHides; };
        // Null until the prepaid form has been embedded.
        l.purchaseInquiryButton = [this]() -> QWidget* { return purchaseInquiry; };
        // Read at each call, so a test can open or end a run between two clicks.
        l.runOpen = [this] { return runOpen; };
        return l;
    }

    static void choose(QComboBox* combo, const QString& text) { chooseFromList(combo, text); }

    static QWidget* focused() { return QApplication::focusWidget(); }

    // Keys go to whichever control holds the focus.
    static void typeIntoFocus(const QString& text)
    {
        QTest::keyClicks(focused(), text);
    }
    static void pressEnter() { QTest::keyClick(focused(), Qt::Key_Return); }

    static QStringList column(const QTreeWidget& list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts << list.topLevelItem(i)->text(column);
        return texts;
    }

    // The focus is set only once: each Enter has to save the id and leave the box ready for the
    // next.
    void saveIds(const QStringList& ids)
    {
        controls->txtCustomerID1->setFocus();
        for (const QString& id : ids) {
            typeIntoFocus(id);
            pressEnter();
        }
    }

    static void setCustomerTotal(const QString& customerId, const QString& total)
    {
        openTerpaduDb();
        // The values follow the order of the placeholders, the total before the id.
        executeStatement(QStringLiteral("UPDATE tblDataCustomerInq_temp SET totalTagihan = ? WHERE customerID = ?"),
                         {total, customerId});
    }

    // Members are destroyed in reverse order: the window and its child widgets go first, then the
    // panel they were given, and the environment with its folder last.
    TestEnvironment environment;
    BillPanel panel{BillPanelHost{}};
    QWidget window;
    QWidget* transactionFrame = nullptr;
    QWidget* topupFrame = nullptr;
    QLabel* Label5 = nullptr;
    BillPanelControls* controls = nullptr;
    QPushButton* purchaseInquiry = nullptr;
    int embeds = 0;
    int releases = 0;
    int purchaseHides = 0;
    bool runOpen = false;
};
