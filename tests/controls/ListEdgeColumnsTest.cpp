#include "controls/ListEdgeColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Where the first column that the list cannot show whole starts, in the list's viewport.
int firstCutColumnStart(const QTreeWidget& list)
{
    const QHeaderView* header = list.header();
    for (int column = 0; column < header->count(); ++column) {
        if (header->sectionViewportPosition(column) + header->sectionSize(column) > list.viewport()->width())
            return header->sectionViewportPosition(column);
    }
    return -1;
}

void addRows(QTreeWidget& list, int count, const QString& text)
{
    for (int row = 0; row < count; ++row)
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{text, text, text, text, text}));
    QApplication::processEvents();
}

// A model that counts how often the values of one column are read.
class CountingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == counted && role == Qt::DisplayRole)
            ++reads;
        return QStandardItemModel::data(index, role);
    }
    int counted = 0;
    mutable int reads = 0;
};

} // namespace

// The columns shown at first end at the list's edge, with or without a vertical scroll bar, and
// whatever width the window gives a column after a fill.
TEST(ListEdgeColumnsTest, TheColumnsShownEndAtTheListsEdge)
{
    QTreeWidget list;
    list.setHeaderLabels({"Log ID", "Tanggal", "Type", "Amount", "Status"});
    list.setRootIsDecorated(false);
    for (int column = 0; column < 5; ++column)
        list.header()->resizeSection(column, 70);
    list.resize(200, 120);
    ListEdgeColumns::install(list);
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(firstCutColumnStart(list), list.viewport()->width());
    EXPECT_EQ(list.header()->sectionSize(0), 70);

    addRows(list, 30, QStringLiteral("x")); // a vertical scroll bar takes room from the view
    ASSERT_TRUE(list.verticalScrollBar()->isVisible());
    EXPECT_EQ(firstCutColumnStart(list), list.viewport()->width()) << "the room given before goes back";

    list.header()->resizeSection(0, 120); // the window widens a column to its values
    list.clear();
    addRows(list, 2, QStringLiteral("y"));
    EXPECT_EQ(list.header()->sectionSize(0), 120);
    EXPECT_EQ(firstCutColumnStart(list), list.viewport()->width());
}

TEST(ListEdgeColumnsTest, ColumnsSizedToTheirContentsAreMeasuredAfterEachFill)
{
    QTreeWidget list;
    list.setHeaderLabels({"A", "B", "C", "D", "E"});
    list.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list.header()->setStretchLastSection(false);
    list.resize(200, 120);
    ListEdgeColumns::install(list);
    list.show();
    addRows(list, 1, QStringLiteral("a wider value"));
    const int contents = list.fontMetrics().horizontalAdvance(QStringLiteral("a wider value"));
    EXPECT_GE(list.header()->sectionSize(0), contents);
    EXPECT_EQ(firstCutColumnStart(list), list.viewport()->width());
}

// A run that changes one row of a long list at a time measures the yielding column's value of that
// row only: the widest value it knows grows with a wider one, and the whole column is measured
// again only when rows are removed or the list is reset.
TEST(ListEdgeColumnsTest, TheYieldingColumnMeasuresOnlyTheRowsThatChange)
{
    constexpr int Rows = 1000;
    CountingModel model(Rows, 3);
    model.setHorizontalHeaderLabels({"Nama", "Bulan", "Tagihan"});
    for (int row = 0; row < Rows; ++row)
        model.setItem(row, 0, new QStandardItem(QStringLiteral("A")));
    QTreeView list;
    list.setModel(&model);
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.header()->setStretchLastSection(false);
    list.resize(600, 200);
    for (int column = 0; column < 3; ++column)
        list.header()->resizeSection(column, 60);
    ListEdgeColumns::install(list, 0, 2);
    list.show();
    QApplication::processEvents();
    const QHeaderView& header = *list.header();
    const int headingWidth = header.sectionSize(0);
    const QString longName = QStringLiteral("PELANGGAN DENGAN NAMA PANJANG");
    const int longWidth = list.fontMetrics().horizontalAdvance(longName) + 16;
    ASSERT_GT(longWidth, headingWidth);

    model.reads = 0;
    model.item(Rows / 2, 0)->setText(longName);
    QApplication::processEvents();
    // The changed row is measured; the lines shown are painted again.
    EXPECT_LT(model.reads, 100) << "one changed row, not every row, is measured";
    EXPECT_EQ(header.sectionSize(0), longWidth);

    model.reads = 0;
    model.removeRow(Rows / 2); // the widest value goes: the column is measured whole again
    QApplication::processEvents();
    EXPECT_GE(model.reads, Rows - 1);
    EXPECT_EQ(header.sectionSize(0), headingWidth);

    model.item(0, 0)->setText(longName);
    QApplication::processEvents();
    EXPECT_EQ(header.sectionSize(0), longWidth);
    model.clear(); // a reset: nothing left to measure but the heading
    model.setHorizontalHeaderLabels({"Nama", "Bulan", "Tagihan"});
    QApplication::processEvents();
    EXPECT_LT(header.sectionSize(0), longWidth);
}
