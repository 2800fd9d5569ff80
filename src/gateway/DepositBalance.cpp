#include "gateway/DepositBalance.h"

#include "core/SharedRecords.h"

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
    terminalBalance = reported;
    balanceBefore = balanceAfter;
    balanceAfter = terminalBalance;
}

void DepositBalance::setFromLogin(const QString& reported, const QString& requestTime)
{
    terminalBalance = reported;
    balanceAfter = terminalBalance;
    balanceBefore = balanceAfter;
    balanceDate = requestTime;
}
