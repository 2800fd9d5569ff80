#pragma once

#include <QString>

// The WOM vehicle-instalment bill of the prepaid purchase panel's inquiry, cut from its
// AdditionalData.
struct InstalmentBill
{
    QString instalmentCustomerNo;   // positions 1-20
    QString instalmentApprovalNo;   // 21-26
    qint16 instalmentBillCount = 0; // 27
    QString instalmentRefNo;        // 28-38
    QString instalmentAmount;       // 39-50
    QString instalmentCustomerName; // 51-80
    QString instalmentBillText;     // 81-95

    static InstalmentBill& instance();
    static void reset();
};
