// The main window's bill panel end to end: customers typed into the collective list, "Cek Tagihan"
// and "Bayar" clicked, the batch runs answered by the gateway simulator.

#include "TopupSaleFixture.h"

#include "mainpayment/BillPanelControls.h"
#include "core/GatewayExchange.h"
#include "shell/MenuControl.h"
#include "support/ComboChoice.h"
#include "support/ResponseWindowWatch.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// The first and third customers get bill totals in the fixture's constructor; the one between them
// gets none and is refused.
const QString kFirst = QStringLiteral("512345678901");
const QString kRefused = QStringLiteral("12345"); // the simulator answers 14: no such customer
const QString kThird = QStringLiteral("512345678903");

// A main window ready for collective bills: the panel is open on PLN and POSTPAID, and the
// simulator knows two customers' totals. Tests type customers, click a run and then compare the
// list, the simulator's requests and the enabled state of the inputs.
class BillRunsWindow : public TopupSaleFixture
{
public:
    BillRunsWindow()
    {
        writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("0")); // answers close at once
        gateway.command(QJsonObject{{"cmd", "postpaid_total"}, {"customer", kFirst}, {"total", 150000}});
        gateway.command(QJsonObject{{"cmd", "postpaid_total"}, {"customer", kThird}, {"total", 250000}});
        window->xFramePembayaran->show();
        chooseFromList(panel().imgCboProduct1, QStringLiteral("PLN"));
        chooseFromList(panel().imgCboType1, QStringLiteral("POSTPAID"));
    }

    BillPanelControls& panel() { return *window->billPanelControls; }

    void enterCustomers(const QStringList& ids)
    {
        // The focus is set only once. Each Return must therefore add the customer and leave the
        // focus where the next number can be typed.
        panel().txtCustomerID1->setFocus();
        for (const QString& id : ids) {
            QTest::keyClicks(QApplication::focusWidget(), id);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }

    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10)); }

    // Column 0 holds the line number, column 1 the customer and column 3 the bill total.
    QStringList listColumn(int column)
    {
        QStringList texts;
        for (int i = 0; i < panel().ListView2->topLevelItemCount(); ++i)
            texts << panel().ListView2->topLevelItem(i)->text(column);
        return texts;
    }

    // Matches the end of the method name, so a prefix does not matter. Each match adds 1, and the
    // count covers all requests the simulator reports, not just those of the last run.
    int requestsOf(const QString& method)
    {
        int n = 0;
        for (const auto& request : gateway.requests())
            n += request.toObject().value(QStringLiteral("method")).toString().endsWith(method);
        return n;
    }

    // Every input a run holds, as enabled or not: the panel's, the Delete entry, the top-up
    // frame's actions and the collective commands.
    QList<bool> heldInputs()
    {
        return {panel().txtCustomerID1->isEnabled(), panel().cmdOK->isEnabled(), panel().cmdSimpanDataPelanggan->isEnabled(),
                panel().imgCboProduct1->isEnabled(), panel().mnuDelete->isEnabled(), window->cmdIsiUlang->isEnabled(),
                window->txtDestination->isEnabled(), window->menuControl->isEnabled(QStringLiteral("keyPLN")),
                window->menuControl->isEnabled(QStringLiteral("keyTELKOM")), window->toolbarButton(11)->isEnabled()};
    }

    ResponseWindowWatch responses;
};

TEST(MainWindowBillRunsTest, CekTagihanThenBayarPayTheListedCustomers)
{
    BillRunsWindow env;
    ASSERT_TRUE(env.window->xFrameValidasiPembayaranListrikPostpaid->isVisible());
    ASSERT_EQ(GatewayExchange::instance().productCode, "PLN");
    env.enterCustomers({kFirst, kRefused, kThird});
    ASSERT_EQ(env.listColumn(1), (QStringList{kFirst, kRefused, kThird}));
    const QList<bool> before = env.heldInputs();
    // Kept as a pointer: if the list were refilled, the first line would be another item even with
    // the same text.
    const QTreeWidgetItem* firstLine = env.panel().ListView2->topLevelItem(0);

    QList<bool> during;
    // Called while a response window is showing, so the code runs in the middle of the batch. Only
    // the first showing is used. The click meets a disabled button, but the three direct calls
    // bypass that, so the run itself has to refuse them.
    env.responses.whileShown = [&](int showing) {
        if (showing != 1)
            return;
        during = env.heldInputs();
        env.click(env.panel().cmdOK);
        env.panel().cmdOKClick();
        env.panel().runs->runMultiInquiryPLN();
        env.panel().runs->runMultiPaymentPLN();
    };
    env.click(env.panel().cmdOK);

    EXPECT_EQ(during, QList<bool>(before.size(), false)) << "the run holds every input";
    EXPECT_EQ(env.heldInputs(), before) << "and gives each back";
    // One request for each of the three customers; a second run getting through would raise the
    // count.
    EXPECT_EQ(env.requestsOf(QStringLiteral("presentmentInquiry")), 3) << "a second run is refused while one runs";
    EXPECT_EQ(env.listColumn(1), (QStringList{kFirst, kThird})) << "the refused customer leaves the list";
    EXPECT_EQ(env.listColumn(3), (QStringList{"150,000", "250,000"}));
    EXPECT_EQ(env.listColumn(0), (QStringList{"1", "3"})) << "the lines keep their numbers";
    EXPECT_EQ(env.panel().ListView2->topLevelItem(0), firstLine) << "an answer changes its line, the list is not refilled";
    // 150,000 and 250,000 for the two customers left; the refused one adds nothing.
    EXPECT_EQ(env.panel().txtHitungTagihan->text(), "400,000");
    EXPECT_EQ(env.window->Label5->text(), "proses Inquiry, selesai.....!!!");
    EXPECT_TRUE(env.panel().cmdOK->isEnabled());

    // The payment run must go undisturbed, so the callback is dropped. Clearing the dialogs makes
    // the confirmation box 0 and the PIN box 1 in the checks below.
    env.responses.whileShown = {};
    env.dialogs.clear();
    env.dialogs.answerNext(DialogAnswer::Ok); // the confirmation
    env.dialogs.typeNext(GatewaySimulatorProcess::testPin());
    env.click(env.panel().cmdMultiPayment);

    ASSERT_GE(env.dialogs.boxes().size(), 2);
    EXPECT_TRUE(env.dialogs.boxes().at(0).text.startsWith("ID PELANGGAN BERIKUT AKAN DIBAYARKAN"));
    // The confirmation names each customer still listed on its own line, in list order.
    EXPECT_TRUE(env.dialogs.boxes().at(0).text.contains("@ " + kFirst + "\r\n@ " + kThird + "\r\n"));
    EXPECT_TRUE(env.dialogs.boxes().at(1).masked) << "the PIN box";
    // One payment for each customer left in the list; the refused one is not asked for again.
    EXPECT_EQ(env.requestsOf(QStringLiteral("paymentRequest")), 2);
    openKavraDb();
    EXPECT_EQ(openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM tblTransactionLog WHERE Status = 'Sukses'")).text("n"), "2");
    EXPECT_EQ(env.panel().ListView2->topLevelItemCount(), 0) << "the paid list is emptied";
    EXPECT_TRUE(env.panel().cmdMultiPayment->isEnabled());
    EXPECT_EQ(env.heldInputs(), before);
    EXPECT_TRUE(env.window->billPanel->exchange.pin.isEmpty()) << "the PIN lives for the run only";
}

// The main window closed while the run waits for its first answer: the run asks nobody else and
// the window closes once the run is out of it.
TEST(MainWindowBillRunsTest, MainWindowClosedMidRunEndsTheRunAndThenCloses)
{
    BillRunsWindow env;
    env.enterCustomers({kFirst, kThird});
    // Starts as true so that the test also fails if the callback never runs.
    bool closedAtOnce = true;
    env.responses.whileShown = [&](int showing) {
        if (showing != 1)
            return;
        // Closes the window from inside the run, while its first response is showing. isLoaded()
        // is asked first, so the window is not touched if it has already gone.
        env.window->close();
        closedAtOnce = !frmMain1::isLoaded() || !env.window->isVisible();
    };
    QPointer<frmMain1> main = env.window;

    env.click(env.panel().cmdOK);

    EXPECT_FALSE(closedAtOnce) << "the window stays while the run is in it";
    // Two customers were entered but only the first was asked about: the run stops before the
    // second.
    EXPECT_EQ(env.requestsOf(QStringLiteral("presentmentInquiry")), 1);
    // The window goes only after the run has returned, so events are processed for up to 100 waits
    // of 10 ms, about a second, ending as soon as the QPointer is null.
    for (int wait = 0; wait < 100 && !main.isNull(); ++wait)
        QTest::qWait(10);
    EXPECT_TRUE(main.isNull());
    EXPECT_FALSE(frmMain1::isLoaded());
}

} // namespace
