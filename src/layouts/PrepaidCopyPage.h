#pragma once

#include "layouts/PrepaidCopyTexts.h"

#include <QList>
#include <QPair>
#include <QString>

class PageSetup;
struct ReceiptWindowRecords;

// The prepaid electricity token copy on the page printer: a stub at the left and the receipt in
// two columns beside it, both titles led by `copyMark`, the trace number read from `traceSource`
// (a reprint passes the row's LogID), on the page where the driver has painted the logo; ends the
// document.
void printPrepaidReceiptCopyPage(const QString& copyMark, const QString& traceSource);

// The same page printed at the sale by the window of `records`: no copy mark, the receipt's title
// further right, the stub's amounts at 30 mm, the exchange's trace number and request time, and the
// service line built into PrepaidTokenRecord::infoLine and centred as the information text is.
void printPrepaidReceiptPage(ReceiptWindowRecords& records);

// The same page as a table: what its variants set differently.
struct PrepaidCopyPageStyle
{
    QList<int> paperSizes;                 // set in this order after the font
    double titleSize = 12;
    QList<QPair<double, QString>> titles;  // x and text, bold, at the title row
    bool markLeadsTitles = true;           // the copy mark in front of each title
    QList<double> markLine;                // else the copy mark alone at these x, 4 mm below the titles
    bool setUpPreparesPage = true;         // the set-up's preparing call before setNarrowPage
    double firstRow = 6;                   // rows of the three groups from here, 3 mm apart (mm below the title)
    double stubAmountX = 32;               // the stub's amounts (its texts stand at 26)
    double rightValueX = 178;              // the right group's amounts
    bool minorDigitsRead = true;           // else every amount is a count of hundredths
    bool stubKwhGrouped = true;            // the stub's kWh in hundredths, grouped by thousands
    // The lower part: the stored information text centred, then the service line; or the fixed
    // slogan and information line.
    bool fixedSlogan = false;
    double infoTextStep = 0;               // move before the information text
    bool infoTextEndsLine = false;
    double servicePhoneStep = 3;           // move before "INFORMASI HUB : "
    bool serviceLineCentred = false;       // else at x 120
};

// Who owns the copy's set-up, trace fields and trace number.
struct PrepaidCopyOwner
{
    PageSetup& pageSetup;
    PrepaidTraceFields trace;
    QString traceSource;
};

void printPrepaidCopyPage(const PrepaidCopyPageStyle& style, const PrepaidCopyOwner& owner, const QString& copyMark);
