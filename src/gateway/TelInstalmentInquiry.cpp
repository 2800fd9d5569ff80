#include "TelInstalmentInquiry.h"

#include "SharedRecords.h"
#include "TextNumbers.h"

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
    telCustomerName = midText(additionalData, 42, 30);
    telBillAmount = midText(additionalData, 72, 12);
}
