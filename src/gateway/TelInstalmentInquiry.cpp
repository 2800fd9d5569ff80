/*
 * Splits the exchange's inquiry data into adjoining text fields, without gaps from position 1 to
 * 137, and derives the exchange's amounts from them; inquiryAdditionalData must be filled before
 * takeTelInstalmentInquiry runs.
 */
#include "gateway/TelInstalmentInquiry.h"

#include "core/GatewayExchange.h"
#include "core/SharedRecords.h"
#include "core/TextNumbers.h"

TelInstalmentInquiry& TelInstalmentInquiry::instance()
{
    return SharedRecords::instanceOf<TelInstalmentInquiry>();
}

void TelInstalmentInquiry::reset()
{
    instance() = TelInstalmentInquiry{};
}

void TelInstalmentInquiry::cutFrom(const QString& additionalData)
{
    telAdAt1 = midText(additionalData, 1, 6);
    telAdAt7 = midText(additionalData, 7, 20);
    telAdAt27 = midText(additionalData, 27, 1);
    telAdAt28 = midText(additionalData, 28, 8);
    telAdAt36 = midText(additionalData, 36, 6);
    telCustomerName = midText(additionalData, 42, 30);
    telBillAmount = midText(additionalData, 72, 12);
    telAmount2 = midText(additionalData, 84, 12);
    telAdAt96 = midText(additionalData, 96, 32);
    telAdAt128 = midText(additionalData, 128, 10);
}

void takeTelInstalmentInquiry(double collectionFee)
{
    GatewayExchange& gateway = GatewayExchange::instance();
    TelInstalmentInquiry& tel = TelInstalmentInquiry::instance();
    tel.cutFrom(gateway.inquiryAdditionalData);
    // Only the stored fee is rounded; the amount to pay uses the fee as given. With a bill of
    // "000000150000" and a fee of 2500.4, adminFee is 2500 and amountToPay 152500.4.
    gateway.adminFee = roundToInt32(collectionFee);
    gateway.billTotal = tel.telBillAmount;
    gateway.amountToPay = numericValue(gateway.billTotal) + collectionFee;
}
