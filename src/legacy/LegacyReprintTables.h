#pragma once

#include "legacy/LegacyReprintLayouts.h"
#include "receipts/ReceiptLogos.h"
#include "core/StrukOptions.h"

#include <QList>
#include <QString>

#include <optional>

// The decision tables of the legacy reprint window's dispatchers, as data.

// What the pop-up dispatch does with a row, by its type and product code (first match wins).
enum class LegacyReprint { None, Topup, Prepaid, PostpaidBySwitches, Payment, VehicleInstalment, LoanInstalment };
LegacyReprint legacyReprintFor(const QString& type, const QString& productCode);

// A logo (or none) and the layouts printed after it.
struct LegacyPrintChoice
{
    std::optional<LogoPlacement> logo;
    QList<LegacyLayout> layouts; // empty: no layout for this case
};

// The postpaid electricity layouts of the receipt switches (mendatar, menurun, default1, default2).
LegacyPrintChoice legacyPostpaidChoice(const StrukOptions& options);

// The customer-id prefix as a number: its leading number, 0 when it has none ("05" counts as 5).
int prefixNumber(const QString& prefix);

// The per-area layouts of a payment reprint by prefix (product code "PLN" or "DEV").
LegacyPrintChoice legacyPrefixChoice(int prefix);

// The format questions' layouts by prefix: for the typed reprint (product "PLN") and for the
// format-choice reprint (product "PLN" or "Development"); `yes` is the operator's answer.
LegacyPrintChoice legacyTypedPostpaidChoice(int prefix, bool yes);
LegacyPrintChoice legacyFormatChoice(int prefix, bool yes);
