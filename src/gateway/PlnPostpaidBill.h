#pragma once

#include <QString>

#include <array>

// The postpaid electricity bill of up to four months, cut from an inquiry's AdditionalData. One
// instance for the run; month arrays use entries 1 to 4 (entry 0 unused).
struct PlnPostpaidBill
{
    static constexpr int maxMonths = 4;
    template <typename T>
    using Months = std::array<T, maxMonths + 1>;

    double billCount = 0;
    qint16 outstandingMonths = 0;
    QString customerName; // 30 characters as received
    QString serviceInfo;  // 15 characters as received
    QString tariff;
    QString power;
    QString tariffPower;
    Months<qint32> billPeriod{};
    Months<double> monthBill{};
    Months<double> monthPenalty{};
    Months<double> monthTotal{};
    Months<qint32> monthNonSubsidy{};
    Months<QString> meterFrom;
    Months<QString> meterTo;
    QString adminPadding;
    QString usageText;   // the gas bill's usage period, shown after "BL/TH"
    QString billTotalRaw;

    static PlnPostpaidBill& instance();
    static void reset();

    // Empties the bill (customer name, texts, counts and month values).
    void clearBill();
    // Empties what a postpaid inquiry cuts anew: the month count, service, tariff and power texts
    // and the months 1 to 4 but their periods. The periods, the outstanding months, the customer
    // name and entry 0 stay.
    void clearBillArrays();
    // The four month penalties added.
    double penaltySum() const;
};

// The end of every bill receipt driver: empties LegacyPostpaidReceipt and the bill's tariffPower.
void clearLegacyPostpaidReceipt();
