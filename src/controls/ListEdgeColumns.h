#pragma once

#include <QObject>

class QModelIndex;
class QTreeView;

// Keeps the columns that a list shows at its left ending at the list's right edge: the last column
// shown whole takes the room up to the edge, so the next one starts beyond it and no header is cut
// by the edge until the operator scrolls. It follows the list's width (a vertical scroll bar that
// comes and goes) and its rows: a list whose columns size to their contents is measured again after
// every change of its rows, and a width the window gives a column after a fill counts as that
// column's own. Install it after the list has its model.
class ListEdgeColumns : public QObject
{
    Q_OBJECT
public:
    static void install(QTreeView& list);
    // The same, with one column that gives way to the columns after it: it is as wide as its
    // longest value needs, but no wider than the room that leaves every column up to `keptInView`
    // whole inside the list, and never narrower than its heading. A value it cuts ends in an
    // ellipsis and reads whole in the cell's tooltip. Its values are measured over every row once,
    // then only in the rows that come or change; a value that became shorter leaves the column as
    // wide until rows are removed or the list is reset.
    static void install(QTreeView& list, int yielding, int keptInView);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ListEdgeColumns(QTreeView& list);
    void fitLater();
    void fit();
    void giveBackRoom();
    void fitYieldingColumn();
    void valuesChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void rowsAdded(const QModelIndex& parent, int first, int last);
    void forgetWidestValue();
    int widestValue(int firstRow, int lastRow) const;
    int neededWidth();
    bool showWholeValue(const QPoint& position, const QPoint& globalPosition);

    QTreeView& m_list;
    QObject* m_viewport = nullptr;
    bool m_sizedToContents = false;
    bool m_fitPending = false;
    int m_widened = -1;  // the column given the room up to the edge, -1 for none
    int m_widenedTo = 0; // its width after that
    int m_ownWidth = 0;  // its width before
    int m_yielding = -1; // the column that gives way, -1 for none
    int m_keptInView = -1;
    // The widest value of the yielding column measured so far; -1: to be measured over every row.
    // Rows that come or change are measured by themselves, so a run that changes one row at a time
    // does not measure the whole list again for each row.
    int m_widestValue = -1;
};
