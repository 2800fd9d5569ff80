/*
 * Turns the items of a receipt statement into bytes and sends them to the port in one write. Text
 * is encoded when an item is built, while tabs become spaces only when the statement is assembled,
 * because their width depends on the column reached. That column is carried from one statement to
 * the next. The static assembly functions need no port.
 */
#include "platform/LineWriter.h"

#include "platform/Windows1252.h"

QByteArray EscP::lineSpacing(int units)
{
    // Two literals, because A is a hex digit and would otherwise be read as part of the escape.
    QByteArray bytes("\x1b" "A");
    bytes.append(char(units & 0xff));
    return bytes;
}

LineItem::LineItem(const QString& text)
    : m_bytes(Windows1252::encode(text))
{
}

LineItem::LineItem(const char* text)
    : LineItem(QString::fromUtf8(text))
{
}

LineItem::LineItem(const QByteArray& bytes)
    : m_bytes(bytes)
{
}

LineItem LineItem::tab(int column)
{
    LineItem item{QByteArray()};
    item.m_kind = Kind::Tab;
    item.m_column = qMax(1, column);
    return item;
}

LineWriter::LineWriter(LinePort& port)
    : m_port(port)
{
}

LineWriter::~LineWriter()
{
    close();
}

void LineWriter::open(const QString& deviceName)
{
    // A newly opened device starts at column 1, wherever the last receipt stopped.
    m_column = 1;
    m_port.open(deviceName);
}

void LineWriter::close()
{
    m_port.close();
}

QByteArray LineWriter::statementBytes(std::initializer_list<LineItem> items, bool endLine, int startColumn,
                                      int* columnAfter)
{
    return statementBytes(std::span<const LineItem>(items.begin(), items.size()), endLine, startColumn, columnAfter);
}

QByteArray LineWriter::statementBytes(std::span<const LineItem> items, bool endLine, int startColumn, int* columnAfter)
{
    QByteArray out;
    int column = startColumn;
    auto append = [&](const QByteArray& bytes) {
        out.append(bytes);
        const qsizetype lastFeed = bytes.lastIndexOf('\n');
        // After a line feed only the bytes behind it count: "AB\r\n" has size 4 with the feed at
        // 3, giving column 1. Without one, the length is added to the column.
        column = lastFeed >= 0 ? int(bytes.size() - lastFeed) : column + int(bytes.size());
    };
    for (const LineItem& item : items) {
        if (item.m_kind == LineItem::Kind::Bytes) {
            append(item.m_bytes);
        } else if (column > item.m_column) {
            // Tab(10) at column 15 writes CR LF and 9 spaces, leaving the column at 10. At column
            // 10 exactly, the other branch adds nothing.
            append("\r\n" + QByteArray(item.m_column - 1, ' '));
        } else {
            append(QByteArray(item.m_column - column, ' '));
        }
    }
    if (endLine)
        append("\r\n");
    if (columnAfter)
        *columnAfter = column;
    return out;
}

void LineWriter::write(std::span<const LineItem> items, bool endLine)
{
    int columnAfter = m_column;
    const QByteArray bytes = statementBytes(items, endLine, m_column, &columnAfter);
    m_port.write(bytes);
    // Stored only after the write has succeeded; if it throws, the column stays where the previous
    // statement left it.
    m_column = columnAfter;
}

void LineWriter::print(std::initializer_list<LineItem> items)
{
    write(std::span<const LineItem>(items.begin(), items.size()), true);
}

void LineWriter::printKeep(std::initializer_list<LineItem> items)
{
    write(std::span<const LineItem>(items.begin(), items.size()), false);
}

void LineWriter::print(const QList<LineItem>& items)
{
    write(std::span<const LineItem>(items.data(), items.size()), true);
}

void LineWriter::printKeep(const QList<LineItem>& items)
{
    write(std::span<const LineItem>(items.data(), items.size()), false);
}
