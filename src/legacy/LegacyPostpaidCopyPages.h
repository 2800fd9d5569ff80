#pragma once

#include "receipts/PostpaidReceiptLayout.h"

#include <QString>

struct LegacyReceiptRecord;

// The postpaid electricity reprints of the legacy reprint window that are the main window's page
// copies with differences of their own: the two side-by-side pages (the first with the months
// still owed), the two stacked pages, the page of the per-area reprint and the new-format page.

enum class LegacyPostpaidPage {
    Mendatar1,  // printStrukPLNMendatar1: the main window's side-by-side copy, arrears line
    Mendatar2,  // printStrukPLNMendatar2: two receipts side by side
    Menurun1,   // printStrukPLNMenurun1: stub above the receipt
    Menurun2,   // printStrukPLNMenurun2: the same with the slogan under the web address
    PerArea,    // printStrukPLNPerArea: the side-by-side copy in 10 points, slogan, no information
    FormatBaru, // printStrukPLNFormatBaru: the per-area page, new format
};

// The page each layout draws, in millimetres from its first line.
const PostpaidPage& legacyPostpaidPage(LegacyPostpaidPage page);

// The stored period text of the side-by-side reprints, "period;count[;...]": the period is as many
// characters of the text as stored as the trimmed text holds before its first ";"; the count is
// the leading number after that ";" (half to even), 0 when there is none or it lies outside 16
// bits. A text without ";" is the period whole, with a count of 0.
struct LegacyPeriod
{
    QString period;
    qint16 count = 0;
};
LegacyPeriod splitLegacyPeriod(const QString& stored);

// The layouts. Each loads the payment the dispatcher found (its
// detail row by the record's keys), draws its page in millimetres and ends the document; without
// the detail row it prints nothing and tells the operator. The first two split the stored period;
// printStrukPLNMendatar1 prints the months still owed after it. The pad before the bank fee comes
// from the stored total alone, and no page prints the arrears of the live bill record.
void printStrukPLNMendatar1(LegacyReceiptRecord& record);
void printStrukPLNMendatar2(LegacyReceiptRecord& record);
void printStrukPLNMenurun1(LegacyReceiptRecord& record);
void printStrukPLNMenurun2(LegacyReceiptRecord& record);
void printStrukPLNPerArea(LegacyReceiptRecord& record);
void printStrukPLNFormatBaru(LegacyReceiptRecord& record);
