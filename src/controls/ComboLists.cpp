/*
 * Fills, clears and sets combo boxes while keeping the text shown in an editable combo. Appending
 * and clearing save that text first and put it back afterwards, because Qt may change it along
 * with the list. Appending also widens the drop-down list to fit the entry.
 */
#include "controls/ComboLists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>

namespace {

// The drop-down list may be wider than its combo: it grows to show the entry whole, so that
// entries that differ only in the middle ("Voucher Game", "Voucher Streaming") stay apart.
void widenListFor(QComboBox& combo, const QString& text)
{
    QAbstractItemView* list = combo.view();
    const int frame = 2 * list->frameWidth();
    const int margins = 2 * (combo.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 8;
    const int scrollBar = list->verticalScrollBar()->sizeHint().width();
    const int needed = list->fontMetrics().horizontalAdvance(text) + margins + frame + scrollBar;
    // The minimum only grows, and clearListEntries does not reset it.
    if (needed > list->minimumWidth())
        list->setMinimumWidth(needed);
}

} // namespace

void appendListEntry(QComboBox& combo, const QString& text)
{
    const QString shown = combo.currentText();
    const bool editable = combo.isEditable();
    combo.addItem(text);
    widenListFor(combo, text);
    // Qt makes the first entry of an empty combo current, which would fill the edit field. A combo
    // that is not editable keeps that selection.
    if (editable && combo.currentText() != shown)
        combo.setEditText(shown);
}

void appendListEntries(QComboBox& combo, const QStringList& texts)
{
    for (const QString& text : texts)
        appendListEntry(combo, text);
}

bool appendKeyedEntry(QComboBox& combo, const QString& text)
{
    // Without the case flag this match ignores case, so "abc" is refused when "ABC" is listed.
    if (combo.findText(text, Qt::MatchFixedString) >= 0)
        return false;
    appendListEntry(combo, text);
    return true;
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
    // Case counts here. Text that is not in the list gives index -1, which clears the selection.
    combo.setCurrentIndex(combo.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}
