#include "controls/ListEdgeColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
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
