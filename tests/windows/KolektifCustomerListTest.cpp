#include "windows/KolektifCustomerList.h"

#include <QFont>
#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

// A line shown again after the list's font changed widens its columns to the values as they now
// print, whether or not they were measured before.
TEST(KolektifCustomerListTest, ALineShownAgainIsMeasuredInTheListsFontOfTheMoment)
{
    const QStringList row{QStringLiteral("5123456789012"), QStringLiteral("BUDI UJICOBA")};
    QTreeWidget list;
    list.setColumnCount(2);
    fillKolektifList(list, {row});
    const int before = list.header()->sectionSize(1);
    EXPECT_GE(before, list.fontMetrics().horizontalAdvance(row.at(1)) + 16);

    QFont larger = list.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    list.setFont(larger);
    showKolektifRow(*list.topLevelItem(0), row);
    EXPECT_GE(list.header()->sectionSize(1), list.fontMetrics().horizontalAdvance(row.at(1)) + 16);
    EXPECT_GT(list.header()->sectionSize(1), before);
}
