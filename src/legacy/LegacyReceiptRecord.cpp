/*
 * Resets the shared receipt state in two independent halves: the stored-text lines together with
 * the global preview, or the payment fields. Neither touches noTujuan, terminalId or the month
 * names, which keep their last values.
 */
#include "legacy/LegacyReceiptRecord.h"

#include "receipts/ReceiptPreviewText.h"

void clearPesanStruk(LegacyReceiptRecord& record)
{
    ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    preview.previewHeader.clear();
    record.messageLength = 0;
    record.messageText.clear();
    record.textLineCount = 0;
    record.textCutPos = 0;
    record.messageLines.fill(QString());
    preview.previewTextA.clear();
    preview.previewTextB.clear();
    preview.previewFooter.clear();
}

void clearDataStruk(LegacyReceiptRecord& record)
{
    // Pointers, so the loop empties the record's own strings and not copies of them.
    for (QString* field : {&record.footerDate, &record.footerTime, &record.monthCode, &record.trxDateTime,
                           &record.logId, &record.referenceNo, &record.customerId, &record.voucherSn,
                           &record.customerName, &record.billRef, &record.srrn, &record.nonSubsidi,
                           &record.tarifDaya, &record.periode, &record.standMeter, &record.bankFee,
                           &record.billAmount, &record.totalAmount})
        field->clear();
    record.logRowId = 0;
}
