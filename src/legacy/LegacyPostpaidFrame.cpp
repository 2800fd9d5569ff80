/*
 * Connects the legacy record to the keyed loader of stored postpaid bills. The record's members
 * are handed over as fields to fill and as keys to search by, so the keys must be in place before
 * loading or testing. When the row is missing, the caller tells the operator through the last
 * function here.
 */
#include "legacy/LegacyPostpaidFrame.h"

#include "core/AppMessages.h"
#include "platform/BusyPointer.h"
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "legacy/LegacyReceiptRecord.h"
#include "translog/ReprintDrivers.h"

StoredPostpaidFields legacyPostpaidFields(LegacyReceiptRecord& record)
{
    // Positional: the order has to match StoredPostpaidFields, or values land in the wrong
    // members.
    return {record.footerDate, record.footerTime, record.terminalId, record.customerName, record.billRef,
            record.srrn, record.nonSubsidi, record.tarifDaya, record.periode, record.standMeter,
            record.bankFee, record.billAmount, record.totalAmount};
}

StoredPostpaidKeys legacyPostpaidKeys(const LegacyReceiptRecord& record)
{
    return {record.trxDateTime, record.logId, record.voucherSn};
}

bool loadLegacyPostpaidBill(LegacyReceiptRecord& record, const QString& datePattern)
{
    // These month texts are not among the fields handed to the loader, so without this they would
    // keep an earlier receipt's months.
    for (QString* month : {&record.monthCode, &record.firstMonthCode, &record.secondMonthCode, &record.monthName,
                           &record.firstMonthName, &record.secondMonthName, &record.billMonthsText})
        month->clear();
    return loadStoredPostpaidBill(legacyPostpaidFields(record), legacyPostpaidKeys(record), datePattern);
}

bool legacyPostpaidBillFound(const LegacyReceiptRecord& record)
{
    return storedPostpaidBillFound(legacyPostpaidKeys(record));
}

void tellLegacyPostpaidBillMissing(const QString& source)
{
    // The pointer is reset and the log written before the message appears.
    BusyPointer::setNormal();
    writeErrorLog(ErrorRecord::from(KavraError(KavraError::NoCurrentRecord, LogRowNotFoundMessage, source)));
    showInformation(LogRowNotFoundMessage);
}
