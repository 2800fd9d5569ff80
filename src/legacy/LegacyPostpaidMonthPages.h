#pragma once

struct LegacyReceiptRecord;

// The current postpaid electricity payment, one page per paid month (PlnPostpaidBill, 1 to 4
// months, counted here and not in the bill record): two copies stacked, from the live bill record,
// GatewayExchange and the inquiry's display text; one print job. A month count outside 1 to 4 prints
// nothing, is written to the error log and told. The trace fields, month and arrears go to the record.
// No dispatcher calls it; a printer that failed during it is logged and told as not printed.
void printStrukPLNBayar(LegacyReceiptRecord& record);
