#pragma once

#include <QString>

// The WOM vehicle-instalment bill of the prepaid purchase panel's inquiry.
struct InstalmentBill
{
    QString instalmentApprovalNo;
    qint16 instalmentBillCount = 0;
    QString instalmentCustomerName;

    static InstalmentBill& instance();
    static void reset();
};
