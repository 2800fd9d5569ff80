/*
 * Answers the header's size questions from kept sizes where the caption, font and style settle the
 * result, and asks the standard header otherwise.
 */
#include "controls/MeasuredHeader.h"

MeasuredHeader::MeasuredHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setStretchLastSection(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QSize MeasuredHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* source = model();
    // A section with its own size hint or an icon depends on more than the key holds, so it is
    // measured each time.
    if (!source || source->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid()
        || !source->headerData(logicalIndex, orientation(), Qt::DecorationRole).isNull())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const QVariant fontOfSection = source->headerData(logicalIndex, orientation(), Qt::FontRole);
    const QFont font = fontOfSection.canConvert<QFont>() ? fontOfSection.value<QFont>() : this->font();
    // The sort arrow takes room, so its visibility is part of the key.
    const QString key = QString::number(int(isSortIndicatorShown())) + QLatin1Char('|')
        + source->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    return m_sizes.sizeOf(font, style(), key, [&] { return QHeaderView::sectionSizeFromContents(logicalIndex); });
}
