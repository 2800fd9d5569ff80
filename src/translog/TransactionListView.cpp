#include "TransactionListView.h"

#include "ListFormats.h"
#include "ResultSet.h"
#include "TextNumbers.h"
#include "TransactionListLine.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QHeaderView>
#include <QFontMetrics>
#include <QTreeWidget>
#include <QVarLengthArray>


namespace {

using Format = ListCellSource::Format;

// The columns of tblTransactionLog in the order of the list's columns.
const QList<ListCellSource> kListColumns = {
    {"LogID", Format::Plain}, {"Tanggal_Transaksi", Format::Date}, {"Type_Transaksi", Format::Plain},
    {"ProductID", Format::Plain}, {"amount", Format::Amount}, {"No_Tujuan", Format::Plain},
    {"No_Struk", Format::Plain}, {"VoucherSN", Format::Plain}, {"referenceNo", Format::Plain},
    {"customer_ID", Format::Plain}, {"status", Format::Plain}, {"StaffID", Format::Plain},
    {"TerminalID", Format::Plain}, {"Deposit_Sebelum_Trx", Format::Amount}, {"Deposit_Setelah_Trx", Format::Amount}};

// One list line's texts, built in buffers that keep their memory from line to line.
class LineText
{
public:
    void clear()
    {
        m_text.clear();
        m_ends.clear();
    }
    void appendCell(Format format, QStringView stored)
    {
        switch (format) {
        case Format::Date:
            appendFormatted(stored, appendListDate);
            break;
        case Format::Amount:
            appendFormatted(stored, appendAmount);
            break;
        case Format::Plain:
            m_text.append(stored.utf16(), stored.size());
        }
        m_ends.append(int(m_text.size()));
    }
    void moveTo(TransactionListLine& line) const
    {
        line.setColumns(QStringView(m_text.constData(), m_text.size()), m_ends.constData(), int(m_ends.size()));
    }

private:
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

void fillTransactionList(QTreeWidget& list, const ResultSet& rows)
{
    fillListLines(list, rows, kListColumns);
}

void fillListLines(QTreeWidget& list, const ResultSet& rows, const QList<ListCellSource>& columns)
{
    QVarLengthArray<int, 16> source;
    for (const ListCellSource& column : columns)
        source.append(rows.columnIndex(QString::fromLatin1(column.column)));
    const int identity = rows.columnNames().contains(QStringLiteral("LogRowID"), Qt::CaseInsensitive)
        ? rows.columnIndex(QStringLiteral("LogRowID"))
        : -1;

    // A list that sorts or repaints while tens of thousands of lines go in: neither happens per line.
    const bool sorting = list.isSortingEnabled();
    const bool updates = list.updatesEnabled();
    if (sorting)
        list.setSortingEnabled(false);
    list.setUpdatesEnabled(false);
    const auto restoreList = qScopeGuard([&] {
        list.setUpdatesEnabled(updates);
        if (sorting)
            list.setSortingEnabled(true);
    });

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
    list.addTopLevelItems(lines);
}

namespace {

// The selected line, or the current one when none is marked selected.
const QTreeWidgetItem* selectedLine(const QTreeWidget& list)
{
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return !selected.isEmpty() ? selected.first() : list.currentItem();
}

} // namespace

const QList<ListCellSource>& twelveLogColumns()
{
    static const QList<ListCellSource> columns = {
        {"LogID", Format::Plain},      {"Tanggal_Transaksi", Format::Date},
        {"Type_Transaksi", Format::Plain}, {"ProductID", Format::Plain},
        {"amount", Format::Amount},    {"No_Tujuan", Format::Plain},
        {"VoucherSN", Format::Plain},  {"referenceNo", Format::Plain},
        {"customer_ID", Format::Plain}, {"status", Format::Plain},
        {"Deposit_Sebelum_Trx", Format::Amount}, {"Deposit_Setelah_Trx", Format::Amount}};
    return columns;
}

void fitListColumns(QTreeWidget& list, int dateColumn)
{
    const QFontMetrics header(list.header()->font());
    const QFontMetrics rows(list.font());
    for (int column = 0; column < list.columnCount(); ++column) {
        int width = header.horizontalAdvance(list.headerItem()->text(column)) + 24;
        if (column == dateColumn)
            width = qMax(width, rows.horizontalAdvance(QStringLiteral("Dec/30/2026 23:59:59")) + 16);
        list.header()->resizeSection(column, width);
    }
}

ListRowTexts selectedRowTexts(const QTreeWidget& list)
{
    ListRowTexts texts;
    const QTreeWidgetItem* item = selectedLine(list);
    if (!item)
        return texts;
    for (int column = 0; column < ListColumn::Count; ++column)
        texts.append(item->text(column));
    return texts;
}

qint64 selectedRowIdentity(const QTreeWidget& list)
{
    const auto* line = dynamic_cast<const TransactionListLine*>(selectedLine(list));
    return line ? line->rowIdentity() : 0;
}

QString listDateText(const QString& stored)
{
    return formatListDate(stored);
}

std::optional<QDateTime> storedDateOfListText(const QString& shown)
{
    static const QRegularExpression form(QStringLiteral(R"(^([A-Z][a-z]{2})/(\d{2})/(\d{4}) (\d{2}):(\d{2}):(\d{2})$)"));
    const QRegularExpressionMatch match = form.match(shown);
    if (!match.hasMatch())
        return std::nullopt;
    int month = 0;
    for (int m = 1; m <= 12 && month == 0; ++m)
        if (englishMonthAbbreviation(m) == match.captured(1))
            month = m;
    const QDate date(match.captured(3).toInt(), month, match.captured(2).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (month == 0 || !date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}
