#pragma once

#include "gateway/BillPaymentLog.h"

#include <QString>

// What the windows that talk to the gateway tell the operator of its outcomes, and the one question
// they ask of an earlier payment. The gateway's routines build the texts and return the outcomes;
// these show them, so that no box is shown below the windows.
namespace GatewayNotices {

// The two-line notice of 12029 or 12002 in an information box; nothing for any other code.
void showNetworkNotice(const QString& code);

// Before a request that enciphers members with the terminal key: false, with "Kunci terminal
// tidak valid, hubungi Layanan Pelanggan Kavra" told and the error log written, when the stored
// terminal key is missing or not a key of 32 hexadecimal digits. Nothing may then be sent.
bool terminalKeyAccepted();
// The same box alone, for a request that checked the key itself.
void showTerminalKeyNotice();

// An answer that names another transaction than the one asked about: the operator is told that
// the connection to the server is disturbed.
void showForeignAnswerNotice();

// A payment that did not go as the gateway's answer says: not sent because its log row could not
// be written; accepted but not recorded; its answer lost; its outcome unknown (BillRequests).
void tellPaymentNotLogged(const QString& customerId, const QString& why);
void tellPaymentNotRecorded(const QString& customerId, const QString& referenceNo, const QString& why,
    const QString& closing);
void tellAnswerLost(const QString& customerId, const QString& codeLine);
void tellPaymentOutcomeUnknown(const QString& customerId, const QString& cause);

// The customer's earlier payment of unknown outcome of the product about to be paid, asked before
// the customer's inquiry is sent; a log that cannot be read is told (`checked` false) and nothing
// may be paid.
EarlierPaymentCheck earlierPaymentOf(OutcomeRoad road, const QString& customerId, const QString& product);
// Settles the earlier payment by the inquiry just answered for the customer (its response code and
// the bill periods it lists, `listedBillPeriods`), by what it says of that payment's own bill: a
// bill answered paid settles it "Sukses" and tells so (not paid again); an answer that lists what is
// owed and no longer that bill settles it "Sukses", tells so, and the bill listed now is paid as
// usual; the same bill still listed shows the earlier payment and asks whether to pay again (No by
// default), Yes settles it "Gagal"; an answer that cannot tell asks the same, and Yes settles it
// "Tidak Diketahui". A failure is written to the error log and pays nothing.
EarlierPayment settleEarlierPayment(const UnknownOutcomeRow& row, int inquiryCode, const QString& customerId,
    const QStringList& listedPeriods);
// After a "Cek Tagihan" inquiry of the customer for the product: an earlier payment of that product
// of unknown outcome whose bill the answer says paid (answered paid, or no longer listed) is
// settled "Sukses" and told; nothing else is settled or asked. A failure is written to the error log
// and told; false then (the earlier payment may still be of unknown outcome).
bool settleEarlierPaymentByInquiry(OutcomeRoad road, const QString& customerId, const QString& product,
    int inquiryCode, const QStringList& listedPeriods);

} // namespace GatewayNotices
