#pragma once

#include "ReceiptTestEnvironment.h"
#include "prepaid/TopupReceiptLinks.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

// A provisioned program folder with the receipt devices of ReceiptTestEnvironment, terminal id
// "T0001", an outlet profile, the two line-printer contacts, and a finished top-up in
// TopupExchange (2026-01-15 09:05:07, reference "REF0001234", serial "SN99887766").
class TopupReceiptFixture : public ::testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // Setting.ini with the given [struk] switches True ("mendatar default1 printer1"), the others
    // False; `profile` false leaves [Profile] out.
    void useSwitches(const QString& trueSwitches, bool profile = true);

    // The frame as a top-up or token sale leaves it.
    static TopupFrameInputs topupInputs();
    static TopupFrameInputs tokenInputs();

    struct LogRow
    {
        QString logId = QStringLiteral("7");
        QString time = QStringLiteral("2011-03-05 14:07:09");
        QString type = QStringLiteral("Topup");
        QString product = QStringLiteral("XL Reguler");
        QString amount = QStringLiteral("25000");
        QString destination = QStringLiteral("081234567890");
        QString voucherSn = QStringLiteral("SN99887766");
        QString referenceNo = QStringLiteral("REF0001234");
        QString status = QStringLiteral("Sukses");
    };
    void insertLog(const LogRow& row);
    // The row as the transaction list holds it.
    static TransactionRow listed(const LogRow& row);
    static LogRow tokenLog();

    QByteArray golden(const QString& name) const;
    QByteArray lpt() const { return env->lptBytes(); }
    QStringList drawn() const { return env->page.drawnTexts(); }

    std::unique_ptr<ReceiptTestEnvironment> env;
};
