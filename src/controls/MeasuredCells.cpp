#include "controls/MeasuredCells.h"

#include <QStyle>

#include <iterator>

namespace {

// Everything of a cell that its measured size depends on, but its font and style.
QString cellKey(const QStyleOptionViewItem& cell)
{
    const int parts[] = {int(cell.features), int(cell.displayAlignment), int(cell.textElideMode),
                         int(cell.decorationPosition), cell.decorationSize.width(), cell.decorationSize.height()};
    // Each part as two 16-bit units: a key of fixed length before the text, made without formatting.
    QString key;
    key.reserve(cell.text.size() + 2 * std::size(parts));
    for (const int part : parts) {
        key += QChar(char16_t(quint32(part) & 0xffff));
        key += QChar(char16_t(quint32(part) >> 16));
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
