/*
 * Keeps the one shared postpaid bill and offers three depths of emptying: reset() for everything,
 * clearBill() for all but the padding, and clearBillArrays() for selected fields.
 */
#include "gateway/PlnPostpaidBill.h"

#include "receipts/LegacyPostpaidReceipt.h"

#include "core/SharedRecords.h"

PlnPostpaidBill& PlnPostpaidBill::instance()
{
    return SharedRecords::instanceOf<PlnPostpaidBill>();
}

void PlnPostpaidBill::reset()
{
    instance() = PlnPostpaidBill{};
}

void PlnPostpaidBill::clearBill()
{
    // Copied out first because the assignment below replaces this member too.
    const QString padding = adminPadding;
    *this = PlnPostpaidBill{};
    adminPadding = padding;
}

void PlnPostpaidBill::clearBillArrays()
{
    billCount = 0;
    serviceInfo.clear();
    tariff.clear();
    power.clear();
    tariffPower.clear();
    for (size_t k = 1; k <= maxMonths; ++k) {
        monthBill[k] = 0;
        monthNonSubsidy[k] = 0;
        monthPenalty[k] = 0;
        monthTotal[k] = 0;
        meterFrom[k].clear();
        meterTo[k].clear();
    }
}

double PlnPostpaidBill::penaltySum() const
{
    // Adds all four entries whatever billCount says, so months outside the bill must be zero, as
    // both clearing methods leave them.
    double sum = 0;
    for (int k = 1; k <= maxMonths; ++k)
        sum += monthPenalty[static_cast<size_t>(k)];
    return sum;
}

void clearLegacyPostpaidReceipt()
{
    LegacyPostpaidReceipt::reset();
    PlnPostpaidBill::instance().tariffPower.clear();
}
