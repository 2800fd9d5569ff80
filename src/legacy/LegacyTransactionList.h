#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "core/TransactionRow.h"

class QTreeView;
class TransactionTableModel;

// The legacy reprint window's list of the day's successful transactions: twelve columns.
namespace LegacyColumn {
inline constexpr int LogId = 0;
inline constexpr int Date = 1; // "mmm/dd/yyyy hh:mm:ss"
inline constexpr int Type = 2;
inline constexpr int ProductId = 3;
inline constexpr int Amount = 4; // "##,##0"
inline constexpr int Destination = 5;
inline constexpr int VoucherSn = 6;
inline constexpr int ReferenceNo = 7;
inline constexpr int CustomerId = 8;
inline constexpr int Status = 9;
inline constexpr int DepositBefore = 10; // "##,##0"
inline constexpr int DepositAfter = 11;  // "##,##0"
inline constexpr int Count = 12;
} // namespace LegacyColumn

QStringList legacyListHeaders();

// The filter texts of the window and its day.
struct LegacyListFilter
{
    QString type;
    QString product;
    QString detail;
    QDate day;
};

// Which statement lists the filter's rows; none for a detail type without a product.
enum class LegacyListStatement { AllSuccessful, Type, TypeProduct, TypeProductDetail };
std::optional<LegacyListStatement> legacyListStatementFor(const LegacyListFilter& filter);

// The statement's text and its bound values (the product code as resolved from the three names).
struct LegacyListQuery
{
    QString sql;
    QVariantList values;
};
LegacyListQuery legacyListQuery(LegacyListStatement statement, const LegacyListFilter& filter,
                                const QString& productCode);

// Resolves the product code (left in GatewayExchange.productCode) and returns the filter's rows of
// the transaction database. The caller has checked that a statement exists.
TransactionRowBlock listReprintTransactions(const LegacyListFilter& filter);

// The list's model: the twelve columns under their headers.
TransactionTableModel* newLegacyListModel(QObject* parent);

// The keys of the selected line's row, as stored; nothing when no line is selected.
struct LegacyRowKeys
{
    QString logId;
    QString time; // Tanggal_Transaksi as stored
    QString type;
    QString productId;
    QString destination;
    QString referenceNo;
    QString customerId;
    QString status;
    qint64 rowId = 0; // the log row's identity (its rowid), by which a reprint finds it

    // The row's Tanggal_Transaksi as stored, by which its log row is found exactly.
    QString storedTime() const { return time; }
};
std::optional<LegacyRowKeys> selectedLegacyRow(const QTreeView& list, const TransactionTableModel& rows);

// A log row among its twins: the log rows of its product that carry its request time, trace
// number, customer id and reference number. Each twin writes its detail row after its log row and
// with the same four values (the reference is the answer's, as on the log row), so detail rows that
// carry them belong to those twins in the order both were written. A row whose answer never came,
// a refused one or one settled paid later keeps the reference "none" and a detail row without one
// (or none), so it is no twin of a paid row.
struct LegacyLogTwins
{
    bool found = false;    // a log row has that identity
    QVariant referenceNo;  // its reference as stored (NULL names no detail row)
    int place = 0;         // 0 for the first written
    int count = 0;         // the twins, the row itself among them
};
LegacyLogTwins legacyLogTwins(qint64 rowId);
