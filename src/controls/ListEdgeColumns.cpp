#include "ListEdgeColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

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
        connect(model, &QAbstractItemModel::rowsInserted, this, &ListEdgeColumns::fitLater);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ListEdgeColumns::fitLater);
        connect(model, &QAbstractItemModel::modelReset, this, &ListEdgeColumns::fitLater);
        connect(model, &QAbstractItemModel::dataChanged, this, &ListEdgeColumns::fitLater);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ListEdgeColumns::fitLater);
    }
}

void ListEdgeColumns::install(QTreeView& list)
{
    if (!list.findChild<ListEdgeColumns*>(QString(), Qt::FindDirectChildrenOnly))
        (new ListEdgeColumns(list))->fit();
}

bool ListEdgeColumns::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by the pointer kept: the viewport also reports while the list is being destroyed.
    if (watched == m_viewport && event->type() == QEvent::Resize)
        fit();
    return false;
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
