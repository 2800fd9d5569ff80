#pragma once

#include <QString>

struct KolektifExchange;

// The transaction-log row and the product's detail row of a collective bill payment in
// DB\Kavradb.db: written with "none" before the request, completed after the answer. Each routine
// handles its own failures. The product is the payment's (KolektifExchange::paymentProductCode).
// Each routine handles its own failures (error log and its notice) and never raises. The updates
// find the rows the payment's own inserts wrote: by the identities the inserts kept in
// KolektifExchange, together with the trace number, the request time and, where the table has it,
// the customer id. Another payment of the same second with the same trace number is never touched.
//
// false when the log row itself could not be written: the payment must not be sent then, and
// `whyNotWritten` (when given) holds the failure's description.
bool insertPaymentLogKolektif(KolektifExchange& exchange, const QString& status, QString* whyNotWritten = nullptr);
void updatePaymentLogStatusKolektif(const KolektifExchange& exchange, const QString& status);
// false when the log row could not be written; `whyNotWritten` (when given) then holds the
// failure's description.
bool updatePaymentLogResultKolektif(const KolektifExchange& exchange, const QString& status, QString* whyNotWritten = nullptr);

// Whether the customer has a payment logged in the clock's current month whose outcome nobody
// knows: "none" (no outcome was ever recorded) or "Sedang Proses ..." (its answer came late or was
// lost). Paying it again could pay the bill twice. Failures rise to the caller.
// Settled: a payment of this month is "Sukses" in the log (the customer's own status may not say
// so when the client ended between the two files' writes). An unknown outcome goes first.
enum class MonthPayment { None, OutcomeUnknown, Settled };
MonthPayment paymentOfThisMonth(const QString& customerId);

// The detail table of a product code, "" when the product has none.
QString paymentDetailTable(const QString& productCode);

// An amount as the request and the log carry it: its shortest decimal text, no "," (plain digits
// for a whole amount).
QString paymentAmountText(double amount);
