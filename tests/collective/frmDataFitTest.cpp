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

TEST_F(frmDataFitTest, TheWorkListsShowWholeNamesAndBillMonths)
{
    addPerson(QStringLiteral("BUDI"), {"512345678900", "512345678901"});
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET nama = 'BUDI UJICOBA DEMONSTRAN', blth = 'Okt26,Nov26,Des26', "
                               "tagihan = '1234567890' WHERE customerID = '512345678901'"));
    frmData& w = window();
    w.TabStrip1->setCurrentIndex(2);
    choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    const QTreeWidgetItem* row = w.ListView1->topLevelItem(1);
    const QFontMetrics metrics = w.ListView1->fontMetrics();
    for (int column : {2, 3, 4}) {
        EXPECT_GE(w.ListView1->header()->sectionSize(column), metrics.horizontalAdvance(row->text(column)) + 12)
            << row->text(column).toStdString();
    }
    EXPECT_EQ(row->text(2), "BUDI UJICOBA DEMONSTRAN");
}
