#pragma once

#include "TransactionListView.h"
#include "TransactionRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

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
    // Runs a query of tblTransactionLog rows (queryTransactionRowBlock) and shows its rows; a failing
    // query leaves the rows shown before.
    void setRowsFromQuery(const QString& sql, const QVariantList& values);
    void appendRow(const TransactionRow& row);
    void clear();
    TransactionRow rowAt(int row) const { return m_rows.row(row); }
    // Every row, made from the stored bytes.
    QList<TransactionRow> rows() const { return m_rows.rows(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text a cell shows.
    QString cellText(int row, int column) const;

private:
    QList<Column> m_columns;
    // The stored field of each column.
    QList<TransactionField> m_fields;
    TransactionRowBlock m_rows;
};

// The twelve columns of the legacy reprint window's day list: the log's columns without No_Struk,
// StaffID and TerminalID, under the headers given.
QList<TransactionTableModel::Column> twelveLogModelColumns(const QStringList& headers);
