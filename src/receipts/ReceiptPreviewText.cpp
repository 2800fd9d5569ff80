#include "ReceiptPreviewText.h"

#include "SharedRecords.h"

ReceiptPreviewText& ReceiptPreviewText::instance()
{
    return SharedRecords::instanceOf<ReceiptPreviewText>();
}

void ReceiptPreviewText::reset()
{
    instance() = ReceiptPreviewText{};
}
