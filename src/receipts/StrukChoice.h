#pragma once

#include "core/StrukOptions.h"

#include <QString>

// The decision tables that choose a receipt layout from the seven switches of StrukOptions: one
// for bill receipts, one for top-up receipts, one for token receipts. Card-bill and instalment
// reprints read no switch: they always print the card-bill page.
// Every switch is tested for True on its own; the order of the tests decides when more than one
// switch of a group is set. A choice that finds no layout says `formatNotFound`: the driver shows
// "Format cetak Struk tidak ditemukan" (`showFormatNotFound`), prints nothing and skips its end
// actions. A choice with nothing to print and no message (`printsNothing()` without
// `formatNotFound`) still runs the end actions.

inline const QString FormatNotFoundMessage = QStringLiteral("Format cetak Struk tidak ditemukan");

// The information box of a choice that found no layout (application title).
void showFormatNotFound();

// Which page layout of a bill receipt prints.
enum class BillPage {
    None,
    SideBySide,       // the copies side by side
    SideBySideCopy,   // the reprint's side-by-side copy page
    Stacked,          // the copies one below the other
};

// Which logo the driver draws before the page layout.
enum class BillLogo {
    None,
    Electricity,      // "\LogoVOR46.bmp" once per bill month (electricityLogoPositions)
    ReprintElectricity, // one "\LogoVOR46.bmp" at `reprintLogoX`, `reprintLogoY`
    Bank,             // the bank's logo (bankLogoFor)
};

// Bill receipts after a payment and their reprints.
enum class BillReceiptFamily {
    PostpaidCollective, // postpaid electricity printed by the collective window
    PostpaidFirstPrint, // postpaid electricity printed by the main window after a payment
    PostpaidReprint,    // postpaid electricity copy from the transaction list
    Message,            // receipts of message lines (collective, main window and reprint)
};

struct BillReceiptChoice
{
    bool formatNotFound = false;
    bool lineWide = false;   // the wide line-printer layout
    bool lineNarrow = false; // the narrow line-printer layout
    BillPage page = BillPage::None;
    int pageFormat = 1;      // 1: the layouts of default1 ("Format Baru"), 2: of default2 ("Format Lama")
    BillLogo logo = BillLogo::None;
    double reprintLogoX = 0; // millimetres, for BillLogo::ReprintElectricity
    double reprintLogoY = 0;

    bool printsNothing() const { return !lineWide && !lineNarrow && page == BillPage::None; }
    bool operator==(const BillReceiptChoice&) const = default;
};

// Tests `mendatar`, then `menurun`; within them `default1`, then `default2`; then `printer1`,
// `printer3`, `printer2`. Under `menurun` the wide line printer and the page are tested
// separately, so `printer1` and `printer2` together print both (message receipts: one stacked
// page for either switch, never the line printer).
BillReceiptChoice chooseBillReceipt(const StrukOptions& options, BillReceiptFamily family);

// Top-up, e-voucher and top-up status receipts.
enum class TopupReceiptFamily { TopupOrVoucher, StatusCheck };

struct TopupReceiptChoice
{
    bool formatNotFound = false;
    bool line = false;       // the line-printer receipt (the same bytes for printer1 and printer3)
    bool page = false;
    bool statusCopyPage = false; // the status check's page with "Copy struk" (mendatar with default1)
    bool operator==(const TopupReceiptChoice&) const = default;
};

// `mendatar` or else `menurun` must be set, and `default1` or else `default2`; then `printer1`,
// `printer3`, `printer2` in this order; otherwise the message.
TopupReceiptChoice chooseTopupReceipt(const StrukOptions& options, TopupReceiptFamily family);

// Prepaid electricity token receipts. Only the printer switches count.
struct TokenReceiptChoice
{
    bool formatNotFound = false;
    bool lineWide = false;
    bool lineNarrow = false;
    bool page = false; // drawn after "\LogoVOR46.bmp" at (5, 5)
    bool operator==(const TokenReceiptChoice&) const = default;
};

TokenReceiptChoice chooseTokenReceipt(const StrukOptions& options);
