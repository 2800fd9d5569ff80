#pragma once

#include "translog/PostpaidCopies.h"

#include <QString>

struct LegacyReceiptRecord;

// What every postpaid electricity reprint of the legacy reprint window shares: its record's
// members as the keyed loader fills them, the loading of the stored rows and the telling of a
// payment whose detail row is missing.

// The record's members as the loader names them (footerDate, footerTime, terminalId and the ten
// detail members), mapped once.
StoredPostpaidFields legacyPostpaidFields(LegacyReceiptRecord& record);

// The keys the dispatcher left in the record: the found log row's time, LogID and VoucherSN.
StoredPostpaidKeys legacyPostpaidKeys(const LegacyReceiptRecord& record);

// Empties the month texts (digits, names, the bill-month text), then loads the detail row of the
// record's keys with the date in `datePattern` (formatReceiptDate). False when it is missing.
bool loadLegacyPostpaidBill(LegacyReceiptRecord& record, const QString& datePattern);

// Whether the record's keys name a detail row of the open transaction database; the shared result
// set stays as it was.
bool legacyPostpaidBillFound(const LegacyReceiptRecord& record);

// A payment without its detail row: the error log written (source `source`), "data tidak
// ditemukan" shown, the normal pointer. Nothing of it is printed.
void tellLegacyPostpaidBillMissing(const QString& source);
