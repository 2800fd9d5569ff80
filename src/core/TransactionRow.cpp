#include "TransactionRow.h"

#include "SharedDatabase.h"

#include <array>

namespace {

using Field = QString TransactionRow::*;

struct FieldColumn
{
    Field field;
    QLatin1StringView column;
};

constexpr std::array<FieldColumn, 15> kFieldColumns{{
    {&TransactionRow::logId, QLatin1StringView("LogID")},
    {&TransactionRow::time, QLatin1StringView("Tanggal_Transaksi")},
    {&TransactionRow::type, QLatin1StringView("Type_Transaksi")},
    {&TransactionRow::productId, QLatin1StringView("ProductID")},
    {&TransactionRow::amount, QLatin1StringView("amount")},
    {&TransactionRow::destination, QLatin1StringView("No_Tujuan")},
    {&TransactionRow::receiptNo, QLatin1StringView("No_Struk")},
    {&TransactionRow::voucherSn, QLatin1StringView("VoucherSN")},
    {&TransactionRow::referenceNo, QLatin1StringView("referenceNo")},
    {&TransactionRow::customerId, QLatin1StringView("customer_ID")},
    {&TransactionRow::status, QLatin1StringView("status")},
    {&TransactionRow::depositBefore, QLatin1StringView("Deposit_Sebelum_Trx")},
    {&TransactionRow::depositAfter, QLatin1StringView("Deposit_Setelah_Trx")},
    {&TransactionRow::staffId, QLatin1StringView("StaffID")},
    {&TransactionRow::terminalId, QLatin1StringView("TerminalID")},
}};

} // namespace

QList<TransactionRow> queryTransactionRows(const QString& sql, const QVariantList& values)
{
    QueryRows rows(sql, values);
    std::array<int, kFieldColumns.size()> source;
    for (size_t i = 0; i < kFieldColumns.size(); ++i)
        source[i] = rows.columnIndex(kFieldColumns[i].column);
    const int identity = rows.columnIndex(QLatin1StringView("LogRowID"));

    QList<TransactionRow> result;
    while (rows.next()) {
        TransactionRow& row = result.emplaceBack();
        for (size_t i = 0; i < kFieldColumns.size(); ++i)
            row.*kFieldColumns[i].field = rows.text(source[i]);
        row.rowId = rows.integer(identity);
    }
    return result;
}
