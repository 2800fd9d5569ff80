#include "MeasuredCells.h"

#include <QStyle>

namespace {

// Everything of a cell that its measured size depends on, but its font and style.
QString cellKey(const QStyleOptionViewItem& cell)
{
    return QStringLiteral("%1|%2|%3|%4|%5x%6|")
               .arg(int(cell.features))
               .arg(int(cell.displayAlignment))
               .arg(int(cell.textElideMode))
               .arg(int(cell.decorationPosition))
               .arg(cell.decorationSize.width())
               .arg(cell.decorationSize.height())
        + cell.text;
}

} // namespace

QSize MeasuredCells::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!cell.icon.isNull() || index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QStyle* style = cell.widget ? cell.widget->style() : nullptr;
    return m_sizes.sizeOf(cell.font, style, cellKey(cell), [&] { return QStyledItemDelegate::sizeHint(option, index); });
}
