#include "TransactionRow.h"

#include "SharedDatabase.h"

#include <array>
#include <cstring>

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
    // Type, status, staff and terminal mostly repeat from row to row: such a value shares the
    // previous row's text instead of being made again.
    std::array<QByteArray, kFieldColumns.size()> previousBytes;
    while (rows.next()) {
        TransactionRow& row = result.emplaceBack();
        const TransactionRow* previous = result.size() > 1 ? &result[result.size() - 2] : nullptr;
        for (size_t i = 0; i < kFieldColumns.size(); ++i) {
            const Field field = kFieldColumns[i].field;
            const QUtf8StringView stored = rows.utf8(source[i]);
            QByteArray& last = previousBytes[i];
            if (previous && !stored.isEmpty() && stored.size() == last.size()
                && std::memcmp(stored.data(), last.constData(), size_t(last.size())) == 0) {
                row.*field = (*previous).*field;
                continue;
            }
            row.*field = rows.text(source[i]);
            last.resize(stored.size());
            if (!stored.isEmpty())
                std::memcpy(last.data(), stored.data(), size_t(stored.size()));
        }
        row.rowId = rows.integer(identity);
    }
    return result;
}
