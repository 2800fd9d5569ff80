#pragma once

#include <QString>

// Totals under the transaction list: tblTotalTrx recomputed from the successful log rows of the
// range DTPicker1..DTPicker2 and shown in lblTotalTrx, lblTotalSetoran and lblTotalLbr.

// Recomputes the tblTotalTrx rows of the filter and sets lblTotalLbr; empties the three texts.
// Every failing step is skipped; never raises.
void updateTotalTrx(QString& type, QString& product, QString& detail);
// The totals of type "Payment" (all products, or the resolved product); nothing for another type.
void showPaymentTotals(QString& type, QString& product, QString& detail);
// The totals of the type and the resolved product, or of the type when product is empty.
void showProductTotals(QString& type, QString& product, QString& detail);
// The totals of the type.
void showTypeTotals(QString& type, QString& product, QString& detail);

// The bank fee of one postpaid electricity bill sheet.
inline constexpr int kPostpaidSheetFee = 1600;
