#pragma once

#include "gateway/BillProducts.h"
#include "core/UnknownOutcomes.h"

#include <QString>

#include <functional>

struct KolektifExchange;

// The transaction-log row and the product's detail row of a bill payment in DB\Kavradb.db: written
// with "none" before the request, completed after the answer. The product is the payment's
// (KolektifExchange::paymentProductCode); the window's BillProducts choose its detail table. Each
// routine handles its own failures (error log and its notice) and never raises. The updates find
// the rows the payment's own inserts wrote: by the identities the inserts kept in the exchange,
// together with the trace number, the request time and, where the table has it, the customer id.
// Another payment of the same second with the same trace number is never touched.
//
// false when the log row itself could not be written: the payment must not be sent then, and
// `whyNotWritten` (when given) holds the failure's description. `staffId` reads the logged-in staff
// id (its failure counts as the log row's); none writes "".
bool insertPaymentLog(KolektifExchange& exchange, const BillProducts& products, const QString& status,
    const std::function<QString()>& staffId, QString* whyNotWritten = nullptr);
void updatePaymentLogStatus(const KolektifExchange& exchange, const QString& status);
// false when the log row could not be written; `whyNotWritten` (when given) then holds the
// failure's description.
bool updatePaymentLogResult(const KolektifExchange& exchange, const BillProducts& products, const QString& status,
    QString* whyNotWritten = nullptr);

// Whether the customer has a payment logged in the clock's current month whose outcome nobody
// knows: "none" (no outcome was ever recorded) or "Sedang Proses ..." (its answer came late or was
// lost). Paying it again could pay the bill twice. Failures rise to the caller.
// Settled: a payment of this month is "Sukses" in the log (the customer's own status may not say
// so when the client ended between the two files' writes). An unknown outcome goes first.
enum class MonthPayment { None, OutcomeUnknown, Settled };
MonthPayment paymentOfThisMonth(const QString& customerId);

// A bill payment of unknown outcome is settled by the bill's inquiry before the customer is paid
// again. A window asks `earlierPaymentOf` before it sends the customer's inquiry, then hands the
// inquiry's response code to `settleEarlierPayment`, and pays only on `PayAfterConfirming` (or
// when there was no earlier payment).
struct EarlierPaymentCheck
{
    bool checked = false;                  // false: the log could not be read (told); nothing may be paid
    std::optional<UnknownOutcomeRow> row;  // the earliest payment of unknown outcome, if any
};
EarlierPaymentCheck earlierPaymentOf(OutcomeRoad road, const QString& customerId);

enum class EarlierPayment {
    AlreadyPaid,       // the inquiry says paid: the row is settled "Sukses"; the customer is paid
    PayAfterConfirming, // still due, and the operator confirmed after seeing the earlier payment
    NotPaid,           // still due and declined, or the inquiry settled nothing: nothing is sent
};
// `inquiryCode` is the response code of the inquiry just answered for the customer.
EarlierPayment settleEarlierPayment(const UnknownOutcomeRow& row, int inquiryCode, const QString& customerId);
// The inquiry codes that say a bill is paid already.
bool billAlreadyPaid(int inquiryCode);
// The box that shows the earlier payment and asks whether to pay again.
QString earlierPaymentQuestion(const UnknownOutcomeRow& row, const QString& customerId);

// The name of a detail table of the fixed list, "" for none.
QString detailTableName(DetailTable table);

// An amount as the request and the log carry it: its shortest decimal text, no "," (plain digits
// for a whole amount).
QString paymentAmountText(double amount);
