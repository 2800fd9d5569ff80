#pragma once

#include <QString>

class QBrush;
class QWidget;

// Small shared operations of the windows and receipts.

// The footer caption every window shows in its lblCopy label.
QString getFooterText();
qint16 getFooterBottomMargin(); // 770 twips from the window's height
qint16 getFooterRightMargin();  // 3200 twips from the window's width

// A label or box keeps its right edge and grows to the left until its text fits (the footer text
// is longer than some windows' design width for it).
void widenLeftToHold(QWidget* widget, const QString& text, int padding);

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

// The window background: mode 1 paints `window` with the brush, mode 2 its first tool bar; any
// other mode does nothing. A null window does nothing.
void setFormBackground(QWidget* window, const QBrush& brush, qint16 mode);
