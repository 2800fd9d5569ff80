#pragma once

#include <QString>

// A telephone or instalment inquiry's AdditionalData cut into its fields, kept as received.
struct TelInstalmentInquiry
{
    QString telAdAt1;        // positions 1-6
    QString telAdAt7;        // 7-26
    QString telAdAt27;       // 27
    QString telAdAt28;       // 28-35
    QString telAdAt36;       // 36-41
    QString telCustomerName; // positions 42-71, padded
    QString telBillAmount;   // positions 72-83, 12 digits
    QString telAmount2;      // 84-95
    QString telAdAt96;       // 96-127
    QString telAdAt128;      // 128-137

    static TelInstalmentInquiry& instance();
    static void reset();

    void cutFrom(const QString& additionalData);
};

// Cuts the exchange's inquiry AdditionalData into TelInstalmentInquiry and sets the exchange's admin
// fee (the collection fee rounded), bill total and amount to pay (the bill plus the fee).
void takeTelInstalmentInquiry(double collectionFee);
