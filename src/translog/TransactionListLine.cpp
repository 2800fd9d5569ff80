/*
 * Keeps a list line's column texts in one string with an end offset per column, and serves them
 * through data() and setData(). Changing one text rebuilds both string and offsets; other roles
 * stay with QTreeWidgetItem.
 */
#include "translog/TransactionListLine.h"

namespace {

bool isTextRole(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

} // namespace

void TransactionListLine::setColumns(QStringView texts, const int* ends, int count)
{
    m_texts = texts.toString();
    m_ends.clear();
    m_ends.append(ends, count);
}

QString TransactionListLine::columnText(int column) const
{
    // Texts "ab", "" and "cde" have the ends 2, 2 and 5, so column 2 is three characters from
    // position 2.
    const int begin = column == 0 ? 0 : m_ends.at(column - 1);
    return m_texts.mid(begin, m_ends.at(column) - begin);
}

QVariant TransactionListLine::data(int column, int role) const
{
    if (isTextRole(role) && column >= 0 && column < m_ends.size())
        return columnText(column);
    return QTreeWidgetItem::data(column, role);
}

void TransactionListLine::setData(int column, int role, const QVariant& value)
{
    if (isTextRole(role) && column >= 0) {
        QStringList texts;
        for (int c = 0; c < qMax(int(m_ends.size()), column + 1); ++c)
            texts.append(c == column ? value.toString() : (c < m_ends.size() ? columnText(c) : QString()));
        m_texts.clear();
        m_ends.clear();
        for (const QString& text : texts) {
            m_texts.append(text);
            endColumn();
        }
    }
    // Text goes to the base item too, as that call tells the tree of the change.
    QTreeWidgetItem::setData(column, role, value);
}

QTreeWidgetItem* TransactionListLine::clone() const
{
    // The base assignment does not cover this class's own fields, so they are copied one by one.
    auto* copy = new TransactionListLine;
    *static_cast<QTreeWidgetItem*>(copy) = *this;
    copy->m_texts = m_texts;
    copy->m_ends = m_ends;
    copy->m_rowId = m_rowId;
    return copy;
}
