/*
 * Gives access to the shared preview record and empties it, either whole or in the parts a new
 * receipt must not inherit.
 */
#include "receipts/ReceiptPreviewText.h"

#include "receipts/MainReceiptRecords.h"
#include "core/SharedRecords.h"

ReceiptPreviewText& ReceiptPreviewText::instance()
{
    return SharedRecords::instanceOf<ReceiptPreviewText>();
}

void ReceiptPreviewText::reset()
{
    // Assigns over the shared record, which also empties the page lines and print date that the
    // two clear functions leave alone.
    instance() = ReceiptPreviewText{};
}

void clearStrukTextsKolektif()
{
    ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    for (QString* text : {&preview.storedLineCount, &preview.previewTextA, &preview.previewTextB,
                          &preview.previewHeader, &preview.previewFooter})
        text->clear();
}

void clearStrukTexts()
{
    clearStrukTextsKolektif();
    ReceiptPreviewText::instance().previewLineCount = 0;
    MainReceiptRecords::window().messageReceipt.totalsLineCount = 0;
}
