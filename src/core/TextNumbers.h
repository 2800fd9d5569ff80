#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Text and number rules of the whole program, independent of the machine's locale: "," groups
// thousands, "." marks decimals, month names come from the tables here, ANSI is Windows-1252.
// Conversions that can fail throw KavraError (13 Type mismatch, 6 Overflow).

// ---- numbers from text ----

// The number formed by the text's leading characters: blanks skipped (also between digits), an
// optional sign, digits with at most one decimal point. 0 when the text does not begin with one.
// numericValue(" 12.5kg") == 12.5, numericValue("1 234") == 1234, numericValue("abc") == 0.
double numericValue(const QString& text);
// The same number, or nothing when the text does not begin with one.
std::optional<double> leadingNumber(const QString& text);

// A whole text as a number: blanks around it allowed, an optional sign, digits with "," between
// groups and one ".". Anything else (also the empty text) is a Type mismatch.
double convertToDouble(const QString& text);
// The same, then rounded half to even into 16 or 32 bits; out of range is an Overflow.
qint16 convertToInt16(const QString& text);
qint32 convertToInt32(const QString& text);
// "True"/"False" in any letter case, or a number (0 is false); anything else is a Type mismatch.
bool convertToBoolean(const QString& text);

double roundHalfEven(double value);
qint16 roundToInt16(double value); // Overflow outside -32768..32767
qint32 roundToInt32(double value); // Overflow outside the 32-bit range

// ---- numbers to text ----

// A number with its sign position: " 57" for 57, "-5" for -5, " 0.5" for 0.5.
QString signedText(double value);
QString signedText(qint64 value);

// A number in a pattern of '#', '0', ',' and '.': "##,##0" -> "1,234,567", "###,##0",
// ".00" -> ".50" for 0.5, "#,##0.00". Rounds half away from zero; "," and "." always.
// A value that is no finite number has no digits to place: it reads "nan", "inf" or "-inf".
QString formatNumber(double value, const QString& pattern);

// ---- dates ----

// A date and time in a pattern of d, dd, ddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss,
// AM/PM; "m"/"mm" right after "h" or before "s" mean minutes. Month names are English.
// Examples: "dd-mmm-yyyy" -> "05-Jan-2026", "yyyy-mm-dd hh:mm:ss", "dd mmm yyyy hh:mm:ss".
QString formatDateTime(const QDateTime& moment, const QString& pattern);

QString englishMonthAbbreviation(int month);   // 1 -> "Jan" ... 12 -> "Dec"; "" outside 1..12
QString indonesianMonthAbbreviation(int month); // 1 -> "Jan", 5 -> "Mei", 8 -> "Ags", 10 -> "Okt", 12 -> "Des"
QString indonesianMonthName(int month);        // 1 -> "JANUARI" ... 12 -> "DESEMBER" (capitals)

// ---- cut-safe substrings (1-based like the original; never throw) ----

QString leftText(const QString& text, qsizetype count);
QString rightText(const QString& text, qsizetype count);
// From the 1-based position `start`, `count` characters (all the rest when count < 0).
// A start beyond the end gives ""; a start below 1 counts from 1.
QString midText(const QString& text, qsizetype start, qsizetype count = -1);

// ---- ANSI ----

QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);
