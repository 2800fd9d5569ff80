#include "controls/MeasuredCells.h"

#include <QStyle>

namespace {

// Everything of a cell that its measured size depends on, but its font and style.
QString cellKey(const QStyleOptionViewItem& cell)
{
    const int parts[] = {int(cell.features), int(cell.displayAlignment), int(cell.textElideMode),
                         int(cell.decorationPosition), cell.decorationSize.width(), cell.decorationSize.height()};
    QString key;
    key.reserve(cell.text.size() + 48);
    for (const int part : parts) {
        key += QString::number(part);
        key += QLatin1Char('|');
    }
    key += cell.text;
    return key;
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
