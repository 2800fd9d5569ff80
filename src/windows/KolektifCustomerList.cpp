/*
 * Fills tree lists from rows of text, formats their amount columns and widens the columns to fit.
 * Rows are formatted first and the formatted text is measured, since that is what the column has
 * to hold. In a keyed list each line carries its key in column 0, and placeKolektifRow() finds a
 * line by binary search, so the lines must stay in ascending key order.
 */
#include "windows/KolektifCustomerList.h"

#include "core/TextNumbers.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

// The operator scrolls the list sideways to reach the columns after a wide one. A text that fits
// even if each of its characters were the font's widest is not measured.
void widenColumnsToValues(QTreeWidget& list, const QList<QStringList>& rows)
{
    const QFontMetrics metrics = list.fontMetrics();
    const int widestCharacter = qMax(1, metrics.maxWidth());
    QHeaderView* header = list.header();
    for (int column = 0; column < list.columnCount(); ++column) {
        int widest = header->sectionSize(column);
        for (const QStringList& row : rows) {
            if (column >= row.size())
                continue;
            const QString& text = row.at(column);
            // With a widest character of 10 pixels and a column of 100, 8 characters give 96 and
            // are not measured, while 9 give 106 and are. The same 16 pixels are added to the
            // estimate and to the measured width.
            if (qint64(text.size()) * widestCharacter + 16 > widest)
                widest = qMax(widest, metrics.horizontalAdvance(text) + 16);
        }
        header->resizeSection(column, widest);
    }
}

QString shownAmount(const QString& stored, const QString& pattern)
{
    try {
        return formatNumber(convertToDouble(stored), pattern);
    } catch (const std::exception&) {
        return stored; // no number: shown as it is
    }
}

QStringList shownRow(QStringList row, const ListAmountFormat& amounts)
{
    if (amounts.pattern.isEmpty())
        return row;
    for (int column : amounts.columns) {
        if (column < row.size())
            row[column] = shownAmount(row.at(column), amounts.pattern);
    }
    return row;
}

// The key lies beside the display text, so setText() on a line leaves it in place.
constexpr int KeyRole = Qt::UserRole;

qint64 keyOf(const QTreeWidget& list, int index)
{
    return list.topLevelItem(index)->data(0, KeyRole).toLongLong();
}

// The first line whose key is not below `key`.
int keyPlace(const QTreeWidget& list, qint64 key)
{
    // With keys 10, 20 and 30, key 20 gives place 1, 25 gives 2, and 40 gives 3, the line count,
    // where an insert appends.
    int low = 0;
    int high = list.topLevelItemCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (keyOf(list, middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace

void fillKolektifList(QTreeWidget& list, const QList<QStringList>& rows, const ListAmountFormat& amounts)
{
    list.clear();
    QList<QStringList> shown;
    shown.reserve(rows.size());
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QStringList& row : rows) {
        shown << shownRow(row, amounts);
        items << new QTreeWidgetItem(shown.last());
    }
    // The list owns the items from here on.
    list.addTopLevelItems(items);
    widenColumnsToValues(list, shown);
}

void showKolektifRow(QTreeWidgetItem& item, const QStringList& row, const ListAmountFormat& amounts)
{
    const QStringList shown = shownRow(row, amounts);
    // A row shorter than the one before leaves the old text in the further columns.
    for (int column = 0; column < shown.size(); ++column)
        item.setText(column, shown.at(column));
    if (QTreeWidget* list = item.treeWidget())
        widenColumnsToValues(*list, {shown});
}

void fillKeyedKolektifList(QTreeWidget& list, const QList<qint64>& keys, const QList<QStringList>& rows,
                           const ListAmountFormat& amounts)
{
    fillKolektifList(list, rows, amounts);
    for (int i = 0; i < keys.size() && i < list.topLevelItemCount(); ++i)
        list.topLevelItem(i)->setData(0, KeyRole, keys.at(i));
}

void placeKolektifRow(QTreeWidget& list, qint64 key, const QStringList* row, const ListAmountFormat& amounts)
{
    const int place = keyPlace(list, key);
    // The place can equal the line count, so it is checked before keyOf() reads the item there.
    const bool listed = place < list.topLevelItemCount() && keyOf(list, place) == key;
    // A key that is not listed and has no row changes nothing.
    if (listed && row) {
        showKolektifRow(*list.topLevelItem(place), *row, amounts);
    } else if (listed) {
        // Taking the item out hands its ownership back, so it is deleted here.
        delete list.takeTopLevelItem(place);
    } else if (row) {
        const QStringList shown = shownRow(*row, amounts);
        auto* item = new QTreeWidgetItem(shown);
        item->setData(0, KeyRole, key);
        list.insertTopLevelItem(place, item);
        widenColumnsToValues(list, {shown});
    }
}

void resetListPlace(QTreeWidget& list)
{
    list.setCurrentItem(nullptr);
    list.clearSelection();
    list.verticalScrollBar()->setValue(0);
}
