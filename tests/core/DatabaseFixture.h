#pragma once

#include "core/SharedDatabase.h"
#include "TestEnvironment.h"

#include "core/TransactionList.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A program folder made by the provisioning code in the test environment's temporary folder (fixed
// clock on 2026-01-15, scripted dialogs, registry in memory), and a day range for the list's filters.
class DatabaseFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString dbPath(const QString& fileName) const;
    // The environment the fixture runs in; a fixture of receipt code gives a receipt environment.
    virtual std::unique_ptr<TestEnvironment> makeEnvironment();

    // One log row; the columns not given take the values a new row has.
    struct LogRow
    {
        QString logId = QStringLiteral("1");
        QString time;
        QString type = QStringLiteral("Payment");
        QString product = QStringLiteral("PLN");
        QString amount = QStringLiteral("0");
        QString destination = QStringLiteral("0");
        QString voucherSn = QStringLiteral("none");
        QString referenceNo = QStringLiteral("none");
        QString customerId = QStringLiteral("none");
        QString status = QStringLiteral("Sukses");
        QString depositBefore = QStringLiteral("0");
        QString depositAfter = QStringLiteral("0");
    };
    void insertLog(const LogRow& row);
    // Runs statements on a connection of its own (not the shared one).
    void exec(const QString& fileName, const QString& sql, const QVariantList& values = {});
    QString scalar(const QString& fileName, const QString& sql, const QVariantList& values = {});

    // The day range of filter(); both days start as the fixed clock's day.
    void setPickers(const QString& from, const QString& to);
    TransactionFilter filter(const QString& type, const QString& product = QString(),
                             const QString& detail = QString()) const;
    // The LogID of every row of a result, in order.
    static QStringList logIds(const ResultSet& rows);

    std::unique_ptr<TestEnvironment> env;
    QDate from;
    QDate to;
};
