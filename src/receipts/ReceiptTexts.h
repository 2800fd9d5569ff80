#pragma once

#include <QDateTime>
#include <QString>

// Texts and formats that every receipt shares.

// ---- trace line ----

// The last field of the trace line on page receipts and on the postpaid and prepaid line-printer
// receipts (the line-printer message receipts end with the outlet name instead).
inline const QString TraceLineTerminalMark = QStringLiteral("PC-Kavra");

// The trace line: trace number, terminal id, date, time and the last field joined by "/" without
// blanks. Whether the trace number carries a leading blank is the caller's (pass it as printed).
QString traceLine(const QString& traceNo, const QString& terminalId, const QString& date, const QString& time,
                  const QString& lastField = TraceLineTerminalMark);

// ---- copy marks (each family prints its own form) ----

namespace CopyMark {
inline const QString CopyStrukCapital = QStringLiteral("(Copy Struk)"); // electricity copies, line-printer message copies, token copy page, card-bill page
inline const QString CopyStrukSmall = QStringLiteral("(Copy struk)");   // page copies of stored receipt texts, SUF and ADR pages
inline const QString CopyStrukBare = QStringLiteral("Copy struk");      // top-up copy and status-check pages
inline const QString CopyStrukLowerFirst = QStringLiteral("(copy Struk)");
// Printed by the page copies of stored receipt texts, followed by the time of printing.
inline const QString PrintTimeLabel = QStringLiteral("Tanggal Cetak : ");
} // namespace CopyMark

// ---- amounts ----

// An amount in a number pattern ("##,##0", "###,##0", "##,##0.00"): "," groups and "." marks the
// decimals whatever the machine's locale. A text that is not a number prints unchanged (so an
// empty value prints nothing), as the receipts print the stored texts of a logged row.
QString formatAmountText(const QString& value, const QString& pattern);
QString formatAmount(double value, const QString& pattern);
// An amount read back from a text: "," removed, then the leading number (0 when none).
double amountFromText(const QString& text);

// ---- numbers printed alone ----

// A number printed as an item by itself (not joined to a text, not in a pattern): its plain decimal
// text with a blank before it when it is not negative, and a blank after it.
QString numberAloneText(double value);
QString numberAloneText(qint64 value);

// ---- dates ----

// A date and time in a receipt pattern ("dd-mmm-yy", "dd-mmm-yyyy", "dd-mm-yyyy", "dd-mm-yy",
// "dd/mm/yyyy", "dd-mm-yy hh:mm:ss", "hh:mm:ss"); "mmm" is the receipts' own month table
// ("Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Ags", "Sep", "Okt", "Nov", "Des").
QString formatReceiptDate(const QDateTime& moment, const QString& pattern);
