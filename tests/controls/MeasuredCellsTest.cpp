#include "MeasuredCells.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

QSize measured(const QAbstractItemDelegate& delegate, const QTreeView& list, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.widget = &list;
    return delegate.sizeHint(option, index);
}

} // namespace

// The kept sizes are the standard delegate's, text by text, asked again or not, and follow a
// change of the list's font.
TEST(MeasuredCellsTest, KeptSizesAreThoseTheStandardDelegateMeasures)
{
    QStandardItemModel model(0, 2);
    const QStringList texts{QStringLiteral("Dec/16/2026 10:00:00"), QStringLiteral("W"), QStringLiteral(""),
                            QStringLiteral("BARIS SATU\nBARIS DUA"), QStringLiteral("10,000"), QStringLiteral("PELANGGAN \u4E2D\u6587")};
    for (const QString& text : texts) {
        auto* right = new QStandardItem(text);
        right->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model.appendRow({new QStandardItem(text), right});
    }
    QTreeView list;
    list.setModel(&model);
    MeasuredCells cells;
    QStyledItemDelegate standard;
    for (const qreal points : {9.0, 18.0}) {
        QFont font = list.font();
        font.setPointSizeF(points);
        list.setFont(font);
        for (int pass = 0; pass < 2; ++pass) {
            for (int row = 0; row < model.rowCount(); ++row) {
                for (int column = 0; column < 2; ++column) {
                    const QModelIndex index = model.index(row, column);
                    EXPECT_EQ(measured(cells, list, index), measured(standard, list, index))
                        << texts.at(row).toStdString() << " at " << points << " points, pass " << pass;
                }
            }
        }
    }
}
