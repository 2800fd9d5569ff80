#pragma once

#include "platform/LinePort.h"

#include <QByteArray>
#include <QString>

#include <QList>

#include <initializer_list>
#include <span>

// ESC/P control bytes of the line-printer receipts (the whole set they send).
namespace EscP {
QByteArray lineSpacing(int units);               // ESC "A" n: n/72 inch per line feed
inline const QByteArray cancelCondensed("\x12"); // DC2
inline const QByteArray deviceControl3("\x13");  // DC3, sent by the narrow postpaid header
inline const QByteArray condensed("\x0f");       // SI
inline const QByteArray boldOn("\x1b" "E");      // ESC "E"
inline const QByteArray boldOff("\x1b" "F");     // ESC "F"
} // namespace EscP

// One item of a line-printer statement: a text (written in Windows-1252), raw bytes (control
// codes), or a tab to a column.
class LineItem
{
public:
    LineItem(const QString& text);
    LineItem(const char* text);
    LineItem(const QByteArray& bytes);
    static LineItem tab(int column);

private:
    friend class LineWriter;
    enum class Kind { Bytes, Tab };
    Kind m_kind = Kind::Bytes;
    QByteArray m_bytes;
    int m_column = 0;
};

// Tab(n) as an item: `writer.print({Tab(60), "TOTAL"})`.
inline LineItem Tab(int column)
{
    return LineItem::tab(column);
}

// The line-printer statements of the receipts, written to the port as a file is written:
//
//   writer.open();                                        // "LPT1"
//   writer.print({EscP::lineSpacing(5)});                 // ESC A 5, CR LF
//   writer.printKeep({EscP::condensed, "IDPEL"});         // no CR LF: the line goes on
//   writer.print({Tab(60), "IDPEL"});                     // spaces up to column 60, CR LF
//   writer.close();
//
// A statement writes its items in order; `print` ends it with CR LF (13 10), `printKeep` with
// nothing (the `;` of the original statement). Columns count every byte written since the last
// line feed, control bytes included, starting at 1: a line that begins with SI reaches column 60
// one printable position earlier. Tab(n) writes spaces up to column n; when the line is already
// past column n it writes CR LF and n - 1 spaces. A column below 1 counts as 1.
//
// Each statement is one write to the port; a failing statement throws DeviceError and writes
// nothing of itself. The port is closed by `close()` and, whatever happened, by the destructor.
class LineWriter
{
public:
    explicit LineWriter(LinePort& port = LinePort::instance());
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    void open(const QString& deviceName = QStringLiteral("LPT1"));
    void print(std::initializer_list<LineItem> items = {});
    void printKeep(std::initializer_list<LineItem> items);
    // The same with items built at run time (layouts kept as data).
    void print(const QList<LineItem>& items);
    void printKeep(const QList<LineItem>& items);
    void close();

    // The column the next byte goes to (1 after a line feed).
    int column() const { return m_column; }
    LinePort& port() { return m_port; }

    // The bytes of a statement written from `startColumn`, and the column after them.
    static QByteArray statementBytes(std::initializer_list<LineItem> items, bool endLine, int startColumn,
                                     int* columnAfter = nullptr);
    static QByteArray statementBytes(std::span<const LineItem> items, bool endLine, int startColumn,
                                     int* columnAfter = nullptr);

private:
    void write(std::span<const LineItem> items, bool endLine);

    LinePort& m_port;
    int m_column = 1;
};
