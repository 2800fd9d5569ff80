#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

// The whole result of one query, fetched before it is read, so its row count is known at once.
// Columns are found by name without regard to case. Reading a column the result lacks, reading
// when no row is current, or using a result set that no query opened is a failure (thrown).
class ResultSet
{
public:
    ResultSet() = default;
    // Reads every row of an executed query.
    static ResultSet fetchAll(QSqlQuery& query);

    bool isOpen() const { return m_open; }
    void close();

    int recordCount() const;
    // True when no row is current: after the last row, or on an empty result.
    bool isEof() const;
    void moveFirst();
    void moveNext();

    QVariant value(const QString& column) const;
    // The value as text; an empty (NULL) value gives the empty text.
    QString text(const QString& column) const;
    // The value as text; an empty (NULL) value is a failure, as reading it into a text would be.
    QString requiredText(const QString& column) const;

    const QStringList& columnNames() const { return m_columns; }
    int columnIndex(const QString& column) const;
    // Row access without the current-row cursor, for the list fillers.
    const QList<QVariantList>& rows() const { return m_rows; }

private:
    void requireOpen() const;

    QStringList m_columns;
    QHash<QString, int> m_indexByLowerName;
    QList<QVariantList> m_rows;
    int m_current = 0;
    bool m_open = false;
};
