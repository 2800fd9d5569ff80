/*
 * Presents logged transactions to Qt views as a flat table. m_rows holds the stored texts,
 * m_columns says which field and format a column shows, and m_fields holds the same fields in the
 * form the row block is read by. data() formats texts on request and answers other roles from the
 * row bands. Each change of rows is announced through the model's signals so that attached views
 * follow. The column builders derive the long and short layouts from one field list, and
 * selectedListRow turns a view's selection back into a whole row.
 */
#include "translog/TransactionTableModel.h"

#include "core/ListFormats.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace {

QList<TransactionField> storedFieldsOf(const QList<TransactionTableModel::Column>& columns)
{
    QList<TransactionField> fields;
    for (const TransactionTableModel::Column& column : columns) {
        // A field without a counterpart stops a debug build; otherwise the column falls back to
        // LogId, so the result keeps one entry per column and the positions still match.
        const std::optional<TransactionField> field = transactionFieldOf(column.field);
        Q_ASSERT(field);
        fields.append(field.value_or(TransactionField::LogId));
    }
    return fields;
}

} // namespace

// m_fields is computed from the member m_columns, as the argument has been moved from by then; the
// class must therefore declare m_columns first.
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
    // The old rows move into the parameter and are freed on return, after the views have been told
    // of the reset.
    std::swap(m_rows, rows);
    endResetModel();
}

void TransactionTableModel::appendRow(const TransactionRow& row)
{
    // The new row's position is the count before the append: with 5 rows present it becomes row 5.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()));
    m_rows.append(row);
    endInsertRows();
}

// The row number is the place the added row will have, and the rows from there on move down by
// one.
void TransactionTableModel::insertTransactionRow(int row, const TransactionRow& added)
{
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, added);
    endInsertRows();
}

void TransactionTableModel::replaceRow(int row, const TransactionRow& changed)
{
    m_rows.replace(row, changed);
    // Announces one row instead of a reset, so views keep their selection and scroll position.
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

// Sets the alternating values of a role for one column, or for the whole row when column is
// negative. An earlier band with the same role and column is replaced, not stacked.
void TransactionTableModel::setRowBands(int role, const QVariant& oddRows, const QVariant& evenRows, int column)
{
    m_bands.removeIf([&](const RowBand& band) { return band.role == role && band.column == column; });
    m_bands.append({role, oddRows, evenRows, column});
    // Without rows there is no valid corner index to announce.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1), {role});
}

QVariant TransactionTableModel::bandValue(const QModelIndex& index, int role) const
{
    // The first match in setting order wins. For the same role, a band for all columns set before
    // one for column 4 hides the latter, so the narrower band has to be set first. Rows count from
    // 0, so the top line takes the even value.
    for (const RowBand& band : m_bands)
        if (band.role == role && (band.column < 0 || band.column == index.column()))
            return index.row() % 2 == 1 ? band.odd : band.even;
    return QVariant();
}

void TransactionTableModel::clear()
{
    // An empty model skips the reset, which would make views drop their state for nothing.
    if (!m_rows.isEmpty())
        setRows(TransactionRowBlock());
}

int TransactionTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TransactionTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Formats anew on each call and caches nothing, so a replaced row shows its new text at the next
// repaint. Row and column must be in range, as they are not checked here.
QString TransactionTableModel::cellText(int row, int column) const
{
    const QString stored = m_rows.text(row, m_fields.at(column));
    switch (m_columns.at(column).format) {
    case ListCellSource::Format::Date:
        return formatListDate(stored);
    case ListCellSource::Format::Amount:
        return amountText(stored);
    case ListCellSource::Format::DepositAfter:
        return depositAfterText(stored);
    case ListCellSource::Format::Plain:
        break;
    }
    return stored;
}

Qt::ItemFlags TransactionTableModel::flags(const QModelIndex& index) const
{
    // Indexes of another model, such as a proxy's, get no flags. Cells are not editable, although
    // data() also answers the edit role.
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QModelIndex TransactionTableModel::index(int row, int column, const QModelIndex& parent) const
{
    // Out-of-range positions give an invalid index, which data() then answers with an empty value
    // instead of reaching into the rows.
    if (parent.isValid() || row < 0 || column < 0 || row >= int(m_rows.size()) || column >= int(m_columns.size()))
        return {};
    return createIndex(row, column);
}

QVariant TransactionTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Views ask for many roles per cell, so the search is skipped when no bands are set.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return m_bands.isEmpty() ? QVariant() : bandValue(index, role);
    return cellText(index.row(), index.column());
}

QVariant TransactionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The rest goes to the base class, which numbers the rows in a vertical header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns.at(section).header;
}

namespace {

using FieldFormat = std::pair<QString TransactionRow::*, ListCellSource::Format>;

// The log's fields in the order of the main window's list.
QList<FieldFormat> listFields()
{
    using Format = ListCellSource::Format;
    using Row = TransactionRow;
    // The headers are matched to these entries by position, so this order must stay that of
    // transactionListHeaders().
    return {{&Row::logId, Format::Plain},         {&Row::time, Format::Date},
            {&Row::type, Format::Plain},          {&Row::productId, Format::Plain},
            {&Row::amount, Format::Amount},       {&Row::destination, Format::Plain},
            {&Row::receiptNo, Format::Plain},     {&Row::voucherSn, Format::Plain},
            {&Row::referenceNo, Format::Plain},   {&Row::customerId, Format::Plain},
            {&Row::status, Format::Plain},        {&Row::staffId, Format::Plain},
            {&Row::terminalId, Format::Plain},    {&Row::depositBefore, Format::Amount},
            {&Row::depositAfter, Format::DepositAfter}};
}

QList<TransactionTableModel::Column> modelColumns(const QList<FieldFormat>& fields, const QStringList& headers)
{
    QList<TransactionTableModel::Column> columns;
    // A missing header becomes an empty caption rather than an error, and surplus headers are
    // ignored.
    for (qsizetype i = 0; i < fields.size(); ++i)
        columns.append({headers.value(i), fields.at(i).first, fields.at(i).second});
    return columns;
}

} // namespace

QList<TransactionTableModel::Column> twelveLogModelColumns(const QStringList& headers)
{
    QList<FieldFormat> fields = listFields();
    // Removes by field, not by position. The others keep their order, so the balance before the
    // transaction moves from position 13 to 10, and the headers passed in must follow that.
    fields.removeIf([](const FieldFormat& field) {
        return field.first == &TransactionRow::receiptNo || field.first == &TransactionRow::staffId
            || field.first == &TransactionRow::terminalId;
    });
    return modelColumns(fields, headers);
}

QList<TransactionTableModel::Column> transactionListColumns()
{
    return modelColumns(listFields(), transactionListHeaders());
}

std::optional<TransactionRow> selectedListRow(const QAbstractItemView& list)
{
    // A view on another model, a proxy included, gives no row.
    const auto* model = dynamic_cast<const TransactionTableModel*>(list.model());
    const QItemSelectionModel* selection = list.selectionModel();
    if (!model || !selection)
        return std::nullopt;
    const QModelIndexList selected = selection->selectedIndexes();
    // A selected cell goes before the current one, which is used when nothing is selected.
    const QModelIndex line = !selected.isEmpty() ? selected.first() : selection->currentIndex();
    if (!line.isValid() || line.row() >= model->rowCount())
        return std::nullopt;
    // The caller receives a copy, which stays usable after the model's rows change.
    const TransactionRow& row = model->rowAt(line.row());
    return row;
}
