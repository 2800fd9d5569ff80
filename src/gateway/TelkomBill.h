#pragma once

#include <QString>

#include <array>

// The TELKOM telephone bill of the prepaid purchase panel's inquiry (bills 1 to 3; index 0 unused),
// cut from its AdditionalData.
struct TelkomBill
{
    QString telkomCustomerId; // positions 1-13: area code 1-4, number 5-13
    QString telkomAdAt14;
    QString telkomAdAt16;
    qint16 telkomBillCount = 0;
    QString telkomCustomerName;
    QString telkomNpwp;
    std::array<QString, 4> telkomPeriods;  // 11 characters per bill; characters 2-3 the month
    std::array<qint32, 4> telkomAmounts{};
    QString telkomMonthList; // the bills' months, "," between them

    static TelkomBill& instance();
    static void reset();
};
