#pragma once

#include <QString>

// The record of the two older postpaid receipt layouts of the collective window. Nothing fills it;
// every bill receipt driver empties it when it is done.
struct LegacyPostpaidReceipt
{
    QString legacyBillAmount;
    QString legacyTextB;
    QString legacyAmount;
    QString legacyTextD;
    QString legacyTextE;
    QString legacyTextF;
    QString legacyTextG;
    int legacyBillCount = 0;
    QString legacyBillRef;
    QString legacyCustomerName;
    QString legacyTextM;
    QString legacyTextN;
    QString legacyPeriod;
    QString legacyStandMeter;

    static LegacyPostpaidReceipt& instance();
    static void reset();
};
