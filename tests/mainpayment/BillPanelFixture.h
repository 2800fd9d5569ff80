#pragma once

#include "BillPanel.h"
#include "ClientRegistry.h"
#include "GatewayExchange.h"
#include "GatewayTimeouts.h"
#include "MultiBillInquiry.h"
#include "Provisioning.h"
#include "ResponseInquiryLinks.h"
#include "SharedDatabase.h"
#include "StoredKeys.h"
#include "TestEnvironment.h"
#include "frmResponseInquiry.h"
#include "support/GatewaySimulatorProcess.h"
#include "support/ResponseWindowWatch.h"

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
        ProvisionRun run;
        run.home = environment.folder();
        provisionDatabases(run);
        ASSERT_FALSE(run.failed) << run.said.join('\n').toStdString();
        SharedDatabase::reset();
        writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("12345678"));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        writeClientValue(QStringLiteral("cKey"), QStringLiteral("HostPort"), gateway.portText());
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 57"));
        writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("0"));
        ASSERT_TRUE(StoredKeys::storeInstallationKey(QStringLiteral("00112233445566778899AABBCCDDEEFF")));
        ASSERT_TRUE(StoredKeys::storeTerminalKey(GatewaySimulatorProcess::testTerminalKey()));
        gateway.command(QJsonObject{{"cmd", "family"}, {"product", "DEV"}, {"family", "gas"}});
        ResponseInquiryLinks& links = ResponseInquiryLinks::instance();
        links.mainErrnumber = [this] { return int(errnumber); };
        links.adrPaymentMode = [] { return int(MultiBillInquiry::instance().adrPaymentMode); };
        links.setAdrPaymentMode = [](int mode) { MultiBillInquiry::instance().adrPaymentMode = static_cast<qint16>(mode); };
    }

    void TearDown() override
    {
        ResponseInquiryLinks::instance() = ResponseInquiryLinks{};
        GatewayTimeouts::setDefaults(GatewayTimeouts{});
        SharedDatabase::reset();
    }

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

    void inquire(const QString& customerId, const QString& product)
    {
        GatewayExchange::instance().productCode = product;
        panel.exchange.currentCustomerId = customerId;
        panel.sendBillInquiry();
    }

    void inquireAndPay(const QString& customerId, const QString& product)
    {
        inquire(customerId, product);
        ASSERT_EQ(errnumber, 0) << errmsg.toStdString();
        panel.exchange.pin = GatewaySimulatorProcess::testPin();
        panel.sendBillPayment();
    }

    QStringList row(const QString& sql, const QVariantList& values = {})
    {
        QStringList result;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture-read"));
            db.setDatabaseName(environment.filePath(QStringLiteral("DB/Kavradb.db")));
            if (db.open()) {
                QSqlQuery query(db);
                query.prepare(sql);
                for (const QVariant& value : values)
                    query.addBindValue(value);
                if (query.exec() && query.next()) {
                    for (int i = 0; i < query.record().count(); ++i)
                        result << query.value(i).toString();
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture-read"));
        return result;
    }

    QString traceInRegistry() { return readClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber")); }

    static QStringList memberNames(const QJsonObject& request)
    {
        QStringList names;
        for (const auto& member : request.value(QStringLiteral("members")).toArray())
            names << member.toArray().at(0).toString();
        return names;
    }
    static QString plain(const QJsonObject& request, const QString& name)
    {
        return request.value(QStringLiteral("plain")).toObject().value(name).toString(QStringLiteral("<not deciphered>"));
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
    BillPanel panel{host()};
    ResponseWindowWatch responses;
};
