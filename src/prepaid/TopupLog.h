#pragma once

#include <QString>

#include <optional>

// The transaction-log rows of the top-up family in tblTransactionLog. Each writer opens the
// transaction database afresh, runs one statement with every value bound inside a transaction and
// commits; a failure is told (its description) and written to the error log, and nothing of the
// statement is kept.

// A new sale's row with the status given (the sales give "none").
struct TopupLogRow
{
    QString logId;       // the trace number
    QString requestTime; // "yyyy-mm-dd hh:mm:ss"
    QString type;        // "Topup" or "Token"
    QString productId;   // the product (trimmed), or "DIVO-" and the token item id
    QString amount;
    QString destination;
    QString depositBefore;
    QString staffId;
    QString terminalId;
};

// Which row an update changes: the identity the row got when its sale inserted it, together with
// the request time and trace number it carries. Two sales of the same second may carry one trace
// number (after an answer that leaves the number to the next request); neither touches the other's
// row.
struct TopupLogKey
{
    qint64 rowId = 0;
    QString requestTime;
    QString logId;
};

// The outcome a success writes.
struct TopupLogOutcome
{
    QString voucherSn; // "none" stands for an empty token code
    QString referenceNo;
    QString depositBefore;
    QString depositAfter;
};

// The new row's identity; nothing when the row could not be written (the caller then sends nothing),
// the operator told "Transaksi tidak dikirim: catatan transaksi tidak dapat ditulis (<why>).".
std::optional<qint64> insertTopupLog(const TopupLogRow& row, const QString& status);
// Written once the gateway accepted the sale: a failure tells that the sale went through (its
// reference) but could not be recorded, and why; the row keeps its earlier status.
void updateTopupLogSuccess(const TopupLogKey& key, const TopupLogOutcome& outcome, const QString& status);
void updateTopupLogStatus(const TopupLogKey& key, const QString& status);

// The status a row holds now, found by its identity; nothing when the row is gone. Failures of
// the database rise.
std::optional<QString> topupLogStatus(qint64 rowId);

// VoucherSN of a token sale's success: the voucher code, or "none" when it is empty or one blank.
QString tokenLogSerial(const QString& tokenCode);
