#include "controls/ListEdgeColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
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

// Every cell of the model holds "A".
void fillWithA(QStandardItemModel& model, int rows, int columns)
{
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            model.setItem(row, column, new QStandardItem(QStringLiteral("A")));
    }
}

// A list of 300 by 200 pixels over the model, its columns 60 pixels wide each.
void showModelIn(QTreeView& list, QStandardItemModel& model, int columns)
{
    list.setModel(&model);
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.header()->setStretchLastSection(false);
    list.resize(300, 200);
    for (int column = 0; column < columns; ++column)
        list.header()->resizeSection(column, 60);
}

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

// A list whose columns hold their values whole: each column widens to the widest value of the
// lines in view, however long the list, and the operator scrolls sideways to the columns beyond the
// edge. A value out of view is measured when it comes into view; the whole list is never measured.
// After a reset the columns take the widths the window gave them again.
TEST(ListEdgeColumnsTest, ColumnsHoldTheValuesOfTheLinesInViewWholeMeasuringOnlyThose)
{
    constexpr int Rows = 1000;
    CountingModel model(Rows, 3);
    model.setHorizontalHeaderLabels({"Status", "Bulan", "Tagihan"});
    fillWithA(model, Rows, 3);
    QTreeView list;
    showModelIn(list, model, 3);
    ListEdgeColumns::install(list, ListEdgeColumns::Values::HeldWhole);
    list.show();
    QApplication::processEvents();
    const QHeaderView& header = *list.header();
    const QString longValue = QStringLiteral("Sedang Proses (12030), a value wider than the whole list is");
    // The text and the margins the list's cells draw it within.
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    const int longWidth = list.fontMetrics().horizontalAdvance(longValue) + margins;
    ASSERT_GT(longWidth, list.viewport()->width());

    model.reads = 0;
    model.item(Rows - 1, 0)->setText(longValue); // out of view
    QApplication::processEvents();
    EXPECT_LT(model.reads, 100) << "the lines in view are measured, not every row";
    EXPECT_EQ(header.sectionSize(0), 60);

    list.scrollToBottom();
    QApplication::processEvents();
    EXPECT_GE(header.sectionSize(0), longWidth) << "the value in view reads whole";
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0) << "the columns after it are reached sideways";
    EXPECT_EQ(header.sectionSize(1), 60);

    const int held = header.sectionSize(0);
    list.scrollToTop(); // a column keeps its width while the operator scrolls
    QApplication::processEvents();
    EXPECT_EQ(header.sectionSize(0), held);

    model.item(0, 2)->setText(longValue); // a changed value in view
    QApplication::processEvents();
    EXPECT_GE(header.sectionSize(2), longWidth);

    model.setRowCount(0); // through a reset: the window's widths again
    model.clear();
    model.setHorizontalHeaderLabels({"Status", "Bulan", "Tagihan"});
    model.appendRow({new QStandardItem("B"), new QStandardItem("B"), new QStandardItem("B")});
    QApplication::processEvents();
    EXPECT_EQ(header.sectionSize(0), 60);
}

// A list hidden and shown again as it was keeps its columns without fitting them again; one whose
// values changed while it was hidden holds them whole once it shows.
TEST(ListEdgeColumnsTest, AListShownAgainIsMeasuredOnlyWhenItChangedWhileHidden)
{
    CountingModel model(20, 6);
    fillWithA(model, 20, 6);
    QTreeView list;
    showModelIn(list, model, 6); // the fifth column is cut by the edge
    ListEdgeColumns::install(list, ListEdgeColumns::Values::HeldWhole);
    list.show();
    QApplication::processEvents();

    int resized = 0;
    QObject::connect(list.header(), &QHeaderView::sectionResized, [&] { ++resized; });
    list.hide();
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(resized, 0) << "nothing changed while it was hidden";

    list.hide();
    const QString longValue = QStringLiteral("Sedang Proses (12030)");
    model.item(0, 0)->setText(longValue);
    QApplication::processEvents();
    list.show();
    QApplication::processEvents();
    EXPECT_GT(list.header()->sectionSize(0), list.fontMetrics().horizontalAdvance(longValue));
}
