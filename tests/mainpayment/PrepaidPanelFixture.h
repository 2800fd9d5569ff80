/*
 * Prepares a provisioned terminal, a gateway simulator, the widgets a purchase panel reads and the
 * panel itself, then gives tests short steps to drive it. A test enters a customer, inquires and
 * buys; the effects show in the simulator's requests, in the scripted dialogs and, through the
 * callbacks in host(), in the counters and flags at the end of the class. Helpers read back the
 * registry, the log database and the recorded requests. The widgets must exist before makePanel(),
 * because host() copies their pointers.
 */
#pragma once

#include "core/ClientRegistry.h"
#include "crypto/FieldEncryption.h"
#include "GatewayTerminalSetup.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayTimeouts.h"
#include "controls/MyButton.h"
#include "mainpayment/PanelCallTimeouts.h"
#include "controls/PictureBox.h"
#include "core/PrepaidTokenRecord.h"
#include "core/Provisioning.h"
#include "core/SharedDatabase.h"
#include "crypto/StoredKeys.h"
#include "ReceiptTestEnvironment.h"
#include "mainpayment/frmPINRequestPayment.h"
#include "support/GatewaySimulatorProcess.h"
#include "support/SqliteFileRows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDirIterator>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <gtest/gtest.h>

// A provisioned program folder with the terminal's stored PIN, the registry pointing at a gateway
// simulator that takes the purchase panel's requests, the main window's bill-panel inputs the
// panel reads, and the panel made as the main window makes it: a child of its picture box at 0, 0.
class PrepaidPanelFixture : public ::testing::Test
{
protected:
    // The same value is stored in tblPIN, handed to the simulator and typed by buy(), so the three
    // agree unless a test changes one.
    static QString pin() { return QStringLiteral("739146"); }

    void SetUp() override
    {
        // A failure here returns before any widget exists; the panel pointer is then null, and
        // deleting it in TearDown does nothing.
        ASSERT_NO_FATAL_FAILURE(setUpGatewayTerminal(environment, gateway));
        storePin(pin());
        gateway.command(QJsonObject{{"cmd", "client"}, {"window", "purchase-panel"}});

        OptNoMeter = new QRadioButton(QStringLiteral("No Meter"), &mainWindow);
        OptIDPel = new QRadioButton(QStringLiteral("ID Pelanggan"), &mainWindow);
        txtCustomerID = new QLineEdit(&mainWindow);
        txtCustomerID2 = new QLineEdit(&mainWindow);
        Picture3 = new QWidget(&mainWindow);
        Picture3->resize(449, 281);
        mainWindow.resize(800, 600);
        mainWindow.show();
        makePanel();
    }

    void TearDown() override
    {
        // The panel goes while the widgets and the fields its callbacks capture are alive. If it
        // has already unloaded itself the QPointer is null, so nothing is deleted twice.
        delete panel.data();
        // The timeout tables outlive a test, so values one test shortens have to be put back for
        // the next.
        PanelCallTimeouts::reset();
        GatewayTimeouts::setDefaults(GatewayTimeouts{});
        SharedDatabase::reset();
    }

    void storePin(const QString& text)
    {
        openKavraDb();
        // Emptying the table first leaves at most one row, and an empty text leaves none, which is
        // how a test gets a terminal without a stored PIN.
        executeStatement(QStringLiteral("DELETE FROM tblPIN"));
        if (!text.isEmpty())
            executeStatement(QStringLiteral("INSERT INTO tblPIN (PIN) VALUES (?)"), {encryptWithInstallationKey(text)});
    }

    PrepaidPanelHost host()
    {
        PrepaidPanelHost h;
        h.OptNoMeter = OptNoMeter;
        h.OptIDPel = OptIDPel;
        h.txtCustomerID = txtCustomerID;
        h.txtCustomerID2 = txtCustomerID2;
        h.productTypeText = [] { return QStringLiteral("PREPAID"); };
        h.enableToolbar = [this](bool on) { toolbarEnabled = on; };
        h.otherRunOpen = [this] { return topupRunning; };
        h.setRunOpen = [this](bool open) { runOpen = open; };
        h.staffId = [] { return QStringLiteral("STAFF01"); };
        h.refreshTransactions = [this] { ++filteredRefreshes; };
        h.listTodayWithoutFilter = [this] { ++todayRefreshes; };
        h.showDeposit = [this] { ++depositShown; };
        h.printTokenReceipt = [this] {
            // The registry is read at the moment of printing, so a test can tell whether the trace
            // number was already stored when the receipt came out.
            receiptTrace = readClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"));
            ++receipts;
            if (onReceipt)
                onReceipt();
        };
        return h;
    }

    void makePanel()
    {
        delete panel.data();
        panel = new frmPINRequestPayment(Picture3, host());
        panel->move(0, 0);
        panel->show();
    }

    // The bill panel's entry: by meter number, or by IDPEL when the text has 12 or more characters
    // and byIdPel is set.
    void enterCustomer(const QString& text, bool byIdPel = false)
    {
        // Every entry sets PPLN, so a test that wants another product has to set it after this
        // call.
        GatewayExchange::instance().productCode = QStringLiteral("PPLN");
        OptNoMeter->setChecked(!byIdPel);
        OptIDPel->setChecked(byIdPel);
        (byIdPel ? txtCustomerID2 : txtCustomerID)->setText(text);
    }

    // Inquiry for a meter, the confirmation answered OK.
    void inquire(const QString& meter, bool byIdPel = false)
    {
        enterCustomer(meter, byIdPel);
        // The answer is queued first because the confirmation comes up inside the click.
        environment.dialogs.answerNext(DialogAnswer::Ok);
        panel->cmdOK_Click();
    }

    // "Beli Token" with the PIN typed into the masked box.
    void buy(const QString& typedPin = pin())
    {
        environment.dialogs.typeNext(typedPin);
        panel->cmdBeliToken_Click();
    }

    // The first row of a statement on the log database, every value as text.
    QStringList row(const QString& sql, const QVariantList& values = {})
    {
        QStringList texts;
        const QList<QVariantList> rows = sqliteFileRows(environment.filePath(QStringLiteral("DB/Kavradb.db")), sql, values);
        // value(0) of an empty result is an empty list, so a query without a matching row gives no
        // texts rather than a failure.
        for (const QVariant& value : rows.value(0))
            texts << value.toString();
        return texts;
    }

    QString traceInRegistry() { return readClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber")); }

    QJsonObject lastRequestOf(const QString& method)
    {
        const QJsonArray all = gateway.requests();
        // Searches from the newest request back and matches the end of the method name; without a
        // match the result is an empty object.
        for (qsizetype i = all.size() - 1; i >= 0; --i) {
            if (all.at(i).toObject().value(QStringLiteral("method")).toString().endsWith(method))
                return all.at(i).toObject();
        }
        return {};
    }

    static QStringList memberNames(const QJsonObject& request) { return GatewaySimulatorProcess::memberNames(request); }
    static QString plain(const QJsonObject& request, const QString& name)
    {
        return GatewaySimulatorProcess::plainMember(request, name);
    }

    // Every file of the program folder that holds the text in clear.
    QStringList filesHolding(const QString& text)
    {
        QStringList found;
        QDirIterator files(environment.folder(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                found << path;
        }
        return found;
    }

    ReceiptTestEnvironment environment;
    std::function<void()> onReceipt; // what the receipt seam does besides counting
    GatewaySimulatorProcess gateway{GatewaySimulatorProcess::testTerminalKey(), pin()};
    QWidget mainWindow;
    QRadioButton* OptNoMeter = nullptr;
    QRadioButton* OptIDPel = nullptr;
    QLineEdit* txtCustomerID = nullptr;
    QLineEdit* txtCustomerID2 = nullptr;
    QWidget* Picture3 = nullptr;
    QPointer<frmPINRequestPayment> panel;
    bool toolbarEnabled = true;
    // What the panel is told when it asks whether another run is open; runOpen holds what it
    // reports through setRunOpen.
    bool topupRunning = false;
    bool runOpen = false;
    int filteredRefreshes = 0;
    int todayRefreshes = 0;
    int depositShown = 0;
    int receipts = 0;
    QString receiptTrace;
};
