#pragma once

#include "platform/LineWriter.h"

#include <QList>

struct LegacyReceiptRecord;

// The prepaid electricity token receipt of the legacy window on the line printer: a stub at
// column 1 and the receipt's two columns beside it, from PrepaidTokenRecord, GatewayExchange's
// amount paid and the record's log row (trace number and time). The whole receipt is composed
// before the port opens and written at once; a receipt that cannot be composed or written prints
// nothing, is written to the error log and told as not printed. The port is always closed.
void printStrukPPLNLpt(LegacyReceiptRecord& record);

// The receipt's lines (fills the record's trace fields); throws when a field holds no number.
QList<QList<LineItem>> legacyTokenLptLines(LegacyReceiptRecord& record);
