/*
 * Fills and updates the tree widgets that list collective customers. Rows pass through shownRow,
 * which formats the amount columns, then become items, and the texts as shown are measured to
 * widen the columns. In a keyed list each line carries its key in column 0: fillKeyedKolektifList
 * sets the keys, and placeKolektifRow later finds one line by binary search to change, insert or
 * remove it. That search needs ascending keys, so a keyed list must be filled in key order and not
 * sorted otherwise.
 */
#include "KolektifCustomerList.h"

#include "TextNumbers.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

// The widths of a list's values, kept with the list for the font and resolution they were measured
// in: a run shows each answered customer's line again, mostly with the values it had.
class ValueWidths : public QObject
{
public:
    explicit ValueWidths(QWidget& list)
        : QObject(&list)
        , m_list(list)
        , m_metrics(list.fontMetrics())
    {
        setObjectName(name());
    }

    // The cache is a named direct child of the list, so it is found again on the next call and
    // deleted with the list. The class has no Q_OBJECT, hence dynamic_cast and not qobject_cast.
    static ValueWidths& of(QWidget& list)
    {
        auto* widths = dynamic_cast<ValueWidths*>(list.findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
        return widths ? *widths : *new ValueWidths(list);
    }

    int width(const QString& value)
    {
        const QFontMetrics current = m_list.fontMetrics();
        // Widths measured in another font are worthless, and the size limit keeps a long run with
        // ever new values from growing the cache without end.
        if (current != m_metrics || m_widths.size() > 4096) {
            m_metrics = current;
            m_widths.clear();
        }
        auto found = m_widths.constFind(value);
        if (found == m_widths.constEnd())
            found = m_widths.insert(value, m_metrics.horizontalAdvance(value));
        return *found;
    }

private:
    static QString name() { return QStringLiteral("valueWidths"); }

    QWidget& m_list;
    QFontMetrics m_metrics;
    QHash<QString, int> m_widths;
};

// The operator scrolls the list sideways to reach the columns after a wide one.
void widenColumnsToValues(QTreeWidget& list, const QList<QStringList>& rows)
{
    ValueWidths& widths = ValueWidths::of(list);
    QHeaderView* header = list.header();
    for (int column = 0; column < list.columnCount(); ++column) {
        // Starting from the present width means that a column grows but does not shrink, even
        // after the list is refilled with shorter values.
        int widest = header->sectionSize(column);
        for (const QStringList& row : rows) {
            if (column < row.size())
                widest = qMax(widest, widths.width(row.at(column)) + 16);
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

constexpr int KeyRole = Qt::UserRole;

qint64 keyOf(const QTreeWidget& list, int index)
{
    return list.topLevelItem(index)->data(0, KeyRole).toLongLong();
}

// The first line whose key is not below `key`.
int keyPlace(const QTreeWidget& list, qint64 key)
{
    // With keys 3, 7 and 9, key 7 gives place 1, key 8 gives place 2 and key 10 gives place 3, the
    // line count. An empty list gives 0.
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
        // The formatted row is kept because the columns must fit the text shown, not the text
        // stored.
        shown << shownRow(row, amounts);
        items << new QTreeWidgetItem(shown.last());
    }
    list.addTopLevelItems(items);
    widenColumnsToValues(list, shown);
}

void showKolektifRow(QTreeWidgetItem& item, const QStringList& row, const ListAmountFormat& amounts)
{
    const QStringList shown = shownRow(row, amounts);
    for (int column = 0; column < shown.size(); ++column)
        item.setText(column, shown.at(column));
    if (QTreeWidget* list = item.treeWidget())
        widenColumnsToValues(*list, {shown});
}

void fillKeyedKolektifList(QTreeWidget& list, const QList<qint64>& keys, const QList<QStringList>& rows,
                           const ListAmountFormat& amounts)
{
    fillKolektifList(list, rows, amounts);
    // Keys and rows are paired by index, so both lists must be in the same order.
    for (int i = 0; i < keys.size() && i < list.topLevelItemCount(); ++i)
        list.topLevelItem(i)->setData(0, KeyRole, keys.at(i));
}

void placeKolektifRow(QTreeWidget& list, qint64 key, const QStringList* row, const ListAmountFormat& amounts)
{
    const int place = keyPlace(list, key);
    // The count is tested first, because a place past the last line has no item to read a key
    // from.
    const bool listed = place < list.topLevelItemCount() && keyOf(list, place) == key;
    if (listed && row) {
        showKolektifRow(*list.topLevelItem(place), *row, amounts);
    } else if (listed) {
        // Taking the item out hands its ownership to the caller, so it must be deleted here.
        delete list.takeTopLevelItem(place);
    } else if (row) {
        const QStringList shown = shownRow(*row, amounts);
        auto* item = new QTreeWidgetItem(shown);
        item->setData(0, KeyRole, key);
        // Inserting at the found place keeps the keys ascending for the next search.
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
