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

// The place of a log row among the log rows of its product that carry its request time, trace
// number and customer id, in the order they were written: 0 for the first (and when no log row has
// that identity). A payment writes its log row before its detail row, so detail rows that share
// those three values belong to those log rows in the same order.
int legacyLogRowPlace(qint64 rowId);
