#pragma once

#include "controls/KeptTextSizes.h"

#include <QStyledItemDelegate>

// A list's cells drawn as by the standard delegate, each text's size kept once measured: a list laid
// out again after a row is added (its first row measured for the height of every row) measures no
// text it measured before. The sizes are measured again when the list's font or style changes.
class MeasuredCells : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable KeptTextSizes m_sizes{4096};
};
