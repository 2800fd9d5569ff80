#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVarLengthArray>

#include <deque>

struct sqlite3_stmt;

// The whole result of one query, fetched before it is read, so its row count is known at once.
// Every value is kept as text (numbers in SQLite's text form), all of them in one buffer; an empty
// (NULL) value reads as a null text. Columns are found by name without regard to case. Reading a column the result lacks,
// reading when no row is current, or using a result set that no query opened is a failure (thrown).
class ResultSet
{
public:
    ResultSet() = default;
    // Steps an prepared, bound statement to its end and keeps every row.
    static ResultSet fetchAll(sqlite3_stmt* statement);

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
    int rowCount() const { return m_rowCount; }
    QStringView cell(int row, int column) const
    {
        const Row& r = m_rows[size_t(row)];
        return QStringView(r.text).mid(r.bounds[2 * column], qMax(0, r.bounds[2 * column + 1]));
    }
    bool isNull(int row, int column) const { return m_rows[size_t(row)].bounds[2 * column + 1] < 0; }
    // The texts of one column, in row order.
    QStringList columnTexts(const QString& column) const;

private:
    void requireOpen() const;
    // The current row's value; a null text for an empty (NULL) value.
    QString currentCell(const QString& column) const;

    QStringList m_columns;
    QHash<QString, int> m_indexByLowerName;
    // One row: its values one after the other, and each value's start and length (-1: NULL). Rows
    // are kept apart so that a long result never needs one large block of memory.
    struct Row
    {
        QString text;
        QVarLengthArray<int, 32> bounds;
    };
    static bool keepAsciiRow(Row& row, const char* const* texts, const int* sizes, int columnCount, qsizetype length);
    static void keepRow(Row& row, const char* const* texts, const int* sizes, int columnCount);

    std::deque<Row> m_rows;
    int m_rowCount = 0;
    int m_current = 0;
    bool m_open = false;
};
