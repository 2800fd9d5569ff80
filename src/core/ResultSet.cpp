/*
 * Copies an SQLite statement's rows into memory as text, then answers reads by column name or
 * position without needing the statement again. For each row fetchAll tries keepAsciiRow and falls
 * back to keepRow; both leave the same layout, one string per row with a start and a length for
 * each value. The named reads share one cursor and pass through columnIndex, which refuses a
 * closed result, while columnTexts walks all rows and leaves the cursor alone.
 */
#include "core/ResultSet.h"

#include "core/DatabaseError.h"

#include <sqlite3.h>

#include <cstring>


namespace {

const QString kSource = QStringLiteral("ResultSet");

[[noreturn]] void throwNoCurrentRow()
{
    throwDatabaseError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."), kSource);
}

} // namespace

// A row of ASCII values (the common case) is kept with one allocation of its exact length, widened
// in one conversion. False when a value holds other characters; the row is then kept by keepRow.
bool ResultSet::keepAsciiRow(Row& row, const char* const* texts, const int* sizes, int columnCount, qsizetype length)
{
    QVarLengthArray<char, 1024> bytes(length);
    int at = 0;
    for (int i = 0; i < columnCount; ++i) {
        // Values "AB", NULL, "C" give the text "ABC" and the bounds 0,2, 2,-1, 2,1: a NULL takes
        // no room but still has a start.
        row.bounds[2 * i] = at;
        row.bounds[2 * i + 1] = texts[i] ? sizes[i] : -1;
        if (sizes[i] > 0)
            std::memcpy(bytes.data() + at, texts[i], size_t(sizes[i]));
        at += sizes[i];
    }
    const QLatin1StringView text(bytes.constData(), length);
    // Byte offsets equal string positions only for ASCII. On false, row.text is still empty, which
    // keepRow relies on, and keepRow overwrites the bounds.
    if (!QtPrivate::isAscii(text))
        return false;
    row.text = QString(text);
    return true;
}

void ResultSet::keepRow(Row& row, const char* const* texts, const int* sizes, int columnCount)
{
    for (int i = 0; i < columnCount; ++i) {
        // Positions count UTF-16 units of the decoded text, not bytes: "é" arrives as two bytes
        // but has length 1.
        row.bounds[2 * i] = int(row.text.size());
        if (!texts[i]) {
            row.bounds[2 * i + 1] = -1;
            continue;
        }
        const qsizetype before = row.text.size();
        row.text.append(QString::fromUtf8(texts[i], sizes[i]));
        row.bounds[2 * i + 1] = int(row.text.size() - before);
    }
}

ResultSet ResultSet::fetchAll(sqlite3_stmt* statement)
{
    ResultSet result;
    const int columnCount = sqlite3_column_count(statement);
    for (int i = 0; i < columnCount; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
        result.m_columns.append(name);
        const QString key = name.toLower();
        // When two columns share a name, the name finds the first; the later one can be reached
        // only by its position.
        if (!result.m_indexByLowerName.contains(key))
            result.m_indexByLowerName.insert(key, i);
    }
    int rc;
    QVarLengthArray<const char*, 32> texts(columnCount);
    QVarLengthArray<int, 32> sizes(columnCount);
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = result.m_rows.emplace_back();
        row.bounds.resize(2 * columnCount);
        qsizetype length = 0;
        for (int i = 0; i < columnCount; ++i) {
            // The text is asked for before its byte count, so that the count belongs to the UTF-8
            // form. SQLite's pointers last only until the next step, so the row is copied within
            // this pass.
            texts[i] = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            sizes[i] = texts[i] ? sqlite3_column_bytes(statement, i) : 0;
            length += sizes[i];
        }
        if (!keepAsciiRow(row, texts.data(), sizes.data(), columnCount, length))
            keepRow(row, texts.data(), sizes.data(), columnCount);
        ++result.m_rowCount;
    }
    // The loop also ends on an error, and the rows gathered so far are then dropped with the
    // exception.
    if (rc != SQLITE_DONE)
        throwDatabaseError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))), kSource);
    result.m_open = true;
    return result;
}

void ResultSet::close()
{
    *this = ResultSet();
}

void ResultSet::requireOpen() const
{
    if (!m_open)
        throwDatabaseError(QStringLiteral("Operation is not allowed when the object is closed."), kSource);
}

int ResultSet::recordCount() const
{
    requireOpen();
    return m_rowCount;
}

bool ResultSet::isEof() const
{
    requireOpen();
    return m_current >= m_rowCount;
}

void ResultSet::moveFirst()
{
    requireOpen();
    m_current = 0;
}

void ResultSet::moveNext()
{
    requireOpen();
    // Stepping off the last row is allowed and makes isEof true; with 3 rows the third call moves
    // to 3 and a fourth throws.
    if (m_current >= m_rowCount)
        throwNoCurrentRow();
    ++m_current;
}

int ResultSet::columnIndex(const QString& column) const
{
    requireOpen();
    const auto found = m_indexByLowerName.constFind(column.toLower());
    if (found == m_indexByLowerName.constEnd())
        throwDatabaseError(QStringLiteral("Item cannot be found in the collection corresponding to the "
                                          "requested name or ordinal: %1").arg(column),
                           kSource);
    return found.value();
}

QString ResultSet::currentCell(const QString& column) const
{
    const int index = columnIndex(column);
    if (m_current >= m_rowCount)
        throwNoCurrentRow();
    if (isNull(m_current, index))
        return QString();
    const QString text = cell(m_current, index).toString();
    // A null string means NULL to the callers, so a stored empty value must come back empty but
    // not null.
    return text.isNull() ? QStringLiteral("") : text;
}

QVariant ResultSet::value(const QString& column) const
{
    const QString text = currentCell(column);
    return text.isNull() ? QVariant() : QVariant(text);
}

QString ResultSet::text(const QString& column) const
{
    const QString text = currentCell(column);
    return text.isNull() ? QStringLiteral("") : text;
}

QString ResultSet::requiredText(const QString& column) const
{
    const QString text = currentCell(column);
    if (text.isNull())
        throwDatabaseError(QStringLiteral("Invalid use of Null: %1").arg(column), kSource);
    return text;
}

QStringList ResultSet::columnTexts(const QString& column) const
{
    const int index = columnIndex(column);
    QStringList texts;
    texts.reserve(m_rowCount);
    // A NULL keeps its place as a null string, so list positions match row numbers.
    for (int row = 0; row < m_rowCount; ++row)
        texts.append(isNull(row, index) ? QString() : cell(row, index).toString());
    return texts;
}
