/*
 * Checks the bill panel inside the main window: its state at the start, and the purchase panel
 * that the prepaid electricity choice embeds in Picture3. The fixture opens one real main window
 * per test and deletes it afterwards. Choices are made through the combo boxes and keys go to the
 * focused widget, so the window has to be active before a test types.
 */
#include "PosFixture.h"

#include "mainpayment/BillPanelControls.h"
#include "core/GatewayExchange.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "shell/frmMain1.h"
#include "support/ComboChoice.h"
#include "controls/xFrame.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// The main window, whose prepaid choice embeds the purchase panel.
struct MainBillPanelFixture : PosFixture {
    MainBillPanelFixture() { frmMain1::endProcess = [] {}; }
    // The tests leave their window open, so it is deleted here and the next test does not inherit
    // its state.
    ~MainBillPanelFixture() override
    {
        if (frmMain1::isLoaded())
            delete frmMain1::instance();
    }

    frmMain1* open()
    {
        frmMain1* window = frmMain1::instance();
        window->resize(1030, 740);
        window->show();
        window->activateWindow();
        // Keys are later sent to QApplication::focusWidget(), which is null while no widget of the
        // application has the focus, so activation is waited for.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    static void choose(QComboBox* combo, const QString& text) { chooseFromList(combo, text); }
};

} // namespace

TEST(MainWindowBillPanelTest, TheStartFillsTheBillerListAndLeavesThePanelHidden)
{
    MainBillPanelFixture env;
    openTerpaduDb();
    // Planted before the window opens: finding the table empty afterwards proves that the start
    // clears rows left from earlier.
    executeStatement(QStringLiteral("INSERT INTO tblDataCustomerInq_temp VALUES ('1', '111', '', '', '0', '0', '0', '0', '', "
                                    "'BL', '0')"));
    frmMain1* window = env.open();
    BillPanelControls& panel = *window->billPanelControls;
    EXPECT_EQ(panel.imgCboProduct1->itemText(0), "PLN");
    EXPECT_EQ(panel.ListView2->topLevelItemCount(), 0);
    openTerpaduDb();
    EXPECT_TRUE(openRecordset(QStringLiteral("SELECT * FROM tblDataCustomerInq_temp")).isEof());
    for (xFrame* frame : {window->xFramePembayaran, window->xFrameValidasiPembayaranListrikPostpaid,
                          window->xFrameValidasiPembayaranListrikPrepaid})
        EXPECT_FALSE(frame->isVisible());
    QTest::keyClick(window, Qt::Key_F2);
    EXPECT_FALSE(window->xFramePembayaran->isVisible()) << "F2 has no action";
}

TEST(MainWindowBillPanelTest, PrepaidElectricityTwiceLeavesOnePanelInPicture3)
{
    MainBillPanelFixture env;
    frmMain1* window = env.open();
    BillPanelControls& panel = *window->billPanelControls;
    // The start leaves this frame hidden. Qt reports a widget as visible only when its ancestors
    // are shown too, so the frame is opened before visibility and focus are checked.
    window->xFramePembayaran->show();
    env.choose(panel.imgCboProduct1, QStringLiteral("PLN"));
    env.choose(panel.imgCboType1, QStringLiteral("PREPAID"));
    // A QPointer turns null when its object is deleted, which is how the unloading of this panel
    // is seen below.
    QPointer<frmPINRequestPayment> first = window->oF4;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentWidget(), panel.Picture3);
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    EXPECT_EQ(window->mlF2Ptr, first);
    EXPECT_EQ(window->mlP2Ptr, window) << "its parent before the embedding";
    EXPECT_TRUE(first->isVisible());
    {
        // The probe has no parent, so the former parent returned is nullptr. It is taken out of
        // Picture3 before the block ends, because the child list checked below must hold the
        // purchase panel alone.
        QWidget probe;
        probe.resize(300, 200);
        EXPECT_EQ(window->pAssignContainer(&probe, panel.Picture3), nullptr);
        EXPECT_EQ(probe.geometry(), QRect(0, 0, 300, 200)) << "placed at 0,0, its size kept";
        probe.setParent(nullptr);
    }

    // Choosing the same entry again replaces the panel instead of adding a second one. Only direct
    // children are counted, since the panel has child widgets of its own.
    env.choose(panel.imgCboType1, QStringLiteral("PREPAID"));
    EXPECT_TRUE(first.isNull()) << "the first panel is unloaded";
    ASSERT_TRUE(window->oF4);
    const QList<QWidget*> embedded = panel.Picture3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(embedded, QList<QWidget*>{window->oF4.data()});

    panel.txtCustomerID->setFocus();
    // Return in the customer box must carry the focus across into the embedded panel, to its
    // cmdOK.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5432"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->oF4->findChild<QWidget*>(QStringLiteral("cmdOK")));

    // The button is marked as pressed by hand so that the click has something to release. The
    // click hides the panel but neither deletes it nor takes it out of Picture3.
    window->setButtonPressed(3, true);
    panel.cmdKeluar1->show();
    QTest::mouseClick(panel.cmdKeluar1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(window->isButtonPressed(3));
    EXPECT_FALSE(window->oF4->isVisible()) << "hidden";
    EXPECT_EQ(window->oF4->parentWidget(), panel.Picture3) << "and still embedded";
}
