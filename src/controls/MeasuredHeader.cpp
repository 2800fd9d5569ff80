#include "MeasuredHeader.h"

#include <QIcon>

namespace {

constexpr int kKeptSizes = 1024;

} // namespace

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
    if (!source || source->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid()
        || !source->headerData(logicalIndex, orientation(), Qt::DecorationRole).isNull())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const QVariant fontOfSection = source->headerData(logicalIndex, orientation(), Qt::FontRole);
    const QFont font = fontOfSection.canConvert<QFont>() ? fontOfSection.value<QFont>() : this->font();
    if (font != m_font || style() != m_style || m_sizes.size() >= kKeptSizes) {
        m_font = font;
        m_style = style();
        m_sizes.clear();
    }
    const QString key = QString::number(int(isSortIndicatorShown())) + QLatin1Char('|')
        + source->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    auto found = m_sizes.constFind(key);
    if (found == m_sizes.constEnd())
        found = m_sizes.insert(key, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *found;
}
