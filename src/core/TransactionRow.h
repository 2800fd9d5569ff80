#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// One tblTransactionLog row as stored, held by value. rowId is the row's identity (its SQLite
// rowid, carried by the list queries as LogRowID), 0 when the query does not carry it.
struct TransactionRow
{
    QString logId;
    QString time; // Tanggal_Transaksi as stored
    QString type;
    QString productId;
    QString amount;
    QString destination;
    QString receiptNo;
    QString voucherSn;
    QString referenceNo;
    QString customerId;
    QString status;
    QString depositBefore;
    QString depositAfter;
    QString staffId;
    QString terminalId;
    qint64 rowId = 0;
};

// Runs a query of tblTransactionLog rows on the shared connection and returns its rows; a column
// the query does not select stays empty. The shared result set is left as it was.
QList<TransactionRow> queryTransactionRows(const QString& sql, const QVariantList& values);
