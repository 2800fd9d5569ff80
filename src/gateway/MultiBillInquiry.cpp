/*
 * Copies fixed positions of an inquiry's AdditionalData into shared records reached through
 * instance(); the two multifinance cuts overwrite the same customer name and period text but leave
 * each other's remaining fields alone, so those keep earlier values until reset().
 */
#include "gateway/MultiBillInquiry.h"

#include "core/SharedRecords.h"
#include "core/TextNumbers.h"

MultiBillInquiry& MultiBillInquiry::instance()
{
    return SharedRecords::instanceOf<MultiBillInquiry>();
}

void MultiBillInquiry::reset()
{
    instance() = MultiBillInquiry{};
}

void MultiBillInquiry::cutSuf(const QString& additionalData)
{
    sufBillCount = midText(additionalData, 31, 1);
    multiAmountDue = midText(additionalData, 32, 12);
    multiCustomerName = midText(additionalData, 44, 30);
    multiBlthText = midText(additionalData, 77, 11);
    multiBillValue = midText(additionalData, 88, 12);
    multiPenaltyValue = midText(additionalData, 100, 12);
}

void MultiBillInquiry::cutAdr(const QString& additionalData)
{
    // Converted before the text fields are cut, so a mode that fails leaves them as they were.
    adrPaymentMode = convertToInt16(midText(additionalData, 21, 1));
    adrAmountDue = midText(additionalData, 26, 12);
    multiCustomerName = midText(additionalData, 58, 30);
    multiBlthText = midText(additionalData, 88, 10);
    adrPenalty = midText(additionalData, 158, 12);
}

NplnInquiry& NplnInquiry::instance()
{
    return SharedRecords::instanceOf<NplnInquiry>();
}

void NplnInquiry::reset()
{
    instance() = NplnInquiry{};
}
