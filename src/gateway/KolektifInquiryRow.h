#pragma once

#include <QString>

// The values the collective loops write into a customer's row after a successful inquiry.
struct KolektifInquiryRow
{
    QString periodList; // BL/TH of the postpaid electricity inquiry text
    QString rowName;
    QString rowPeriod;
    QString rowStandMeter;
    qint32 rowTotal = 0;
    qint32 rowPenalty = 0;
    qint32 rowAdmin = 0;
};
