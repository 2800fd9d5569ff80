#pragma once

#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "gateway/GatewayMessageLines.h"
#include "KolektifWindowFixture.h"
#include "gateway/PlnPostpaidBill.h"
#include "receipts/ReceiptLogoArtwork.h"
#include "ReceiptTestEnvironment.h"
#include "core/Settings.h"
#include "core/SharedDatabase.h"
#include "collective/frmData.h"

#include <QFile>

#include <gtest/gtest.h>

// A printer on the port: keeps every byte of every job, in order (a file would keep only the
// last job, since each month's receipt opens the port again).
class PrinterOnPort : public LinePort
{
public:
    QByteArray bytes;
    int opens = 0;

protected:
    bool openDevice(const QString&) override
    {
        ++opens;
        return true;
    }
    bool writeDevice(const QByteArray& data) override
    {
        bytes += data;
        return true;
    }
    void closeDevice() override {}
};

// The collective window after a successful payment, ready for its receipt: the recording page
// surface, "LPT1" as a file, the receipt logos, the outlet profile, and a postpaid bill of up to
// three months (or a telephone answer) as the inquiry and the payment leave them.
class KolektifReceiptFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window loads its lists from the program folder's databases.
        ASSERT_NO_FATAL_FAILURE(provisionKolektifDatabases(environment.folder()));
        LinePort::setInstance(&printer);
        installReceiptLogos(environment.folder());
        writeClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"), QStringLiteral("12345678"));
        writeClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"), QStringLiteral(" 40"));
        writeSettingValue(QStringLiteral("Profile"), QStringLiteral("nama"), QStringLiteral("TOKO MAJU"));
        writeSettingValue(QStringLiteral("Profile"), QStringLiteral("alamat"), QStringLiteral("JL MERDEKA 1"));
        GatewayExchange& exchange = GatewayExchange::instance();
        exchange.traceNo = 57;
        exchange.transactionDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        exchange.adminFee = 2500;
    }

    void TearDown() override
    {
        frmData::unloadWindow();
        LinePort::setInstance(&environment.port);
        SharedDatabase::reset();
    }

    frmData& window() { return loadedKolektifWindow(testKolektifHost()); }

    // Only the switches named are "True".
    void setSwitches(const QStringList& on)
    {
        for (const char* key : {"default1", "default2", "mendatar", "menurun", "printer1", "printer2", "printer3"})
            writeSettingValue(QStringLiteral("struk"), key, on.contains(key) ? "True" : "False");
        writeSettingValue(QStringLiteral("Profile"), QStringLiteral("plnWebAddress"), QStringLiteral("www.info.test"));
    }

    void setPostpaidBill(int months, const QString& name = QStringLiteral(" BUDI UJICOBA "))
    {
        GatewayExchange::instance().payee = postpaidCustomer;
        window().kolektifExchange.serialNo = QStringLiteral("0ABC1234567890DEF");
        GatewayMessageLines::instance().lineValues = {name};
        PlnPostpaidBill& bill = PlnPostpaidBill::instance();
        bill.billCount = months;
        bill.outstandingMonths = 3;
        bill.tariffPower = QStringLiteral("R1/1300");
        bill.serviceInfo = QStringLiteral("CALL 123       ");
        bill.adminPadding = QStringLiteral(" ");
        const qint32 periods[] = {201407, 201408, 201409, 201410};
        const double totals[] = {125000, 98500, 1234567, 50000};
        const qint32 nonSubsidy[] = {0, 1500, 0, 0};
        const char* meters[] = {"00012345", "00012567", "00012800", "00013100", "00013300"};
        for (int m = 1; m <= qMin(months, 4); ++m) {
            bill.billPeriod[m] = periods[m - 1];
            bill.monthTotal[m] = totals[m - 1];
            bill.monthNonSubsidy[m] = nonSubsidy[m - 1];
            bill.meterFrom[m] = meters[m - 1];
            bill.meterTo[m] = meters[m];
        }
    }

    void setMessageAnswer(const QString& message, const QString& bank = QStringLiteral("VOR"))
    {
        window().kolektifExchange.receiptText = message;
        window().kolektifExchange.bankName = bank;
        window().kolektifExchange.paymentTraceNo = QStringLiteral("000123");
    }

    static QByteArray golden(const QString& name)
    {
        QFile file(QStringLiteral(KAVRA_SOURCE_DIR "/tests/collective/golden/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    QString storedTraceNumber() const
    {
        return readClientValue(QStringLiteral("TraceNumber"), QStringLiteral("TraceNumber"));
    }

    ReceiptTestEnvironment environment;
    PrinterOnPort printer;
    // The customer the postpaid receipts are printed for.
    const QString postpaidCustomer = QStringLiteral("532100012345");
};

inline const QString kTelMessage = QStringLiteral(
    "0003TAGIHAN TELKOM|NO TELP : 0215551234|NAMA    : ANI|TOTAL   : Rp. 150,000|further text");
