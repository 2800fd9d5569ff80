/*
 * Updates the one shared record of deposit texts; a reset assigns over the same instance, so
 * references to it stay valid.
 */
#include "gateway/DepositBalance.h"

#include "core/SharedRecords.h"
#include "core/TextNumbers.h"

DepositBalance& DepositBalance::instance()
{
    return SharedRecords::instanceOf<DepositBalance>();
}

void DepositBalance::reset()
{
    instance() = DepositBalance{};
}

void DepositBalance::rotate(const QString& reported)
{
    takeReported(reported);
    balanceBefore = balanceAfter;
    balanceAfter = reported;
}

void DepositBalance::takeReported(const QString& reported)
{
    if (leadingNumber(reported))
        terminalBalance = reported;
}

void DepositBalance::setFromLogin(const QString& reported, const QString& requestTime)
{
    takeReported(reported);
    // Copies terminalBalance rather than the reported text, so a login without a number carries
    // the last known balance into both.
    balanceAfter = terminalBalance;
    balanceBefore = balanceAfter;
    balanceDate = requestTime;
}
