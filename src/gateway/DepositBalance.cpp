#include "DepositBalance.h"

#include "SharedRecords.h"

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
