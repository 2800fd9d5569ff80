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
    showInformation(GatewayRequest::TerminalKeyInvalidMessage);
    return false;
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

EarlierPaymentCheck earlierPaymentOf(OutcomeRoad road, const QString& customerId)
{
    const EarlierPaymentCheck check = readEarlierPayment(road, customerId);
    if (!check.checked)
        showInformation(earlierPaymentNotReadText(customerId));
    return check;
}

EarlierPayment settleEarlierPayment(const UnknownOutcomeRow& row, int inquiryCode, const QString& customerId)
{
    try {
        if (billAlreadyPaid(inquiryCode)) {
            settleUnknownOutcome(row, QStringLiteral("Sukses"));
            showInformation(earlierPaymentSettledText(row, customerId));
            return EarlierPayment::AlreadyPaid;
        }
        if (inquiryCode != 0)
            return EarlierPayment::NotPaid;
        if (showMessage(earlierPaymentQuestion(row, customerId), DialogIcon::Question, DialogButtons::YesNo, 1)
            != DialogAnswer::Yes)
            return EarlierPayment::NotPaid;
        // The bill is still due: the earlier payment did not pay it.
        settleUnknownOutcome(row, QStringLiteral("Gagal"));
        return EarlierPayment::PayAfterConfirming;
    } catch (const std::exception& error) {
        reportError(error);
        return EarlierPayment::NotPaid;
    }
}

} // namespace GatewayNotices
