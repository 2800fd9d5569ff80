#pragma once

#include <QString>

#include <array>
#include <optional>

class PageSetup;

// The page of a stored receipt text printed as two copies: side by side (copy A at X 5 mm, copy B
// at X 100 mm on the same rows) or stacked (copy B below copy A's cut line). One routine serves
// the four message layouts of the legacy reprint window and the preview window's own page; they
// differ only in the members of MessagePageForm. The main window's stacked copy with totals of a
// listed transaction (printStoredReceiptCopyWithTotalsPage) is the legacy window's stacked totals page.
struct MessagePageForm
{
    bool stacked = false;
    double headingOffset = 3;  // the heading's Y is 20 mm plus this
    double headingSize = 10;
    double copyBOffset = 3;    // stacked: copy B's heading below the line start after copy A's cut
    bool totals = false;       // the bank-fee and total lines
    bool printDateLine = true;
    double cutStep = 3;        // the cut line below the row before it
    bool shortCut = false;     // 18 hyphens each side instead of 52
};

// The forms of the family: the legacy window's four message layouts (the stacked one with totals
// is also the main window's stacked copy with totals) and the preview window's page.
namespace MessagePageForms {
extern const MessagePageForm SideBySide, Stacked, SideBySideWithTotals, StackedWithTotals, Preview;
} // namespace MessagePageForms

// What the page prints.
struct MessagePageTexts
{
    const std::array<QString, 26>* lines = nullptr; // index 1 the heading, 2.. the body
    double lineCount = 0;                            // body lines up to its whole part
    QString traceLine;
    std::optional<QString> bankFee; // totals: the log row's No_Tujuan; none: no bank-fee line
    QString totalAmount;            // totals: the log row's amount
};

// One document on the printer; each statement skipped when it fails; `pageSetup.setNarrowPage`
// first; the pointer normal at the end.
void printMessagePage(const MessagePageForm& form, const MessagePageTexts& texts, PageSetup& pageSetup);

// The print-date line: "Tanggal Cetak : " and the clock's time as "dd-mm-yy hh:mm:ss".
QString printDateLine();
QString longCutLine();
QString shortCutLine();
