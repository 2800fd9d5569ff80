#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>

class QStyle;

// Sizes of texts as a control measures them, kept for the font and style they were measured in and
// measured again when either changes.
class KeptTextSizes
{
public:
    explicit KeptTextSizes(int limit)
        : m_limit(limit)
    {
    }

    template <typename Measure>
    QSize sizeOf(const QFont& font, const QStyle* style, const QString& key, Measure measure)
    {
        if (font != m_font || style != m_style || m_sizes.size() >= m_limit) {
            m_font = font;
            m_style = style;
            m_sizes.clear();
        }
        auto found = m_sizes.constFind(key);
        if (found == m_sizes.constEnd())
            found = m_sizes.insert(key, measure());
        return *found;
    }

private:
    int m_limit;
    QFont m_font;
    const QStyle* m_style = nullptr;
    QHash<QString, QSize> m_sizes;
};
