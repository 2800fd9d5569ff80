#pragma once

#include <QString>

// The two fields of a telephone or instalment inquiry's AdditionalData that the system uses.
struct TelInstalmentInquiry
{
    QString telCustomerName; // positions 42-71, padded
    QString telBillAmount;   // positions 72-83, 12 digits

    static TelInstalmentInquiry& instance();
    static void reset();

    void cutFrom(const QString& additionalData);
};
