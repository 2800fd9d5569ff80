#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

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

// The fifteen stored fields of a row, in the table's column order.
enum class TransactionField {
    LogId, Time, Type, ProductId, Amount, Destination, ReceiptNo, VoucherSn, ReferenceNo,
    CustomerId, Status, DepositBefore, DepositAfter, StaffId, TerminalId
};
inline constexpr int kTransactionFieldCount = 15;

using TransactionRowMember = QString TransactionRow::*;
TransactionRowMember transactionRowMember(TransactionField field);
// The field a member of TransactionRow holds; nothing for a member that is no stored field.
std::optional<TransactionField> transactionFieldOf(TransactionRowMember member);

// Many rows kept as their stored UTF-8 bytes, all values in one block, for lists of many rows:
// made and freed with a handful of allocations, a value decoded only when it is read. A NULL value
// reads as a null text, as in TransactionRow.
class TransactionRowBlock
{
public:
    static TransactionRowBlock fromRows(const QList<TransactionRow>& rows);

    qsizetype size() const { return m_rowStarts.size(); }
    bool isEmpty() const { return m_rowStarts.isEmpty(); }

    TransactionRow row(qsizetype row) const;
    QList<TransactionRow> rows() const;
    QString text(qsizetype row, TransactionField field) const;
    // The value's bytes, valid while the block lives unchanged.
    QUtf8StringView utf8(qsizetype row, TransactionField field) const;
    bool isNull(qsizetype row, TransactionField field) const;
    qint64 rowId(qsizetype row) const { return headerOf(row).rowId; }

    void append(const TransactionRow& row);
    // Puts a row before row `at` (at the end when `at` is size()).
    void insert(qsizetype at, const TransactionRow& row);
    // Puts a row in the place of row `at`; the bytes of the row it replaces stay in the block until
    // the block is freed.
    void replace(qsizetype at, const TransactionRow& row);
    // Appends one row given as its fifteen values (a null view data pointer: NULL).
    void appendValues(const QUtf8StringView* values, qint64 rowId);

private:
    // A row in m_bytes: its identity, its NULL fields (bit f: field f), the end of each value
    // counted from the end of this header, then the values' bytes one after the other.
    struct RowHeader
    {
        qint64 rowId;
        quint32 nullFields;
        quint32 valueEnds[kTransactionFieldCount];
    };
    RowHeader headerOf(qsizetype row) const;
    // Room for one more row of `valueBytes` bytes; returns where the row begins.
    char* appendRowSpace(qsizetype valueBytes);

    QByteArray m_bytes;
    QList<qsizetype> m_rowStarts;
};

// Runs a query of tblTransactionLog rows on the shared connection and returns its rows; a column
// the query does not select stays empty. The shared result set is left as it was.
QList<TransactionRow> queryTransactionRows(const QString& sql, const QVariantList& values);
// The same rows kept as one block, for a list that shows them.
TransactionRowBlock queryTransactionRowBlock(const QString& sql, const QVariantList& values);
