#pragma once

#include <QDateTime>
#include <QString>

#include <array>

// What the receipt preview window shows of a stored receipt text before it is reprinted. The
// stored-text reprints fill it; every field is empty when the program starts.
struct ReceiptPreviewText
{
    QString storedLineCount;
    QString previewHeader; // the first 50-character line, as the electricity reprints fill it
    QString previewTextA;  // lines 2 to n, each followed by CR LF
    QString previewTextB;  // the first line, as the telephone, product and card reprints fill it
    QString previewFooter; // the trace line of the reprinted row
    QDateTime printDate;   // when the preview window was last loaded
    std::array<QString, 26> previewLines; // the preview's own page: index 1 heading, 2.. body
    qint16 previewLineCount = 0;          // the last preview line the main window's totals page prints

    static ReceiptPreviewText& instance();
    static void reset();
};

// Empties the preview texts: the stored line count, texts A and B, the header and the footer. The
// collective window's message receipt driver runs it first; the counters stay.
void clearStrukTextsKolektif();

// Empties the preview texts (clearStrukTextsKolektif) and sets both counters to 0: the preview's line count and the main window's totals line count
// (MessageReceipt::totalsLineCount). The main window runs it first in its message receipt drivers.
void clearStrukTexts();
