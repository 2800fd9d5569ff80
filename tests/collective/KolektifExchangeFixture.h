#pragma once

#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayTimeouts.h"
#include "KolektifWindowFixture.h"
#include "core/Provisioning.h"
#include "core/SharedDatabase.h"
#include "crypto/StoredKeys.h"
#include "TestEnvironment.h"
#include "collective/frmData.h"
#include "windows/frmResponseInquiry.h"
#include "support/GatewaySimulatorProcess.h"
#include "support/GatewayTerminal.h"
#include "support/SqliteFileRows.h"

#include <QApplication>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

// Counts the inquiry response windows as they open and presses "Batal" in the one given.
class ResponseWindowWatcher : public QObject
{
public:
    explicit ResponseWindowWatcher(int batalAt = 0)
        : m_batalAt(batalAt)
    {
        qApp->installEventFilter(this);
    }
    ~ResponseWindowWatcher() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* response = qobject_cast<frmResponseInquiry*>(watched)) {
                if (++shown == m_batalAt)
                    QTimer::singleShot(0, response, [response] { response->cmdBatal_Click(); });
            }
        }
        return false;
    }

private:
    int m_batalAt;
};

// The program folder's databases made from db/ and terminal id 12345678 in the registry.
inline void provisionKolektifFolder(const TestEnvironment& environment)
{
    ASSERT_NO_FATAL_FAILURE(provisionKolektifDatabases(environment.folder()));
    writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("12345678"));
}

// A provisioned program folder, the registry pointing at a gateway simulator on a free port, the
// terminal keys the simulator knows, and the collective window with what its opener passes down
// recorded.
class KolektifExchangeFixture : public KolektifWindowFixture
{
protected:
    void SetUp() override
    {
        KolektifWindowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(pointTerminalAtGateway(gateway));
        writeClientValue(QStringLiteral("t"), QStringLiteral("t_ScreenResi"), QStringLiteral("0"));

        GatewayExchange::instance().productCode = QStringLiteral("PLN");
        window().kolektifExchange.pin = GatewaySimulatorProcess::testPin();
    }

    // A fixed staff id, and the list refreshes going to refreshMainTransactions.
    KolektifHost passedDown() override
    {
        KolektifHost host = KolektifWindowFixture::passedDown();
        host.staffId = [] { return QStringLiteral("STAFF01"); };
        host.refreshMainTransactions = [this] { refreshMainTransactions(); };
        return host;
    }

    // The receipts recorded.
    void passDown(frmData& w) override
    {
        KolektifWindowFixture::passDown(w);
        w.printStruk = [this](KolektifReceipt receipt, const QString& customerId) {
            receipts.append(receipt);
            receiptCustomers.append(customerId);
        };
    }

    // The opener's list refresh: counted, and the product code changed as the main window's list
    // filter changes it. A test may put another here.
    std::function<void()> refreshMainTransactions = [this] {
        ++refreshes;
        GatewayExchange::instance().productCode = QStringLiteral("TOPUP-FILTER");
    };

    void TearDown() override
    {
        KolektifWindowFixture::TearDown();
        GatewayTimeouts::setDefaults(GatewayTimeouts{});
    }

    void inquire(const QString& customerId, const QString& product = QStringLiteral("PLN"))
    {
        GatewayExchange::instance().productCode = product;
        inquiredCustomer = customerId;
        window().sendBillInquiryKolektif(customerId);
    }

    // The "Bayar" loop's step for one customer: re-inquiry, then the payment when it answered 0.
    void inquireAndPay(const QString& customerId, const QString& product = QStringLiteral("PLN"))
    {
        inquire(customerId, product);
        ASSERT_EQ(window().kolektifExchange.responseCode, 0);
        window().sendBillPaymentKolektif(customerId);
    }

    QStringList row(const QString& sql, const QVariantList& values = {})
    {
        return sqliteFileFirstRowTexts(environment.filePath(QStringLiteral("DB/Kavradb.db")), sql, values);
    }

    QString traceInRegistry() { return readClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber")); }

    QStringList memberNames(const QJsonObject& request)
    {
        QStringList names;
        for (const auto& member : request.value(QStringLiteral("members")).toArray())
            names << member.toArray().at(0).toString();
        return names;
    }
    QString member(const QJsonObject& request, const QString& name)
    {
        for (const auto& m : request.value(QStringLiteral("members")).toArray()) {
            if (m.toArray().at(0).toString() == name)
                return m.toArray().at(1).toString();
        }
        return QStringLiteral("<missing>");
    }
    QString plain(const QJsonObject& request, const QString& name)
    {
        return request.value(QStringLiteral("plain")).toObject().value(name).toString(QStringLiteral("<not deciphered>"));
    }

    GatewaySimulatorProcess gateway;
    QList<KolektifReceipt> receipts;
    QStringList receiptCustomers; // the customer each receipt was printed for
    QString inquiredCustomer;     // the customer of the last inquire()
    int refreshes = 0;
};
