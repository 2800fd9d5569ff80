#pragma once

struct LegacyReceiptRecord;

// The prepaid electricity token pages of the legacy reprint window. They print the purchase that
// the prepaid reprint path loaded (PrepaidTokenRecord from the stored answer, GatewayExchange's
// amount and fee from the log row) with the trace number and time of that log row, kept in the
// record (`logId`, `trxDateTime`); each ends its document.

// Three column groups under one title (the reprint page of "Cetak Ulang Struk").
void printStrukPPLN(LegacyReceiptRecord& record);
// The three below have no dispatcher; each watches its printer as the dispatchers do: a printer
// that failed during it is written to the error log and told as not printed.
// Two copies side by side with titles of their own and the fixed slogan; every amount in hundredths.
void printStrukPPLNMendatar(LegacyReceiptRecord& record);
// One copy, amounts led by "Rp." at their place.
void printStrukPPLNSatu(LegacyReceiptRecord& record);
// One copy, amounts right-aligned in 14 characters.
void printStrukPPLNRataKanan(LegacyReceiptRecord& record);
