#include "TransactionTableModel.h"

#include "ListFormats.h"

namespace {

QList<TransactionField> storedFieldsOf(const QList<TransactionTableModel::Column>& columns)
{
    QList<TransactionField> fields;
    for (const TransactionTableModel::Column& column : columns) {
        const std::optional<TransactionField> field = transactionFieldOf(column.field);
        Q_ASSERT(field);
        fields.append(field.value_or(TransactionField::LogId));
    }
    return fields;
}

} // namespace

TransactionTableModel::TransactionTableModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_fields(storedFieldsOf(m_columns))
{
}

void TransactionTableModel::setRows(QList<TransactionRow> rows)
{
    setRows(TransactionRowBlock::fromRows(rows));
}

void TransactionTableModel::setRows(TransactionRowBlock rows)
{
    beginResetModel();
    std::swap(m_rows, rows);
    endResetModel();
}

void TransactionTableModel::setRowsFromQuery(const QString& sql, const QVariantList& values)
{
    setRows(queryTransactionRowBlock(sql, values));
}

void TransactionTableModel::appendRow(const TransactionRow& row)
{
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()));
    m_rows.append(row);
    endInsertRows();
}

void TransactionTableModel::clear()
{
    if (!m_rows.isEmpty())
        setRows(TransactionRowBlock());
}

int TransactionTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TransactionTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString TransactionTableModel::cellText(int row, int column) const
{
    const QString stored = m_rows.text(row, m_fields.at(column));
    switch (m_columns.at(column).format) {
    case ListCellSource::Format::Date:
        return formatListDate(stored);
    case ListCellSource::Format::Amount:
        return amountText(stored);
    case ListCellSource::Format::Plain:
        break;
    }
    return stored;
}

QVariant TransactionTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cellText(index.row(), index.column());
}

QVariant TransactionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns.at(section).header;
}

QList<TransactionTableModel::Column> twelveLogModelColumns(const QStringList& headers)
{
    using Format = ListCellSource::Format;
    using Row = TransactionRow;
    const QList<std::pair<QString Row::*, Format>> fields{
        {&Row::logId, Format::Plain},         {&Row::time, Format::Date},
        {&Row::type, Format::Plain},          {&Row::productId, Format::Plain},
        {&Row::amount, Format::Amount},       {&Row::destination, Format::Plain},
        {&Row::voucherSn, Format::Plain},     {&Row::referenceNo, Format::Plain},
        {&Row::customerId, Format::Plain},    {&Row::status, Format::Plain},
        {&Row::depositBefore, Format::Amount}, {&Row::depositAfter, Format::Amount}};
    QList<TransactionTableModel::Column> columns;
    for (qsizetype i = 0; i < fields.size(); ++i)
        columns.append({headers.value(i), fields.at(i).first, fields.at(i).second});
    return columns;
}
