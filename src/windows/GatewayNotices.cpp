/*
 * Shows the message boxes for gateway outcomes and settles an earlier payment whose outcome stayed
 * unknown. On the way to a payment, earlierPaymentOf() looks for such a row, and
 * settleEarlierPayment() weighs it against the new inquiry's code and listed periods and returns
 * how the payment may go on. settleEarlierPaymentByInquiry() looks the row up itself, asks no
 * question and settles it only as paid.
 */
#include "windows/GatewayNotices.h"

#include "core/AppMessages.h"
#include "gateway/BillRequests.h"
#include "core/ErrorLog.h"
#include "crypto/FieldEncryption.h"
#include "gateway/GatewayNetworkError.h"
#include "gateway/GatewayRequest.h"

namespace GatewayNotices {

void showNetworkNotice(const QString& code)
{
    const QString notice = GatewayNetworkError::notice(code);
    if (!notice.isEmpty())
        showInformation(notice);
}

bool terminalKeyAccepted()
{
    if (terminalKeyUsable())
        return true;
    showTerminalKeyNotice();
    return false;
}

void showTerminalKeyNotice()
{
    showInformation(GatewayRequest::TerminalKeyInvalidMessage);
}

void showForeignAnswerNotice()
{
    showInformation(GatewayRequest::ForeignAnswerMessage);
}

void tellPaymentNotLogged(const QString& customerId, const QString& why)
{
    showInformation(BillRequests::paymentNotLoggedText(customerId, why));
}

void tellPaymentNotRecorded(const QString& customerId, const QString& referenceNo, const QString& why,
    const QString& closing)
{
    showInformation(BillRequests::paymentNotRecordedText(customerId, referenceNo, why, closing));
}

void tellAnswerLost(const QString& customerId, const QString& codeLine)
{
    showInformation(BillRequests::answerLostText(customerId, codeLine));
}

void tellPaymentOutcomeUnknown(const QString& customerId, const QString& cause)
{
    showInformation(BillRequests::paymentOutcomeUnknownText(customerId, cause));
}

EarlierPaymentCheck earlierPaymentOf(OutcomeRoad road, const QString& customerId, const QString& product)
{
    const EarlierPaymentCheck check = readEarlierPayment(road, customerId, product);
    // The check is returned even when the log could not be read, so the caller has to look at
    // `checked` before it pays.
    if (!check.checked)
        showInformation(earlierPaymentNotReadText(customerId));
    return check;
}

namespace {

// The earlier payment is shown and the operator asked whether to pay again (No by default); on Yes
// the row takes `status`.
EarlierPayment payAgainAfterConfirming(const UnknownOutcomeRow& row, const QString& customerId, const QString& status)
{
    // Any answer but Yes leaves the row unsettled.
    if (showMessage(earlierPaymentQuestion(row, customerId), DialogIcon::Question, DialogButtons::YesNo, 1)
        != DialogAnswer::Yes)
        return EarlierPayment::NotPaid;
    // Settled before the answer goes back: if this throws, settleEarlierPayment() catches it and
    // returns NotPaid, so no second payment follows while the row is still open.
    settleUnknownOutcome(row, status);
    return EarlierPayment::PayAfterConfirming;
}

} // namespace

EarlierPayment settleEarlierPayment(const UnknownOutcomeRow& row, int inquiryCode, const QString& customerId,
    const QStringList& listedPeriods)
{
    try {
        if (billAlreadyPaid(inquiryCode)) {
            settleEarlierPaymentPaid(row);
            showInformation(earlierPaymentSettledText(row, customerId));
            return EarlierPayment::AlreadyPaid;
        }
        // Only code 0 goes on to the listed periods. Any other code that does not mean paid ends
        // here with no question asked and the row untouched.
        if (inquiryCode != 0)
            return EarlierPayment::NotPaid;
        switch (earlierBillByListing(row, listedPeriods)) {
        case EarlierBill::Paid:
            settleEarlierPaymentPaid(row);
            showInformation(earlierBillNoLongerListedText(row, customerId));
            return EarlierPayment::PaidBeforeNewBill;
        case EarlierBill::StillOwed:
            return payAgainAfterConfirming(row, customerId, QStringLiteral("Gagal"));
        case EarlierBill::CannotTell:
            break;
        }
        // Never "Gagal" on a guess: the earlier payment's outcome stays unknown, and it stops the
        // customer no more.
        return payAgainAfterConfirming(row, customerId, OutcomeStayedUnknownStatus);
    } catch (const std::exception& error) {
        reportError(error);
        return EarlierPayment::NotPaid;
    }
}

bool settleEarlierPaymentByInquiry(OutcomeRoad road, const QString& customerId, const QString& product,
    int inquiryCode, const QStringList& listedPeriods)
{
    // Codes that are neither paid nor 0 can settle nothing, so they return true before the log is
    // read.
    if (!billAlreadyPaid(inquiryCode) && inquiryCode != 0)
        return true;
    std::optional<UnknownOutcomeRow> row;
    try {
        // The lookup has its own try because the notice for a failed settling needs the row, which
        // does not exist yet here.
        row = earliestUnknownOutcome(road, customerId, product);
    } catch (const std::exception& error) {
        reportError(error);
        return false;
    }
    if (!row)
        return true;
    try {
        if (billAlreadyPaid(inquiryCode)) {
            // When settleEarlierPaymentPaid() returns false the notice is left out, but the result
            // is still true.
            if (settleEarlierPaymentPaid(*row))
                showInformation(earlierPaymentSettledText(*row, customerId));
        } else if (earlierBillByListing(*row, listedPeriods) == EarlierBill::Paid && settleEarlierPaymentPaid(*row)) {
            showInformation(earlierBillNoLongerListedText(*row, customerId));
        }
        // Also reached when the bill is still owed or the listing cannot tell; the row then stays
        // as it was.
        return true;
    } catch (const std::exception& error) {
        writeErrorLog(ErrorRecord::from(error));
        showInformation(earlierPaymentNotSettledText(*row, customerId, GatewayNetworkError::descriptionOf(error)));
        return false;
    }
}

} // namespace GatewayNotices
