/*
 * Fills a tree list from a result set and sizes its columns. fillListLines finds the result column
 * of each ListCellSource, formats a row's cells into one reused LineText and hands the joined text
 * with its end offsets to a new TransactionListLine. The finished lines enter the tree in a single
 * call, with sorting and repainting held off meanwhile.
 */
#include "translog/TransactionListView.h"

#include "core/ListFormats.h"
#include "core/ResultSet.h"
#include "core/TextNumbers.h"
#include "translog/TransactionListLine.h"

#include <QScopeGuard>
#include <QHeaderView>
#include <QFontMetrics>
#include <QTreeWidget>
#include <QVarLengthArray>


namespace {

using Format = ListCellSource::Format;

// One list line's texts, built in buffers that keep their memory from line to line.
class LineText
{
public:
    // Needed before each row, because moveTo leaves the buffers filled.
    void clear()
    {
        m_text.clear();
        m_ends.clear();
    }
    // Adds one cell and exactly one end offset, so cells must come in column order. An empty cell
    // repeats the previous end: "12" followed by "" gives 2 and 2.
    void appendCell(Format format, QStringView stored)
    {
        switch (format) {
        case Format::Date:
            appendFormatted(stored, appendListDate);
            break;
        case Format::Amount:
            appendFormatted(stored, appendAmount);
            break;
        case Format::DepositAfter:
            appendFormatted(stored, appendDepositAfter);
            break;
        case Format::Plain:
            m_text.append(stored.utf16(), stored.size());
        }
        m_ends.append(int(m_text.size()));
    }
    // Copies in spite of its name: the line makes its own string, so the buffers can be reused for
    // the next row.
    void moveTo(TransactionListLine& line) const
    {
        line.setColumns(QStringView(m_text.constData(), m_text.size()), m_ends.constData(), int(m_ends.size()));
    }

private:
    // The list formatters append to a QString, so the text passes through m_formatted; emptying it
    // with resize(0) lets later cells reuse its memory.
    void appendFormatted(QStringView stored, void (*format)(QString&, QStringView))
    {
        m_formatted.resize(0);
        format(m_formatted, stored);
        m_text.append(reinterpret_cast<const char16_t*>(m_formatted.constData()), m_formatted.size());
    }

    QVarLengthArray<char16_t, 512> m_text;
    QVarLengthArray<int, 15> m_ends;
    QString m_formatted;
};

} // namespace

// Position n captions column n of ListColumn, so the order here must follow those constants.
QStringList transactionListHeaders()
{
    return {QStringLiteral("Log ID"),
            QStringLiteral("Tanggal Transaksi"),
            QStringLiteral("Type Transaksi"),
            QStringLiteral("ProductID"),
            QStringLiteral("Amount"),
            QStringLiteral("No Tujuan"),
            QStringLiteral("No_Struk"),
            QStringLiteral("VoucherSN"),
            QStringLiteral("ReferenceNo"),
            QStringLiteral("Customer ID"),
            QStringLiteral("Status"),
            QStringLiteral("StaffID"),
            QStringLiteral("TerminalID"),
            QStringLiteral("Saldo Deposit Sebelum Trx"),
            QStringLiteral("Saldo Deposit Setelah Trx")};
}

void fillListLines(QTreeWidget& list, const ResultSet& rows, const QList<ListCellSource>& columns)
{
    // The names are resolved once, before the row loop, so each cell is then read by position.
    QVarLengthArray<int, 16> source;
    for (const ListCellSource& column : columns)
        source.append(rows.columnIndex(QString::fromLatin1(column.column)));
    // The row identity is optional: without a LogRowID column the lines keep identity 0, which
    // means none.
    const int identity = rows.columnNames().contains(QStringLiteral("LogRowID"), Qt::CaseInsensitive)
        ? rows.columnIndex(QStringLiteral("LogRowID"))
        : -1;

    // A list that sorts or repaints while tens of thousands of lines go in: neither happens per line.
    const bool sorting = list.isSortingEnabled();
    // Remembered so that a caller who had already switched updates off finds them still off
    // afterwards.
    const bool updates = list.updatesEnabled();
    if (sorting)
        list.setSortingEnabled(false);
    list.setUpdatesEnabled(false);
    // Runs on a thrown error as well, so the list is not left frozen. Switching sorting back on
    // sorts the new lines once.
    const auto restoreList = qScopeGuard([&] {
        list.setUpdatesEnabled(updates);
        if (sorting)
            list.setSortingEnabled(true);
    });

    // Comes after the column lookups, so a lookup that throws leaves the old lines in place.
    list.clear();
    QList<QTreeWidgetItem*> lines;
    lines.reserve(rows.rowCount());
    LineText text;
    for (int row = 0; row < rows.rowCount(); ++row) {
        text.clear();
        for (qsizetype i = 0; i < columns.size(); ++i)
            text.appendCell(columns[i].format, rows.cell(row, source[i]));
        auto* line = new TransactionListLine;
        text.moveTo(*line);
        if (identity >= 0)
            line->setRowIdentity(rows.cell(row, identity).toLongLong());
        lines.append(line);
    }
    // From here the tree owns the lines and deletes them when it is cleared.
    list.addTopLevelItems(lines);
}

const QList<ListCellSource>& twelveLogColumns()
{
    // Entry n fills list column n, so the captions a caller sets must have this same order.
    static const QList<ListCellSource> columns = {
        {"LogID", Format::Plain},      {"Tanggal_Transaksi", Format::Date},
        {"Type_Transaksi", Format::Plain}, {"ProductID", Format::Plain},
        {"amount", Format::Amount},    {"No_Tujuan", Format::Plain},
        {"VoucherSN", Format::Plain},  {"referenceNo", Format::Plain},
        {"customer_ID", Format::Plain}, {"status", Format::Plain},
        {"Deposit_Sebelum_Trx", Format::Amount}, {"Deposit_Setelah_Trx", Format::DepositAfter}};
    return columns;
}

// Captions are measured in the header's font and the sample date in the rows' font, since the two
// can differ. A caption 60 pixels wide gives 84; if the sample date takes 130, the date column
// becomes 146. A dateColumn that matches no column, such as -1, just leaves out the date rule.
void fitListColumns(QTreeView& list, int dateColumn)
{
    const QFontMetrics header(list.header()->font());
    const QFontMetrics rows(list.font());
    for (int column = 0; column < list.header()->count(); ++column) {
        const QString caption = list.model()->headerData(column, Qt::Horizontal).toString();
        int width = header.horizontalAdvance(caption) + 24;
        if (column == dateColumn)
            width = qMax(width, rows.horizontalAdvance(QStringLiteral("Dec/30/2026 23:59:59")) + 16);
        list.header()->resizeSection(column, width);
    }
}

QString listDateText(const QString& stored)
{
    return formatListDate(stored);
}
