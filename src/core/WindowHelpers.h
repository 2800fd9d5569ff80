#pragma once

#include <QString>

// Small shared operations of the windows and receipts.

// The footer caption every window shows in its lblCopy label.
QString getFooterText();
qint16 getFooterBottomMargin(); // 770 twips from the window's height
qint16 getFooterRightMargin();  // 3200 twips from the window's width

// Opens the address in the default browser; "http://" is put in front unless the address begins
// with "http" in any letter case. true when the shell accepted it.
bool openWebPage(const QString& address);

// Blanks that right-align an amount text in the 14-character receipt column: 14 - length for
// 1..13 characters, 0 for the empty text and for 14 characters or more.
qint16 getStrukPadding(const QString& text);

// Empties the receipt fields of PrepaidTokenRecord (meter number to token number); the record's
// other fields keep their values.
void clearStrukData();
// Empties ProductSelection's selectedType, productTable and productId.
void clearProductSelection();
