#pragma once

#include "platform/ReportDefinition.h"

#include <QStringList>

#include <functional>

// Log rows as the daily recap reads them: its columns, and `count` rows each made by `row(i)`.
inline ReportRows dailyRecapLogRows(int count, const std::function<QStringList(int)>& row)
{
    ReportRows rows;
    rows.columns = {"LogID", "Tanggal_Transaksi", "ProductID", "Amount", "Status", "No_Tujuan", "ReferenceNo",
                    "VoucherSN", "Deposit_Sebelum_Trx", "Deposit_Setelah_Trx", "StaffID", "TerminalID"};
    for (int i = 0; i < count; ++i)
        rows.values.append(row(i));
    return rows;
}
