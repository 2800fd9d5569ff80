/*
 * Fills, empties and sets combo boxes while keeping what stands in an editable box's text field
 * when its list changes.
 */
#include "ComboLists.h"

#include "DatabaseError.h"

#include <QComboBox>

void appendListEntry(QComboBox& combo, const QString& text)
{
    const QString shown = combo.currentText();
    const bool editable = combo.isEditable();
    combo.addItem(text);
    // The first entry added to an empty combo becomes current and replaces the edit text, so the
    // earlier text is put back.
    if (editable && combo.currentText() != shown)
        combo.setEditText(shown);
}

void appendKeyedEntry(QComboBox& combo, const QString& text)
{
    // Without the case flag, "ABC" collides with "abc".
    if (combo.findText(text, Qt::MatchFixedString) >= 0)
        throwDatabaseError(QStringLiteral("Key is not unique in collection: %1").arg(text),
                           QStringLiteral("ComboLists"));
    appendListEntry(combo, text);
}

void clearListEntries(QComboBox& combo)
{
    const QString shown = combo.currentText();
    combo.clear();
    if (combo.isEditable())
        combo.setEditText(shown);
}

void setComboText(QComboBox& combo, const QString& text)
{
    if (combo.isEditable()) {
        combo.setEditText(text);
        return;
    }
    // No match gives -1, which deselects.
    combo.setCurrentIndex(combo.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}
