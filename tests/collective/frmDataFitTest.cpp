#include "KolektifExchangeFixture.h"

#include "support/WindowFit.h"

#include <QHeaderView>
#include <QTreeWidget>

class frmDataFitTest : public KolektifExchangeFixture
{
};

TEST_F(frmDataFitTest, EveryCaptionReadsWholeAtTheWindowsSize)
{
    expectWindowFits(&window());
}

TEST_F(frmDataFitTest, EveryCustomerIdColumnShowsAWholeId)
{
    int idColumns = 0;
    for (QTreeWidget* list : window().findChildren<QTreeWidget*>()) {
        for (int column = 0; column < list->columnCount(); ++column) {
            if (list->headerItem()->text(column) != QLatin1String("ID Pelanggan"))
                continue;
            ++idColumns;
            EXPECT_GE(list->header()->sectionSize(column), list->fontMetrics().horizontalAdvance(QStringLiteral("5123456789012")) + 12)
                << list->objectName().toStdString();
        }
    }
    EXPECT_GE(idColumns, 3);
}
