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
// id (its failure counts as the log row's); none writes "". `withLogRow` (when given) writes what
// belongs to the log row in its transaction: both are written or neither, and its failure counts as
// the log row's.
bool insertPaymentLog(KolektifExchange& exchange, const BillProducts& products, const QString& status,
    const std::function<QString()>& staffId, QString* whyNotWritten = nullptr,
    const std::function<void()>& withLogRow = {});
void updatePaymentLogStatus(const KolektifExchange& exchange, const QString& status);
// false when the log row could not be written; `whyNotWritten` (when given) then holds the
// failure's description.
bool updatePaymentLogResult(const KolektifExchange& exchange, const BillProducts& products, const QString& status,
    QString* whyNotWritten = nullptr);

// Whether the customer has a payment of the product (`sameProductCondition`) logged in the clock's
// current month whose outcome nobody knows: "none" (no outcome was ever recorded) or "Sedang Proses
// ..." (its answer came late or was lost). Paying it again could pay the bill twice. Failures rise
// to the caller. Settled: a payment of this month is "Sukses" in the log (the customer's own status
// may not say so when the client ended between the two files' writes). An unknown outcome goes
// first. Another product's payment of the same customer number is another bill's.
enum class MonthPayment { None, OutcomeUnknown, Settled };
MonthPayment paymentOfThisMonth(const QString& customerId, const QString& product);

// The month check's statement and its values for a check made at `now` (tests read its plan). It
// reads the customer's own payment rows of the month through idxTransactionLogCustomerPayment.
struct MonthPaymentQuery
{
    QString sql;
    QVariantList values;
};
MonthPaymentQuery monthPaymentQuery(const QString& customerId, const QString& product, const QDateTime& now);

// A bill payment of unknown outcome is settled by the bill's inquiry before the customer is paid
// again. A window asks for the earlier payment before it sends the customer's inquiry, then
// settles it by the inquiry's response code, and pays only when the operator confirmed after
// seeing it (or when there was none); the windows' notices (GatewayNotices) tell and ask.
struct EarlierPaymentCheck
{
    bool checked = false;                  // false: the log could not be read; nothing may be paid
    std::optional<UnknownOutcomeRow> row;  // the earliest payment of unknown outcome, if any
};
// The earliest payment of unknown outcome of the customer and the product; a log that cannot be
// read is written to the error log.
EarlierPaymentCheck readEarlierPayment(OutcomeRoad road, const QString& customerId, const QString& product);
// What the operator is told when the log could not be read.
QString earlierPaymentNotReadText(const QString& customerId);

enum class EarlierPayment {
    AlreadyPaid,       // the inquiry says paid: the row is settled "Sukses"; the customer is not paid again
    PaidBeforeNewBill, // the inquiry lists another bill, not the earlier payment's: that one is settled
                       // "Sukses" and the bill listed now is paid as usual
    PayAfterConfirming, // a bill is due, and the operator confirmed after seeing the earlier payment
    NotPaid,           // declined, or the inquiry settled nothing: nothing is sent
};

// The periods ("yyyymm") of the bill months the last inquiry answer lists for a postpaid
// electricity product, from its AdditionalData; none for another product or an answer that names
// no months (or a period that is no six digits).
QStringList listedBillPeriods(const BillProducts& products, const QString& product);

// What an inquiry that lists a bill due (code 0) says of the bill an earlier payment paid, by the
// periods kept with that payment's log row and the periods the answer lists: none of them listed
// any more, paid; all of them still listed, not paid; no periods on either side (a row written
// before they were kept, a product whose answer names none) or only some listed, it cannot tell.
// Failures of the database rise.
enum class EarlierBill { Paid, StillOwed, CannotTell };
EarlierBill earlierBillByListing(const UnknownOutcomeRow& row, const QStringList& listedPeriods);

// Settles a payment of unknown outcome as paid: "Sukses", and what the payment's answer would have
// completed from what the inquiry it was made from answered (kept with its log row): the log row's
// No_Tujuan and, for postpaid electricity, its detail row (name, period, amounts; the serial number
// only the payment's answer carries stays empty, on the log row too, so that its copy finds the
// row and leaves that line empty). A row kept by none changes its status only. One transaction;
// false when another step settled the row meanwhile. Failures of the database rise.
bool settleEarlierPaymentPaid(const UnknownOutcomeRow& row);
// The inquiry codes that say a bill is paid already.
bool billAlreadyPaid(int inquiryCode);
// What the operator is told of an earlier payment the inquiry found paid (settled "Sukses"): its
// bill answered paid, or no longer listed among the bills due.
QString earlierPaymentSettledText(const UnknownOutcomeRow& row, const QString& customerId);
QString earlierBillNoLongerListedText(const UnknownOutcomeRow& row, const QString& customerId);
// ... and of one the answer says paid that could not be settled (`why`): it stays unknown.
QString earlierPaymentNotSettledText(const UnknownOutcomeRow& row, const QString& customerId, const QString& why);
// The box that shows the earlier payment and asks whether to pay again.
QString earlierPaymentQuestion(const UnknownOutcomeRow& row, const QString& customerId);

// The name of a detail table of the fixed list, "" for none.
QString detailTableName(DetailTable table);

// An amount as the request and the log carry it: its shortest decimal text, no "," (plain digits
// for a whole amount).
QString paymentAmountText(double amount);
