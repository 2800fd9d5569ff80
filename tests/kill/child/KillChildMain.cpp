// The client as the kill test runs it: a test program that opens a program folder made by
// kavra-provision and drives the windows as the operator does, with the seams of the tests only
// where a person or a device would be (the operator's answers, the printer, the clock, the network
// adapter). It tells the parent what it passes and may stop at one place to be killed
// (ChildSignals). Nothing here is provisioned: the folder, its registry file and its databases are
// the parent's.
//
//     kill_test_child --home DIR --registry FILE --now yyyy-MM-ddTHH:mm:ss --pin PIN [--hold PLACE]
//                     ACTION...
// Actions, run in order:
//     topup:PRODUCT:AMOUNT:DESTINATION  a mobile top-up from the main window's top-up frame
//     check:LOGID                       "Cek Status Transaksi" of the list's row with that trace number
//     token:METER:AMOUNT                a prepaid electricity token from the bill panel's purchase
//                                       panel: "Inquiry" for the meter, a new amount, "Beli Token"
//     bayar:MENUKEY:PERSON              the collective window from the Kolektif menu item, "Bayar"
//                                       for the person's customers
//     panel:PRODUCT:TYPE:ID[,ID...]     the main window's hidden bill panel (shown by the test): the
//                                       biller and type chosen, the customer ids typed into its list,
//                                       "Bayar" clicked

#include "ChildSignals.h"
#include "OperatorDialogs.h"
#include "SignallingPageSurface.h"

#include "platform/Clock.h"
#include "shell/MenuControl.h"
#include "controls/MyButton.h"
#include "platform/NetworkAdapters.h"
#include "controls/PictureBox.h"
#include "shell/PosLink.h"
#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"
#include "core/SharedDatabase.h"
#include "mainpayment/BillPanelControls.h"
#include "collective/frmData.h"
#include "shell/frmMain1.h"
#include "translog/TransactionTableModel.h"
#include "mainpayment/BillPanelControls.h"
#include "mainpayment/frmPINRequestPayment.h"
#include "controls/xFrame.h"
#include "FixedClock.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>

namespace {

// The counter's one wired adapter.
class CounterAdapter : public NetworkAdapters
{
protected:
    QList<NetworkAdapter> listImpl() const override
    {
        return {NetworkAdapter{2, QStringLiteral("enp3s0"), NetworkAdapter::Ethernet, QByteArray::fromHex("001a2b3c4d5e")}};
    }
};

// The registry file, telling the parent each time a trace number has been stored in it.
class SignallingRegistry : public FileRegistryStore
{
public:
    using FileRegistryStore::FileRegistryStore;

protected:
    bool writeAll(const QString& keyPath, const QList<QPair<QString, RegistryValue>>& values) override
    {
        const bool written = FileRegistryStore::writeAll(keyPath, values);
        if (written && keyPath.endsWith(QLatin1String("\\TraceNumber"), Qt::CaseInsensitive))
            ChildSignals::passTraceNumberStored();
        return written;
    }
};

struct Options
{
    QString home;
    QString registry;
    QDateTime now;
    QString pin;
    QString hold;
    QStringList actions;
};

[[noreturn]] void refuse(const QString& why)
{
    std::fprintf(stderr, "kill_test_child: %s\n", qPrintable(why));
    std::exit(2);
}

Options parse(const QStringList& arguments)
{
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const auto next = [&] {
            if (i + 1 >= arguments.size())
                refuse(argument + QStringLiteral(" needs a value"));
            return arguments.at(++i);
        };
        if (argument == QLatin1String("--home"))
            options.home = next();
        else if (argument == QLatin1String("--registry"))
            options.registry = next();
        else if (argument == QLatin1String("--now"))
            options.now = QDateTime::fromString(next(), Qt::ISODate);
        else if (argument == QLatin1String("--pin"))
            options.pin = next();
        else if (argument == QLatin1String("--hold"))
            options.hold = next();
        else if (argument.startsWith(QLatin1String("--")))
            refuse(QStringLiteral("unknown option ") + argument);
        else
            options.actions << argument;
    }
    if (options.home.isEmpty() || options.registry.isEmpty() || !options.now.isValid())
        refuse(QStringLiteral("--home, --registry and --now are needed"));
    return options;
}

// A list entry chosen with the mouse: the entry becomes current and the box's click runs.
void choose(QComboBox* box, const QString& entry)
{
    const int index = box->findText(entry);
    if (index < 0)
        refuse(QStringLiteral("no entry %1 in %2").arg(entry, box->objectName()));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Keys go to the widget that has the keyboard focus, as a keyboard sends them.
void typeInto(QWidget* box, const QString& keys)
{
    box->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), keys);
}

void sellTopup(frmMain1& window, const QStringList& parts)
{
    if (parts.size() != 4)
        refuse(QStringLiteral("topup:PRODUCT:AMOUNT:DESTINATION"));
    if (!window.xFrameIsiUlangPulsa->isVisible())
        window.functionKey(Qt::Key_F1);
    choose(window.imgCboType, QStringLiteral("Seluler"));
    choose(window.imgcboProduct, parts.at(1));
    choose(window.cboAmountTopup, parts.at(2));
    typeInto(window.txtDestination, parts.at(3));
    window.txtDestination->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(window.cmdIsiUlang, Qt::LeftButton);
}

void buyToken(frmMain1& window, const QStringList& parts)
{
    if (parts.size() != 3)
        refuse(QStringLiteral("token:METER:AMOUNT"));
    window.xFramePembayaran->show();
    BillPanelControls& panel = *window.billPanelControls;
    choose(panel.imgCboProduct1, QStringLiteral("PLN"));
    choose(panel.imgCboType1, QStringLiteral("PREPAID"));
    frmPINRequestPayment* purchase = window.oF4;
    if (!purchase)
        refuse(QStringLiteral("the purchase panel did not open"));
    panel.OptNoMeter->click();
    typeInto(panel.txtCustomerID, parts.at(1));
    QTest::mouseClick(purchase->cmdOK, Qt::LeftButton, {}, QPoint(10, 10));
    if (!purchase->cmdBeliToken->isVisible())
        refuse(QStringLiteral("the inquiry offered no purchase"));
    QTest::mouseClick(purchase->optTokenBaru, Qt::LeftButton, {}, QPoint(6, purchase->optTokenBaru->height() / 2));
    typeInto(purchase->cboAmount, parts.at(2));
    QTest::mouseClick(purchase->cmdBeliToken, Qt::LeftButton, {}, QPoint(10, 10));
}

void checkListedSale(frmMain1& window, const QStringList& parts)
{
    if (parts.size() != 2)
        refuse(QStringLiteral("check:LOGID"));
    const TransactionTableModel& rows = *window.ListView1Rows;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const TransactionRow& listed = rows.rowAt(row);
        if (listed.logId.trimmed() == parts.at(1)) {
            window.ListView1->setCurrentIndex(rows.index(row, 0));
            window.mnuCekStatusTrx->trigger();
            return;
        }
    }
    refuse(QStringLiteral("no listed sale with trace number ") + parts.at(1));
}

void payPerson(frmMain1& window, const QStringList& parts)
{
    if (parts.size() != 3)
        refuse(QStringLiteral("bayar:MENUKEY:PERSON"));
    window.menuItemClick(window.menuControl->indexOf(parts.at(1)));
    frmData* const opened = frmData::loaded();
    if (!opened)
        refuse(QStringLiteral("the collective window did not open"));
    frmData& collective = *opened;
    collective.TabStrip1->setCurrentIndex(2);
    choose(collective.cboNamaPICbatch, parts.at(2));
    QTest::mouseClick(collective.cmdBayar, Qt::LeftButton);
}

void payInBillPanel(frmMain1& window, const QStringList& parts)
{
    if (parts.size() != 4)
        refuse(QStringLiteral("panel:PRODUCT:TYPE:ID[,ID...]"));
    BillPanelControls& panel = *window.billPanelControls;
    window.xFramePembayaran->show();
    choose(panel.imgCboProduct1, parts.at(1));
    choose(panel.imgCboType1, parts.at(2));
    for (const QString& id : parts.at(3).split(QLatin1Char(','))) {
        typeInto(panel.txtCustomerID1, id);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QTest::mouseClick(panel.cmdMultiPayment, Qt::LeftButton, {}, QPoint(10, 10));
}

void run(frmMain1& window, const QString& action)
{
    const QStringList parts = action.split(QLatin1Char(':'));
    if (parts.first() == QLatin1String("topup"))
        sellTopup(window, parts);
    else if (parts.first() == QLatin1String("check"))
        checkListedSale(window, parts);
    else if (parts.first() == QLatin1String("token"))
        buyToken(window, parts);
    else if (parts.first() == QLatin1String("bayar"))
        payPerson(window, parts);
    else if (parts.first() == QLatin1String("panel"))
        payInBillPanel(window, parts);
    else
        refuse(QStringLiteral("unknown action ") + action);
}

// The exit rule leaves the process to the harness. The Kolektif items open the collective window
// without a modal loop of its own, so that the actions go on; its monthly reset question is left out
// of the run.
struct ChildServices : MainWindowServices {
    void endProcess() override {}
    void showCollectiveWindow(frmMain1& main) override
    {
        frmData& collective = main.collectiveWindow();
        collective.Timer1->stop();
        collective.show();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options options = parse(app.arguments());

    ProgramFolder::setPath(options.home);
    RegistryStore::setFilePath(options.registry);
    SignallingRegistry registry(RegistryStore::filePath());
    RegistryStore::setInstance(&registry);
    FixedClock clock(options.now);
    Clock::setInstance(&clock);
    OperatorDialogs dialogs(options.pin);
    Dialogs::setInstance(&dialogs);
    SignallingPageSurface printer;
    PageSurface::setInstance(&printer);
    NetworkAdapters::setInstance(std::make_unique<CounterAdapter>());
    ChildSignals::setHoldPlace(options.hold);

    ChildServices services;
    frmMain1* window = new frmMain1(services);
    window->resize(1030, 740);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        refuse(QStringLiteral("the main window did not become active"));

    for (const QString& action : options.actions)
        run(*window, action);
    ChildSignals::say(QStringLiteral("DONE"));

    frmData::unloadWindow();
    delete window;
    closePosDb();
    closeDatabaseFiles();
    NetworkAdapters::setInstance(nullptr);
    PageSurface::setInstance(nullptr);
    Dialogs::setInstance(nullptr);
    Clock::setInstance(nullptr);
    return 0;
}
