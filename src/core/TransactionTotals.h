#pragma once

#include "core/TransactionList.h"

#include <QString>

#include <optional>

// Totals under the transaction list: tblTotalTrx recomputed from the successful log rows of the
// filter's day range, and the figures of one of its rows. The window shows them in lblTotalLbr,
// lblTotalTrx and lblTotalSetoran.

// Recomputes the tblTotalTrx rows of the filter. Every failing step is skipped; never raises.
// Returns what "Total Lembar" shows now: a whole number, or nothing when it keeps its text.
std::optional<QString> updateTotalTrx(const TransactionFilter& filter);

// One tblTotalTrx row's figures, each formatted "##,##0".
struct TotalFigures
{
    QString transactionCount;
    QString amount;
    bool operator==(const TotalFigures&) const = default;
};

// The totals of type "Payment" (all products, or the resolved product); nothing for another type.
std::optional<TotalFigures> paymentTotals(const TransactionFilter& filter);
// The totals of the type and the resolved product, or of the type when product is empty; an empty
// type is a failure.
std::optional<TotalFigures> productTotals(const TransactionFilter& filter);
// The totals of the type.
std::optional<TotalFigures> typeTotals(const TransactionFilter& filter);

// The bank fee of one postpaid electricity bill sheet.
inline constexpr int kPostpaidSheetFee = 1600;
