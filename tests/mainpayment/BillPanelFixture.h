/*
 * Gives the panel tests a provisioned terminal, a gateway simulator and a panel whose host is the
 * fixture itself. The host hands the panel pointers to the fixture's fields and callbacks that
 * count or record, so a test sees what the panel reported. An inquiry reports through errnumber
 * and errmsg, a payment through errnumber2 and errmsg2. The panel works on process-wide objects,
 * which TearDown puts back for the next test.
 */
#pragma once

#include "mainpayment/BillPanel.h"
#include "GatewayTerminalSetup.h"
#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayTimeouts.h"
#include "gateway/MultiBillInquiry.h"
#include "mainpayment/PanelCallTimeouts.h"
#include "core/Provisioning.h"
#include "windows/ResponseInquiryLinks.h"
#include "core/SharedDatabase.h"
#include "crypto/StoredKeys.h"
#include "TestEnvironment.h"
#include "windows/frmResponseInquiry.h"
#include "support/GatewaySimulatorProcess.h"
#include "support/ResponseWindowWatch.h"
#include "support/SqliteFileRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

// A provisioned program folder, the registry pointing at a gateway simulator, its keys, and the
// main window's bill panel with the window's members it reaches recorded here.
class BillPanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper would only return from the helper; the macro ends
        // SetUp as well, so nothing runs on a half-built terminal.
        ASSERT_NO_FATAL_FAILURE(setUpGatewayTerminal(environment, gateway));
        writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("0"));
        gateway.command(QJsonObject{{"cmd", "family"}, {"product", "DEV"}, {"family", "gas"}});
        ResponseInquiryLinks& links = ResponseInquiryLinks::instance();
        links.mainErrnumber = [this] { return int(errnumber); };
        links.adrPaymentMode = [] { return int(MultiBillInquiry::instance().adrPaymentMode); };
        links.setAdrPaymentMode = [](int mode) { MultiBillInquiry::instance().adrPaymentMode = static_cast<qint16>(mode); };
    }

    void TearDown() override
    {
        // The links hold a lambda that captures this fixture. They outlive it, so they are
        // replaced before it is destroyed, or a later call would reach a dead object.
        ResponseInquiryLinks::instance() = ResponseInquiryLinks{};
        GatewayTimeouts::setDefaults(GatewayTimeouts{});
        PanelCallTimeouts::reset();
        SharedDatabase::reset();
    }

    // The result points into this fixture, so it must not be used longer than the fixture lives.
    BillPanelHost host()
    {
        BillPanelHost h;
        h.errnumber = &errnumber;
        h.errmsg = &errmsg;
        h.errnumber2 = &errnumber2;
        h.errmsg2 = &errmsg2;
        h.statusBatalInq = &statusBatalInq;
        h.topupRunning = [this] { return topupRunning; };
        h.staffId = [] { return QStringLiteral("STAFF01"); };
        h.refreshTransactions = [this] { ++refreshes; };
        h.listTodayWithoutFilter = [this] { ++todayLists; };
        h.printReceipt = [this](BillReceipt receipt) { receipts.append(receipt); };
        return h;
    }

    // The product goes to the shared exchange and the customer to the panel's own one; both must
    // be set before sending.
    void inquire(const QString& customerId, const QString& product)
    {
        GatewayExchange::instance().productCode = product;
        panel.exchange.currentCustomerId = customerId;
        panel.sendBillInquiry();
    }

    // Pays only if the inquiry succeeded. The payment's own result is not checked here; callers
    // look at errnumber2.
    void inquireAndPay(const QString& customerId, const QString& product)
    {
        inquire(customerId, product);
        ASSERT_EQ(errnumber, 0) << errmsg.toStdString();
        panel.exchange.pin = GatewaySimulatorProcess::testPin();
        panel.sendBillPayment();
    }

    // Reads the database file by its path instead of through the application's shared connection.
    // An empty list means that no row matched.
    QStringList row(const QString& sql, const QVariantList& values = {})
    {
        return sqliteFileFirstRowTexts(environment.filePath(QStringLiteral("DB/Kavradb.db")), sql, values);
    }

    // The stored text has a leading blank, so the tests compare with " 57" or trim it.
    QString traceInRegistry() { return readClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber")); }

    static QStringList memberNames(const QJsonObject& request) { return GatewaySimulatorProcess::memberNames(request); }
    static QString plain(const QJsonObject& request, const QString& name)
    {
        return GatewaySimulatorProcess::plainMember(request, name);
    }

    TestEnvironment environment;
    GatewaySimulatorProcess gateway;
    qint16 errnumber = 0;
    QString errmsg;
    qint16 errnumber2 = 0;
    QString errmsg2;
    bool statusBatalInq = false;
    bool topupRunning = false;
    int refreshes = 0;
    int todayLists = 0;
    QList<BillReceipt> receipts;
    // Built from host(), so it is declared after the fields that host() points to: they exist
    // before the panel and are destroyed after it.
    BillPanel panel{host()};
    ResponseWindowWatch responses;
};
