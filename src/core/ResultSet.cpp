#include "ResultSet.h"

#include "DatabaseError.h"

#include <QSqlQuery>
#include <QSqlRecord>

ResultSet ResultSet::fetchAll(QSqlQuery& query)
{
    ResultSet result;
    const QSqlRecord record = query.record();
    const int columnCount = record.count();
    for (int i = 0; i < columnCount; ++i) {
        const QString name = record.fieldName(i);
        result.m_columns.append(name);
        const QString key = name.toLower();
        if (!result.m_indexByLowerName.contains(key))
            result.m_indexByLowerName.insert(key, i);
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i)
            row.append(query.value(i));
        result.m_rows.append(std::move(row));
    }
    result.m_open = true;
    return result;
}

void ResultSet::close()
{
    m_open = false;
    m_rows.clear();
    m_columns.clear();
    m_indexByLowerName.clear();
    m_current = 0;
}

void ResultSet::requireOpen() const
{
    if (!m_open)
        throwDatabaseError(QStringLiteral("Operation is not allowed when the object is closed."),
                           QStringLiteral("ResultSet"));
}

int ResultSet::recordCount() const
{
    requireOpen();
    return int(m_rows.size());
}

bool ResultSet::isEof() const
{
    requireOpen();
    return m_current >= m_rows.size();
}

void ResultSet::moveFirst()
{
    requireOpen();
    m_current = 0;
}

void ResultSet::moveNext()
{
    requireOpen();
    if (m_current >= m_rows.size())
        throwDatabaseError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                           QStringLiteral("ResultSet"));
    ++m_current;
}

int ResultSet::columnIndex(const QString& column) const
{
    requireOpen();
    const auto found = m_indexByLowerName.constFind(column.toLower());
    if (found == m_indexByLowerName.constEnd())
        throwDatabaseError(QStringLiteral("Item cannot be found in the collection corresponding to the "
                                          "requested name or ordinal: %1").arg(column),
                           QStringLiteral("ResultSet"));
    return found.value();
}

QVariant ResultSet::value(const QString& column) const
{
    const int index = columnIndex(column);
    if (m_current >= m_rows.size())
        throwDatabaseError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                           QStringLiteral("ResultSet"));
    return m_rows.at(m_current).at(index);
}

QString ResultSet::text(const QString& column) const
{
    return value(column).toString();
}

QString ResultSet::requiredText(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        throwDatabaseError(QStringLiteral("Invalid use of Null: %1").arg(column), QStringLiteral("ResultSet"));
    return v.toString();
}
