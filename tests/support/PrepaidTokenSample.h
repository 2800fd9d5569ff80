#pragma once

#include "core/GatewayExchange.h"
#include "core/PrepaidTokenRecord.h"

#include <QString>

// The purchase that the prepaid token receipts' tests print, copies and first prints alike: every
// minor digit "2", a stamp duty of 6,000.00, a VAT of 150.00, no PPj and no instalment, a token
// value of 200.00 and 32.50 kWh, a 32-character AJ REF; paid 21,600 with a bank fee of 1,600.
inline void setTokenMinorDigits(const QString& digit)
{
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    for (QString* minor : {&token.adminMinor, &token.stampDutyMinor, &token.vatMinor, &token.streetLightTaxMinor,
                           &token.instalmentMinor, &token.powerPurchaseMinor, &token.kwhMinor})
        *minor = digit;
}

inline void fillSampleTokenRecord()
{
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    token.meterNumber = "12345678901";
    token.customerName = "BUDI UJICOBA             ";
    token.tariff = "R1  ";
    token.powerVa = "000001300";
    token.servicePhone = " 0211 23456    ";
    token.ajRef = "AJ0123456789ABCDEF0123456789ABCD";
    token.tokenNumber = "12345678901234567890";
    token.infoText = "Informasi Hubungi Call Center 123";
    token.stampDuty = "0000600000";
    token.vat = "0000015000";
    token.streetLightTax = "0000000000";
    token.instalment = "0000000000";
    token.powerPurchaseValue = "000000020000";
    token.kwh = "0000003250";
    setTokenMinorDigits("2");
    GatewayExchange::instance().amountToPay = 21600;
    GatewayExchange::instance().adminFee = 1600;
}
