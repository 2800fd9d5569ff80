#pragma once

#include <QString>

#include <exception>
#include <functional>

struct LegacyReceiptRecord;

// The receipt layouts of the legacy reprint window that its dispatchers call. Before a call the
// dispatcher has drawn the logo, set `strukType`, GatewayExchange's customer-id prefix and
// product caption, left the found log row current in the shared result set and put that row's
// Tanggal_Transaksi, LogID and VoucherSN in the record (`trxDateTime`, `logId`, `voucherSn`); a
// layout finds its tblAddDataTrxPLN row by exactly those keys. Each layout prints one document and
// handles its own failures.
struct LegacyReprintLayouts
{
    using Layout = std::function<void(LegacyReceiptRecord&)>;

    // Postpaid electricity
    Layout printStrukPLNMendatarResi;
    Layout printStrukPLNMendatarNonSub;
    Layout printStrukPLNMenurun;
    Layout printStrukPLNPerArea;
    Layout printStrukPLNMendatar2;
    Layout printStrukPLNMendatar1;
    Layout printStrukPLNMenurun1;
    Layout printStrukPLNMenurun2;
    Layout printStrukPLNFormatBaru;
    Layout printStrukPLNMenurunLama;
    // Postpaid electricity layouts that no dispatcher calls
    Layout printStrukPLNMenurunNonSub;
    Layout printStrukPLNNoRef;
    Layout printStrukPLNAjRef;
    Layout printStrukPLNGspRef;
    // Prepaid electricity and instalments
    Layout printStrukPPLN;
    Layout printStrukCicilanKTA;
    // Prepaid electricity, telephone and postpaid layouts that no dispatcher calls
    Layout printStrukPPLNSatu;
    Layout printStrukPPLNMendatar;
    Layout printStrukPPLNRataKanan;
    Layout printStrukPPLNLpt;
    Layout printStrukTelkomWOM;
    Layout printStrukPLNBayar;

    static LegacyReprintLayouts& instance();
};

// Installs every layout of the window's receipt pages in LegacyReprintLayouts; the program does
// so once, where the window would be opened from, so that a window it opens prints.
void installLegacyReprintLayouts();

// A layout of LegacyReprintLayouts with its name, for the operator's message when it is missing.
struct LegacyLayout
{
    LegacyReprintLayouts::Layout LegacyReprintLayouts::*member;
    const char* name;
};
#define LEGACY_LAYOUT(member) LegacyLayout{&LegacyReprintLayouts::member, #member}

// True when the layout is installed. A layout that is not: the operator is told "Bentuk cetak
// ulang struk ini belum tersedia (name)" and the error log written, and nothing is drawn.
bool legacyLayoutAvailable(const LegacyLayout& layout, const QString& source);
// Runs the installed layout on the record (after legacyLayoutAvailable).
void runLegacyLayout(const LegacyLayout& layout, LegacyReceiptRecord& record);

// A layout that no dispatcher calls, watched as the dispatchers watch theirs: a printer or port
// that failed during it is written to the error log and told as not printed.
LegacyReprintLayouts::Layout toldWhenNotPrinted(LegacyReprintLayouts::Layout layout, const QString& name);

// A receipt that cannot be printed (a missing logo, a text too long for the receipt): written to
// the error log and told as not printed.
void reportReceiptNotPrinted(const std::exception& error, const QString& source);
