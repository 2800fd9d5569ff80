#include "controls/ListEdgeColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <utility>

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
    // A width given while the list is hidden is fitted when it shows.
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (!m_list.isVisible())
            m_fittedHidden = true;
    });
    if (QAbstractItemModel* model = list.model()) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &ListEdgeColumns::fitLater);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ListEdgeColumns::fitLater);
        connect(model, &QAbstractItemModel::modelReset, this, &ListEdgeColumns::rowsReset);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ListEdgeColumns::fitLater);
        connect(model, &QAbstractItemModel::dataChanged, this, &ListEdgeColumns::fitLater);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ListEdgeColumns::fitLater);
    }
}

void ListEdgeColumns::install(QTreeView& list, Values values)
{
    auto* columns = list.findChild<ListEdgeColumns*>(QString(), Qt::FindDirectChildrenOnly);
    if (!columns)
        columns = new ListEdgeColumns(list);
    const bool holdValues = values == Values::HeldWhole;
    if (holdValues && !columns->m_holdValues) {
        for (int column = 0; column < list.header()->count(); ++column)
            columns->m_ownWidths.append(list.header()->sectionSize(column));
        connect(list.verticalScrollBar(), &QScrollBar::valueChanged, columns, &ListEdgeColumns::fitLater);
    }
    columns->m_holdValues = holdValues;
    columns->fit();
}

bool ListEdgeColumns::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by the pointer kept: the viewport also reports while the list is being destroyed.
    if (watched != m_viewport)
        return false;
    // A fit that widens columns can bring the sideways scroll bar, which resizes the viewport.
    if (event->type() == QEvent::Resize) {
        if (m_fitting)
            fitLater();
        else
            fit();
    }
    // A list shown again as it was fitted keeps its columns; one fitted while hidden is measured now.
    if ((event->type() == QEvent::Show && m_fittedHidden) || event->type() == QEvent::FontChange)
        fitLater();
    return false;
}

void ListEdgeColumns::rowsReset()
{
    m_rowsReset = true;
    fitLater();
}

// Each column as wide as the widest value of the lines in view needs, as the list's delegate
// measures it. A list not shown is measured when it shows.
void ListEdgeColumns::holdValuesInView()
{
    const QAbstractItemModel* model = m_list.model();
    if (!model || !m_list.isVisible())
        return;
    QHeaderView* header = m_list.header();
    if (std::exchange(m_rowsReset, false)) {
        for (int column = 0; column < header->count() && column < m_ownWidths.size(); ++column)
            header->resizeSection(column, m_ownWidths.at(column));
    }
    const int first = m_list.indexAt(QPoint(0, 0)).row();
    if (first < 0)
        return;
    int last = m_list.indexAt(QPoint(0, m_list.viewport()->height() - 1)).row();
    if (last < 0)
        last = model->rowCount() - 1;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        int widest = header->sectionSize(column);
        for (int row = first; row <= last; ++row)
            widest = qMax(widest, m_list.sizeHintForIndex(model->index(row, column)).width());
        if (widest > header->sectionSize(column))
            header->resizeSection(column, widest);
    }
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
    m_fittedHidden = !m_list.isVisible();
    const QScopedValueRollback fitting(m_fitting, true);
    QHeaderView* header = m_list.header();
    giveBackRoom();
    if (m_sizedToContents)
        header->resizeSections(QHeaderView::ResizeToContents);
    if (m_holdValues)
        holdValuesInView();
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
