#pragma once

struct LegacyReceiptRecord;

// The instalment and unsecured-loan reprint page: the card-bill copy of the log row the
// dispatcher left current, read into the legacy record.
void printStrukCicilanKTA(LegacyReceiptRecord& record);
// The same page of the current telephone ("TEL", "DEV") or WOM instalment payment, from the
// gateway's records (GatewayExchange, TelkomBill, InstalmentBill); the log row gives the trace's
// date and time. GatewayExchange::payee is left as it is: the printed form is the page's own. No
// dispatcher calls it; a printer that failed during it is logged and told as not printed.
void printStrukTelkomWOM(LegacyReceiptRecord& record);
