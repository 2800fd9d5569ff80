#include "MeasuredCells.h"

#include <QStyle>

namespace {

constexpr int kKeptSizes = 4096;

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
    if (cell.font != m_font || style != m_style || m_sizes.size() >= kKeptSizes) {
        m_font = cell.font;
        m_style = style;
        m_sizes.clear();
    }
    const QString key = cellKey(cell);
    auto found = m_sizes.constFind(key);
    if (found == m_sizes.constEnd())
        found = m_sizes.insert(key, QStyledItemDelegate::sizeHint(option, index));
    return *found;
}
