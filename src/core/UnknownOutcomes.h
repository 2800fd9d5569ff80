#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The one check of payments and sales whose outcome nobody knows, in tblTransactionLog of
// DB\Kavradb.db. Such a request may have reached the gateway, but no readable answer of its own came
// back (the answer lost, cut, timed out or unreadable, a foreign answer, an HTTP error after the
// request left, the program ended while the gateway held it, the gateway's own "still being
// processed"): its row says "none" or "Sedang Proses (code)". Sending again for the same customer,
// meter or destination before that row is settled could pay or sell twice.
//
// How a road uses it, before anything leaves:
//   1. `earliestUnknownOutcome(road, key)` with the key the road logs (the payee of a token
//      purchase, the destination of a top-up); a bill road also gives the product, so that its key is
//      the customer id and the product as the row was written. Nothing: send as before.
//   2. A row: settle it first by the road's own means (a bill's inquiry, the token purchase's
//      advice, the top-up family's status check), then `settleUnknownOutcome` writes the outcome
//      that means learned into that row (found by its identity). A row still unknown afterwards
//      stops the sale; nothing is sent unseen by the operator.
// Each road's kinds, key column and period are one row of the table in UnknownOutcomes.cpp.

enum class OutcomeRoad {
    CollectivePayment,    // the collective window's bill payments
    BillPanelPayment,     // the main window's bill panel: one customer and the batch
    PrepaidTokenPurchase, // the prepaid electricity purchase (key: the payee the purchase logs)
    TopupFamily,          // top-up and e-voucher sales (key: the destination number)
};

// One log row of unknown outcome, as stored.
struct UnknownOutcomeRow
{
    qint64 rowId = 0;     // the identity the row got at its insert
    QString logId;        // the trace number (LogID)
    QString requestTime;  // Tanggal_Transaksi, "yyyy-mm-dd hh:mm:ss"
    QString type;         // Type_Transaksi
    QString productId;
    QString amount;
    QString destination;  // No_Tujuan
    QString customerId;   // customer_ID
    QString referenceNo;
    QString status;       // "none" or "Sedang Proses (code)"

    bool operator==(const UnknownOutcomeRow&) const = default;
};

// The status of a payment whose outcome stayed unknown after its settling inquiry could not tell and
// the operator chose to pay again: an outcome for the check (it stops nobody), counted as paid by
// no total, report or recap (they count "Sukses" only).
inline const QString OutcomeStayedUnknownStatus = QStringLiteral("Tidak Diketahui");

// Whether a stored status leaves the outcome unknown: "none" or "Sedang Proses ...", with their
// case, as the program writes them (the check's statements compare the same way). "Gagal",
// "Sukses" (and every other text) are outcomes.
bool isUnknownOutcomeStatus(const QString& status);
// The same rule as an SQL condition on tblTransactionLog's status, for every statement that asks it
// (constant text, no value in it).
QString unknownOutcomeCondition();

// The earliest row (by request time, then identity) of the road's kinds whose key column equals
// `key` exactly, within the road's period counted back from `now` (the clock's time when not given),
// and whose outcome is unknown; nothing when there is none. Failures of the database rise.
std::optional<UnknownOutcomeRow> earliestUnknownOutcome(OutcomeRoad road, const QString& key,
    const QDateTime& now = QDateTime());
// The same, of one product only (`sameProductCondition`): a bill's key is the customer id and the
// product as the row was written. Another product's row of the same customer is another bill.
std::optional<UnknownOutcomeRow> earliestUnknownOutcome(OutcomeRoad road, const QString& key, const QString& product,
    const QDateTime& now = QDateTime());

// The check's statement and its values (what earliestUnknownOutcome runs; tests read its plan). A
// null `product` reads every product of the road.
struct UnknownOutcomeQuery
{
    QString sql;
    QVariantList values;
};
UnknownOutcomeQuery unknownOutcomeQuery(OutcomeRoad road, const QString& key, const QDateTime& now,
    const QString& product = QString());

// How a statement on tblTransactionLog compares a row's product with a bound product code: as one
// product when the codes are the same text without their outer blanks (case kept). The windows that
// pay bills send the catalogue's code, which one trims and the other keeps as the catalogue holds it
// (a biller's code); a code with other letters is another product at the gateway, whichever window
// wrote it. One placeholder.
QString sameProductCondition();

// The index that lets the check read only the log's rows of unknown outcome: part of the transaction
// database's schema (db/Kavradb.sql, on this very condition), made at the opening of an existing
// file that lacks it.
QString unknownOutcomeIndexName();

// Writes the outcome learned for a row of unknown outcome: its status (and, when given, its
// reference), found by its identity, trace number and request time, and only while its outcome is
// still unknown (a row that another step settled meanwhile is left as it is). true when the row
// changed. Failures of the database rise.
bool settleUnknownOutcome(const UnknownOutcomeRow& row, const QString& status, const QString& referenceNo = QString());

// The first request time of the road's period for a check made at `now` (tests, and the notices
// that name the period).
QDateTime unknownOutcomePeriodStart(OutcomeRoad road, const QDateTime& now);
