#pragma once

#include "core/TransactionRow.h"

#include <QString>

#include <optional>

// "Cetak Ulang Resi" of the transaction list: which reprint driver serves the selected row.

enum class ReprintDriver {
    None,            // not a successful row, or a type or product code without a copy
    Topup,
    Token,
    Prepaid,         // DEV2, PREPAID, PPLN
    Postpaid,        // PLN
    TelWomOto,       // OTO, WOM, TEL
    Pgn,             // DEV, PGN
    Npln,            // NPLN
    Suf,             // SUF
    Adr,             // ADR
    CardBillVehicle, // OTMT, BIIF: "Cicilan Kendaraan"
    CardBillKta,     // CBE, GEF, KHSB, KANZ, KGEF, KSCB, KCBE: "KTA"
};

// By status (exactly "Sukses"), type and, for payments, the product code; every comparison exact.
ReprintDriver reprintDriverFor(const QString& status, const QString& type, const QString& productCode);

// The dispatch of the selected line's row (nothing when no line is selected).
// Writes the default Setting.ini when there is none, then runs the row's driver. A failure of the
// dispatch itself, of the card-bill lookup or of the card-bill copy is written to the error log and
// told; the drivers handle their own. Never throws; the main window stays open.
void reprintListRow(const std::optional<TransactionRow>& row);
