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

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    QTreeWidgetItem* clone() const override;

private:
    QString columnText(int column) const;
    void endColumn() { m_ends.append(int(m_texts.size())); }

    QString m_texts;
    QVarLengthArray<int, 15> m_ends;
};
