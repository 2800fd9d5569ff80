#pragma once

#include "BillReceiptFixture.h"
#include "core/PrepaidTokenRecord.h"
#include "receipts/ReceiptWindowRecords.h"
#include "support/PrepaidTokenSample.h"

// A prepaid electricity purchase as the purchase panel leaves it for its receipt driver: the token
// record of the copies' tests, trace number 1234 (stored by the purchase before its request left),
// requested on 5 January 2026 at 10:20:30; the panel's own receipt records and postpaid clear.
class PrepaidReceiptFixture : public BillReceiptFixture
{
protected:
    void SetUp() override
    {
        BillReceiptFixture::SetUp();
        fillSampleTokenRecord();
        GatewayExchange& exchange = GatewayExchange::instance();
        exchange.traceNo = 1234;
        exchange.transactionDateTime = QDateTime(QDate(2026, 1, 5), QTime(10, 20, 30));
        writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TraceNumber"), "TraceNumber", " 1234");
    }

    // The bytes of a golden file beside the copies' (tests/translog/golden, make_prepaid_golden.py).
    static QByteArray tokenGolden(const QString& name)
    {
        QFile file(QStringLiteral(KAVRA_SOURCE_DIR "/tests/translog/golden/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file");
    }

    void restartPort()
    {
        QFile::remove(env.filePath("LPT1.prn"));
    }

    ReceiptWindowRecords panel;
    int panelBillClears = 0;
};
