/*
 * Holds its own copy of a query result for Qt views and wraps each replacement in a model reset,
 * so that attached views drop old indexes and ask for the sizes again.
 */
#include "core/ResultRowsModel.h"

void ResultRowsModel::setRows(const ResultSet& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int ResultRowsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int ResultRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.columnNames().size());
}

QVariant ResultRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_rows.cell(index.row(), index.column()).toString();
}

QVariant ResultRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_rows.columnNames().value(section);
}
