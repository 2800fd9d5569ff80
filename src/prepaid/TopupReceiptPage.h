#pragma once

#include "prepaid/TopupReceiptValues.h"
#include "prepaid/TopupFrameInputs.h"

#include <QList>

// The page receipts of the top-up family on the default printer: a narrow block of "Courier New"
// in the top-left corner of a Letter page, positions in millimetres. One layout with its forms:
// the top-up page, its copy and the status check's page with "Copy struk"; the token page and its
// copy with "(Copy Struk)" on a line of its own. Each statement runs on its own (a failing one is
// skipped), each call is one document, and the pointer is the hourglass while it draws.

struct TopupPageText
{
    double x = 0;
    QString text;
    // A caption drawn in the block's size whatever its room: the text after it begins where it
    // ends when that is right of its own place.
    bool keepsSize = false;
};

// What the pages of the family differ in.
struct TopupPageForm
{
    QString header = QStringLiteral("     Kavra");
    double secondHeaderSize = 10;
    QString markBesideProduct;  // at X 35 on the product line
    QString markBelowProduct;   // at X 1 on a line of its own under the product
    double timeColonX = 43;
    double timeX = 45;
    QString destinationLabel = QStringLiteral("MSISDN"); // empty: no destination, only the amount
    double amountLabelX = 34;
    double amountColonX = 43;
    double amountX = 48;
    bool numbersEndTheirLines = false; // the reference and serial lines each end with a line feed
    bool serialBesideReference = false; // "S/N" on the reference line, in the time's columns
    QList<TopupPageText> contactLines;
};

// One page of the family in the form given: one document.
void printTopupFamilyPage(const TopupPageForm& form, const TopupReceiptValues& values);
// The form of the top-up copy page ("Kavra", "Copy struk" beside the product, the support line).
TopupPageForm topupCopyPageForm();

void printTopupReceiptPage(const TopupReceiptValues& values);
void printTopupStatusReceiptPage(const TopupReceiptValues& values);
void printTokenReceiptPage(const TopupReceiptValues& values);

// The copies of a listed row. They expect the shared result set on the row's log entry and the
// main window's footer date and time emptied; they leave the row's date and time in the footer.
void printTopupReceiptCopyPage(const TransactionRow& row);
void printTokenReceiptCopyPage(const TransactionRow& row);
