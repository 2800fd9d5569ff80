#include "controls/ListEdgeColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

namespace {

// What a cell takes besides its text: the margins around it, as the lists measure their values.
constexpr int CellMargin = 16;

} // namespace

ListEdgeColumns::ListEdgeColumns(QTreeView& list)
    : QObject(&list)
    , m_list(list)
{
    QHeaderView* header = list.header();
    // The columns keep sizing to their contents, measured here, so that one of them can be widened.
    m_sizedToContents = header->count() > 0 && header->sectionResizeMode(0) == QHeaderView::ResizeToContents;
    if (m_sizedToContents)
        header->setSectionResizeMode(QHeaderView::Interactive);
    m_viewport = list.viewport();
    m_viewport->installEventFilter(this);
    if (QAbstractItemModel* model = list.model()) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &ListEdgeColumns::rowsAdded);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ListEdgeColumns::forgetWidestValue);
        connect(model, &QAbstractItemModel::modelReset, this, &ListEdgeColumns::forgetWidestValue);
        connect(model, &QAbstractItemModel::dataChanged, this, &ListEdgeColumns::valuesChanged);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ListEdgeColumns::fitLater);
    }
}

void ListEdgeColumns::install(QTreeView& list)
{
    install(list, -1, -1);
}

void ListEdgeColumns::install(QTreeView& list, int yielding, int keptInView)
{
    auto* columns = list.findChild<ListEdgeColumns*>(QString(), Qt::FindDirectChildrenOnly);
    if (!columns)
        columns = new ListEdgeColumns(list);
    columns->m_yielding = yielding;
    columns->m_keptInView = keptInView;
    columns->m_widestValue = -1;
    columns->fit();
}

bool ListEdgeColumns::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by the pointer kept: the viewport also reports while the list is being destroyed.
    if (watched != m_viewport)
        return false;
    if (event->type() == QEvent::Resize)
        fit();
    if (event->type() == QEvent::FontChange)
        forgetWidestValue();
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        return showWholeValue(help->pos(), help->globalPos());
    }
    return false;
}

// The whole value of a yielding column's cell that the column cuts; true when it was shown.
bool ListEdgeColumns::showWholeValue(const QPoint& position, const QPoint& globalPosition)
{
    const QModelIndex index = m_list.indexAt(position);
    if (m_yielding < 0 || !index.isValid() || index.column() != m_yielding)
        return false;
    const QString value = index.data().toString();
    if (m_list.fontMetrics().horizontalAdvance(value) + CellMargin <= m_list.header()->sectionSize(m_yielding))
        return false;
    QToolTip::showText(globalPosition, value, m_list.viewport(), m_list.visualRect(index));
    return true;
}

// The widest of the yielding column's values in rows `firstRow` to `lastRow`.
int ListEdgeColumns::widestValue(int firstRow, int lastRow) const
{
    const QAbstractItemModel* model = m_list.model();
    const QFontMetrics metrics = m_list.fontMetrics();
    int widest = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        widest = qMax(widest, metrics.horizontalAdvance(model->index(row, m_yielding).data().toString()));
    return widest;
}

// Changed values can only widen what is known; a value that became shorter is measured again with
// the whole column after the next removal or reset.
void ListEdgeColumns::valuesChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (m_widestValue >= 0 && !topLeft.parent().isValid() && topLeft.column() <= m_yielding
        && m_yielding <= bottomRight.column())
        m_widestValue = qMax(m_widestValue, widestValue(topLeft.row(), bottomRight.row()));
    fitLater();
}

void ListEdgeColumns::rowsAdded(const QModelIndex& parent, int first, int last)
{
    if (m_widestValue >= 0 && !parent.isValid())
        m_widestValue = qMax(m_widestValue, widestValue(first, last));
    fitLater();
}

void ListEdgeColumns::forgetWidestValue()
{
    m_widestValue = -1;
    fitLater();
}

// The width the yielding column's heading and longest value need.
int ListEdgeColumns::neededWidth()
{
    const QAbstractItemModel* model = m_list.model();
    if (!model)
        return 0;
    if (m_widestValue < 0)
        m_widestValue = widestValue(0, model->rowCount() - 1);
    const int heading = m_list.fontMetrics().horizontalAdvance(model->headerData(m_yielding, Qt::Horizontal).toString());
    return qMax(heading, m_widestValue) + CellMargin;
}

void ListEdgeColumns::fitYieldingColumn()
{
    QHeaderView* header = m_list.header();
    if (m_yielding < 0 || m_yielding >= header->count() || m_keptInView < 0 || m_keptInView >= header->count())
        return;
    int others = 0;
    for (int visual = 0; visual <= header->visualIndex(m_keptInView); ++visual) {
        const int column = header->logicalIndex(visual);
        if (column != m_yielding && !header->isSectionHidden(column))
            others += header->sectionSize(column);
    }
    const QString heading = m_list.model() ? m_list.model()->headerData(m_yielding, Qt::Horizontal).toString() : QString();
    const int least = m_list.fontMetrics().horizontalAdvance(heading) + CellMargin;
    header->resizeSection(m_yielding, qMax(least, qMin(neededWidth(), m_list.viewport()->width() - others)));
}

// A fill changes many rows at once (and the window may widen columns after it): one fit afterwards.
void ListEdgeColumns::fitLater()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] { fit(); });
}

// The room added last time goes back, unless the window has set that column's width since.
void ListEdgeColumns::giveBackRoom()
{
    QHeaderView* header = m_list.header();
    if (m_widened >= 0 && m_widened < header->count() && header->sectionSize(m_widened) == m_widenedTo)
        header->resizeSection(m_widened, m_ownWidth);
    m_widened = -1;
}

void ListEdgeColumns::fit()
{
    m_fitPending = false;
    QHeaderView* header = m_list.header();
    giveBackRoom();
    if (m_sizedToContents)
        header->resizeSections(QHeaderView::ResizeToContents);
    fitYieldingColumn();
    const int edge = m_list.viewport()->width();
    int end = 0;
    int lastWhole = -1;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        if (end + header->sectionSize(column) > edge)
            break;
        end += header->sectionSize(column);
        lastWhole = column;
    }
    if (lastWhole < 0 || end >= edge || end == header->length())
        return;
    m_widened = lastWhole;
    m_ownWidth = header->sectionSize(lastWhole);
    m_widenedTo = m_ownWidth + edge - end;
    header->resizeSection(lastWhole, m_widenedTo);
}
