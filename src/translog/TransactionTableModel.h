#pragma once

#include "translog/TransactionListView.h"
#include "core/TransactionRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <optional>

class QAbstractItemView;

// Transaction rows shown as a list: each column shows one field of the row, as stored, as the
// list's date or as an amount. The rows are kept as their stored bytes (TransactionRowBlock); a
// text is made only when the view asks for it, that is for the lines it shows; actions on a line
// take the line's row (its keys as stored), never its texts.
class TransactionTableModel : public QAbstractTableModel
{
public:
    struct Column
    {
        QString header;
        QString TransactionRow::*field;
        ListCellSource::Format format;
    };

    explicit TransactionTableModel(QList<Column> columns, QObject* parent = nullptr);

    void setRows(QList<TransactionRow> rows);
    void setRows(TransactionRowBlock rows);
    void appendRow(const TransactionRow& row);
    // Inserts a row before line `row` (at the end when `row` is the number of lines).
    void insertTransactionRow(int row, const TransactionRow& added);
    // Puts a changed row in the place of line `row`; only that line is drawn again.
    void replaceRow(int row, const TransactionRow& changed);
    void clear();
    TransactionRow rowAt(int row) const { return m_rows.row(row); }
    // The identity of line `row`, without making the whole row.
    qint64 rowIdAt(int row) const { return m_rows.rowId(row); }
    // The stored time of line `row`, without making the whole row.
    QString timeAt(int row) const { return m_rows.text(row, TransactionField::Time); }
    // Every row, made from the stored bytes.
    QList<TransactionRow> rows() const { return m_rows.rows(); }

    // A view lays out every line again when one is added: the flags and the index of a line are
    // answered without the base classes' checks through parent, rowCount and columnCount.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text a cell shows.
    QString cellText(int row, int column) const;

    // A value of `role` that alternates by line: odd lines (1, 3, ...) take the first, the others
    // the second; in every column, or in `column` only.
    void setRowBands(int role, const QVariant& oddRows, const QVariant& evenRows, int column = -1);

private:
    struct RowBand
    {
        int role;
        QVariant odd;
        QVariant even;
        int column;
    };
    QVariant bandValue(const QModelIndex& index, int role) const;

    QList<Column> m_columns;
    // The stored field of each column.
    QList<TransactionField> m_fields;
    TransactionRowBlock m_rows;
    QList<RowBand> m_bands;
};

// The twelve columns of the legacy reprint window's day list: the log's columns without No_Struk,
// StaffID and TerminalID, under the headers given.
QList<TransactionTableModel::Column> twelveLogModelColumns(const QStringList& headers);

// The 15 columns of the main window's list ListView1, in the order of ListColumn, under
// transactionListHeaders().
QList<TransactionTableModel::Column> transactionListColumns();

// The row of the list's selected line (the current one when none is marked selected), when the
// list shows a TransactionTableModel and has such a line; else nothing.
std::optional<TransactionRow> selectedListRow(const QAbstractItemView& list);
