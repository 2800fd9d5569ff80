#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// Appends an entry to a combo box's list without changing the text its edit field shows, as a
// drop-down combo does.
void appendListEntry(QComboBox& combo, const QString& text);
void appendListEntries(QComboBox& combo, const QStringList& texts);
// Appends an entry to an image combo whose key is its text; false (nothing appended) when the key is
// already in the list.
bool appendKeyedEntry(QComboBox& combo, const QString& text);
// Empties the list; the edit field's text stays.
void clearListEntries(QComboBox& combo);
// Sets the edit field's text (an editable combo) or selects the entry with that text.
void setComboText(QComboBox& combo, const QString& text);
