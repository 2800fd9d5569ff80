#pragma once

#include <QString>
#include <QTreeWidgetItem>
#include <QVarLengthArray>

// One line of the transaction list. Its column texts are kept one after the other in one text, so
// a long list is filled with one allocation per line; text(), setText() and the view read and write
// them as any list line's.
class TransactionListLine : public QTreeWidgetItem
{
public:
    TransactionListLine() : QTreeWidgetItem(QTreeWidgetItem::UserType) {}

    // Building: the column texts one after the other, and where each ends.
    void setColumns(QStringView texts, const int* ends, int count);
    // The identity of the tblTransactionLog row the line shows (0: none).
    void setRowIdentity(qint64 rowId) { m_rowId = rowId; }
    qint64 rowIdentity() const { return m_rowId; }

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    QTreeWidgetItem* clone() const override;

private:
    QString columnText(int column) const;
    void endColumn() { m_ends.append(int(m_texts.size())); }

    QString m_texts;
    QVarLengthArray<int, 15> m_ends;
    qint64 m_rowId = 0;
};
