#pragma once

#include "core/ResultSet.h"

#include <QAbstractTableModel>

// The rows of one query as a table model, its columns named as the result's; a grid bound to it
// shows the rows the query gave, whatever query runs next.
class ResultRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const ResultSet& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ResultSet m_rows;
};
