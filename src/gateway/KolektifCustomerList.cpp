#include "KolektifCustomerList.h"

#include "TextNumbers.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

// The operator scrolls the list sideways to reach the columns after a wide one.
void widenColumnsToValues(QTreeWidget& list, const QList<QStringList>& rows)
{
    const QFontMetrics metrics = list.fontMetrics();
    QHeaderView* header = list.header();
    for (int column = 0; column < list.columnCount(); ++column) {
        int widest = header->sectionSize(column);
        for (const QStringList& row : rows) {
            if (column < row.size())
                widest = qMax(widest, metrics.horizontalAdvance(row.at(column)) + 16);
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
