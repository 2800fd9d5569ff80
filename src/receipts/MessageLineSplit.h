#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The text in which the gateway delivers a biller receipt (the payment answer's `Message`, stored
// again as the transaction's receipt text): an optional count prefix, the header, then the body
// lines, each segment ended by a separator.
//
//   family           count prefix              separator  header printed from  body lines
//   TelWomOto        first 4 characters        "|"        character 5           the prefix
//   PgnNpln          first 2 characters        "|"        character 3           the prefix
//   Adr              first 2 characters        ";"        character 3           the prefix
//   Suf              none                      ";"        character 5           segments after the header
//
// (TelWomOto: TEL, WOM, and OTO in the main window; PgnNpln: PGN, DEV in the main window, NPLN.)
// For the ";" families one ";" is appended to the text before it is split. Text after the last
// separator is not taken; two separators in a row give an empty line. The count prefix is taken by
// value (leading number, rounded half to even; 0 when it is no number).
//
// Limits: at most 1000 characters (after the appended ";") and at most 26 segments; beyond either
// the split throws KavraError 9 "Subscript out of range" and nothing is split. The table always
// holds 26 entries: those the text does not reach are empty, so a receipt never prints a line of
// an earlier message. A driver stores the table in the gateway's shared record
// (GatewayMessageLines::instance().messageLines = split.lines) and its message and line count in
// its window's MessageReceipt (takeSplit) before it calls a layout.
enum class MessageFamily { TelWomOto, PgnNpln, Adr, Suf };

// The family of a product code ("TEL", "WOM", "OTO", "PGN", "DEV", "NPLN", "ADR", "SUF"); throws
// KavraError 5 for a code that has no message receipt.
MessageFamily messageFamilyOf(const QString& productCode);

inline constexpr int MessageLineLimit = 26;
inline constexpr int MessageTextLimit = 1000;

struct MessageLineSplit
{
    std::array<QString, MessageLineLimit> lines; // segment 0 (prefix and header), then the body
    int segmentCount = 0;  // segments found, segment 0 included
    int lineCount = 0;     // body lines to print: the prefix, or (Suf) segmentCount - 1
    QString message;       // the text from the character after the count prefix
    QString joinedLines;   // each segment followed by two CR LF pairs (kept, printed by nothing)
    int headerStart = 1;   // 1-based character of segment 0 where the printed header begins

    // Segment 0 from `headerStart`.
    QString header() const;
    // Body lines 1 .. lineCount, cut at the table's last entry (25).
    QStringList bodyLines() const;
};

MessageLineSplit splitMessageLines(const QString& text, MessageFamily family);
