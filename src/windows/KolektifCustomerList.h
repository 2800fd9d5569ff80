#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// How a list shows the amounts of its rows: the columns that hold amounts and their number pattern.
// Without a pattern every value shows as stored.
struct ListAmountFormat
{
    QList<int> columns;
    QString pattern;
};

// Fills a list of a collective work table (the collective window's, the bill panel's): the item's
// text is the row's first value, the sub-items the others. An amount column shows a stored number
// in the pattern; a text that is no number stays as stored. A column only grows, to what its
// longest value needs to read whole.
void fillKolektifList(QTreeWidget& list, const QList<QStringList>& rows, const ListAmountFormat& amounts = {});

// One line of such a list shows its row again, in the same form; the other lines stay as they are.
void showKolektifRow(QTreeWidgetItem& item, const QStringList& row, const ListAmountFormat& amounts = {});

// A keyed list: each line keeps its row's key (the rows come in ascending key order, the order a
// refill gives), so that one row can change its line, come into the list at its place, or leave
// it, and the list shows what a refill would.
void fillKeyedKolektifList(QTreeWidget& list, const QList<qint64>& keys, const QList<QStringList>& rows,
                           const ListAmountFormat& amounts = {});
// The row of that key shown (nullptr: not shown any more) in a list filled by fillKeyedKolektifList.
void placeKolektifRow(QTreeWidget& list, qint64 key, const QStringList* row, const ListAmountFormat& amounts = {});
// What a refill leaves of the operator's place in a list: no line current or selected, the top shown.
void resetListPlace(QTreeWidget& list);
