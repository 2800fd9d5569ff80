/*
 * Answers the dispatchers' questions by walking constant tables from top to bottom and taking the
 * first row that fits, so the order of rows is part of the logic. A log row's type and product
 * code pick the kind of reprint; the receipt switches or a customer-id prefix then pick a logo
 * position and the layouts that go with it. Nothing is remembered between calls, and a case
 * without a row yields an empty choice or LegacyReprint::None.
 */
#include "legacy/LegacyReprintTables.h"

#include "legacy/LegacyPostpaidCopyPages.h"
#include "legacy/LegacyPostpaidStepPages.h"
#include "core/TextNumbers.h"

#include <initializer_list>

namespace {

// The code lists live as long as the table because its rows are constants initialised in place.
// Copying an initializer_list does not prolong the life of its array, so a row must not be built
// inside a function and handed out.
struct DispatchRow
{
    const char* type;
    std::initializer_list<const char*> codes; // empty: any code
    LegacyReprint reprint;
};

// The Payment row without codes has to stay last: placed higher, it would also take the prepaid,
// PLN and instalment codes. Types and codes are compared exactly, letter case included.
const DispatchRow kDispatch[] = {
    {"Topup", {}, LegacyReprint::Topup},
    {"Payment", {"DEV2", "PREPAID", "PPLN"}, LegacyReprint::Prepaid},
    {"Payment", {"PLN"}, LegacyReprint::PostpaidBySwitches},
    {"Payment", {"TELKOM", "TEL"}, LegacyReprint::Payment},
    {"Payment", {"WOM", "OTMT", "BIIF"}, LegacyReprint::VehicleInstalment},
    {"Payment", {"CBE", "GEF", "KHSB", "KANZ", "KGEF", "KSCB", "KCBE"}, LegacyReprint::LoanInstalment},
    {"Payment", {}, LegacyReprint::Payment},
};

bool listed(std::initializer_list<const char*> codes, const QString& code)
{
    if (codes.size() == 0)
        return true;
    for (const char* listedCode : codes)
        if (code == QLatin1String(listedCode))
            return true;
    return false;
}

// A switch condition: unset means any value.
using Switch = std::optional<bool>;

struct SwitchRow
{
    bool mendatar;
    Switch menurun;
    Switch default1;
    Switch default2;
    double logoX;
    double logoY;
    std::initializer_list<LegacyLayout> layouts;
};

// With mendatar on, menurun is ignored and default1 wins over default2. With mendatar off, a match
// needs menurun and at least one default; both defaults on reach the last row, which lists
// Menurun1 and then Menurun2 behind a single logo at 61, 115. Other combinations match nothing.
const SwitchRow kPostpaidSwitches[] = {
    {true, {}, true, {}, 161, 41, {LEGACY_LAYOUT(printStrukPLNMendatar1)}},
    {true, {}, false, true, 165, 45, {LEGACY_LAYOUT(printStrukPLNMendatar2)}},
    {false, true, true, false, 61, 115, {LEGACY_LAYOUT(printStrukPLNMenurun1)}},
    {false, true, false, true, 61, 115, {LEGACY_LAYOUT(printStrukPLNMenurun2)}},
    {false, true, true, true, 61, 115, {LEGACY_LAYOUT(printStrukPLNMenurun1), LEGACY_LAYOUT(printStrukPLNMenurun2)}},
};

bool holds(const Switch& wanted, bool value)
{
    return !wanted || *wanted == value;
}

struct PrefixRow
{
    std::initializer_list<int> prefixes;
    double x;
    double y;
    LegacyLayout layout;
};

const PrefixRow kPaymentPrefixes[] = {
    {{51, 53, 52, 54}, 161, 37, LEGACY_LAYOUT(printStrukPLNPerArea)},
    {{55}, 166, 36, LEGACY_LAYOUT(printStrukPLNPerArea)},
    {{13}, 166, 43, LEGACY_LAYOUT(printStrukPLNMendatarResi)},
};

// Prefix rows of the format questions: the layout for Yes and for No.
struct AnswerRow
{
    std::initializer_list<int> prefixes;
    double yesX, yesY;
    LegacyLayout yes;
    double noX, noY;
    LegacyLayout no;
};

// Prefix 54 has no row here, though the other two prefix tables list it, so a typed reprint with
// 54 gets neither logo nor layout.
const AnswerRow kTypedPostpaid[] = {
    {{53}, 161, 52, LEGACY_LAYOUT(printStrukPLNMendatarNonSub), 60, 90, LEGACY_LAYOUT(printStrukPLNMenurunLama)},
    {{52}, 159, 40, LEGACY_LAYOUT(printStrukPLNMendatarResi), 60, 85, LEGACY_LAYOUT(printStrukPLNMenurun)},
    {{13, 55}, 166, 43, LEGACY_LAYOUT(printStrukPLNMendatarResi), 72, 98, LEGACY_LAYOUT(printStrukPLNMenurun)},
};

// For prefix 13 both answers give the same layout and logo position; only the other prefixes
// depend on the answer.
const AnswerRow kFormatChoice[] = {
    {{53, 55, 52, 54}, 5, 5, LEGACY_LAYOUT(printStrukPLNFormatBaru), 5, 5, LEGACY_LAYOUT(printStrukPLNMendatarNonSub)},
    {{13}, 166, 43, LEGACY_LAYOUT(printStrukPLNMendatarResi), 166, 43, LEGACY_LAYOUT(printStrukPLNMendatarResi)},
};

bool contains(std::initializer_list<int> values, int value)
{
    for (int listedValue : values)
        if (listedValue == value)
            return true;
    return false;
}

// Prefix 53 answered No in kTypedPostpaid, for example, gives a logo at 60, 90 and
// printStrukPLNMenurunLama alone.
template <typename Rows>
LegacyPrintChoice answerChoice(const Rows& rows, int prefix, bool yes)
{
    for (const AnswerRow& row : rows)
        if (contains(row.prefixes, prefix))
            return yes ? LegacyPrintChoice{LogoPlacement{ReceiptLogo::Vor46, row.yesX, row.yesY}, {row.yes}}
                       : LegacyPrintChoice{LogoPlacement{ReceiptLogo::Vor46, row.noX, row.noY}, {row.no}};
    return {};
}

} // namespace

LegacyReprint legacyReprintFor(const QString& type, const QString& productCode)
{
    for (const DispatchRow& row : kDispatch)
        if (type == QLatin1String(row.type) && listed(row.codes, productCode))
            return row.reprint;
    return LegacyReprint::None;
}

LegacyPrintChoice legacyPostpaidChoice(const StrukOptions& options)
{
    for (const SwitchRow& row : kPostpaidSwitches)
        if (options.mendatar == row.mendatar && holds(row.menurun, options.menurun)
            && holds(row.default1, options.default1) && holds(row.default2, options.default2))
            return {LogoPlacement{ReceiptLogo::Vor46, row.logoX, row.logoY}, QList<LegacyLayout>(row.layouts)};
    return {};
}

int prefixNumber(const QString& prefix)
{
    return int(numericValue(prefix));
}

LegacyPrintChoice legacyPrefixChoice(int prefix)
{
    for (const PrefixRow& row : kPaymentPrefixes)
        if (contains(row.prefixes, prefix))
            return {LogoPlacement{ReceiptLogo::Vor46, row.x, row.y}, {row.layout}};
    return {};
}

LegacyPrintChoice legacyTypedPostpaidChoice(int prefix, bool yes)
{
    return answerChoice(kTypedPostpaid, prefix, yes);
}

LegacyPrintChoice legacyFormatChoice(int prefix, bool yes)
{
    return answerChoice(kFormatChoice, prefix, yes);
}
