#pragma once

#include <QString>

#include <exception>

struct LegacyReceiptRecord;

// A receipt layout of the legacy reprint window that its dispatchers call, with its name. Before
// a call the dispatcher has drawn the logo, set `strukType`, GatewayExchange's customer-id prefix
// and product caption, left the found log row current in the shared result set and put that row's
// Tanggal_Transaksi, LogID and VoucherSN in the record (`trxDateTime`, `logId`, `voucherSn`); a
// layout finds its tblAddDataTrxPLN row by exactly those keys. Each layout prints one document and
// handles its own failures.
struct LegacyLayout
{
    using Print = void (*)(LegacyReceiptRecord&);
    Print print;
    const char* name;
};
#define LEGACY_LAYOUT(function) LegacyLayout{&function, #function}

// A receipt that cannot be printed (a missing logo, a text too long for the receipt): written to
// the error log and told as not printed.
void reportReceiptNotPrinted(const std::exception& error, const QString& source);
