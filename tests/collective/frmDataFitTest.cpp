/*
 * Measures the window's captions and list columns with the font in use, so that texts the operator
 * has to read are not cut. Sample values are written into the customer table, a person is chosen
 * to refill the work lists, and each column's width is compared with the text's width plus 12
 * pixels. Where the columns together are wider than the list, the scroll range has to reach the
 * last of them.
 */
#include "KolektifExchangeFixture.h"

#include "support/WindowFit.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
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
    // Columns are found by their heading, so a renamed heading would leave the loop with nothing
    // to check. The count at the end makes that fail.
    int idColumns = 0;
    for (QTreeWidget* list : window().findChildren<QTreeWidget*>()) {
        for (int column = 0; column < list->columnCount(); ++column) {
            if (list->headerItem()->text(column) != QLatin1String("ID Pelanggan"))
                continue;
            ++idColumns;
            // The sample id has 13 digits, one more than the 12-digit ids used in the other tests
            // here.
            EXPECT_GE(list->header()->sectionSize(column), list->fontMetrics().horizontalAdvance(QStringLiteral("5123456789012")) + 12)
                << list->objectName().toStdString();
        }
    }
    EXPECT_GE(idColumns, 3);
}

TEST_F(frmDataFitTest, TheWorkListsShowWholeNamesAndBillMonths)
{
    addPerson(QStringLiteral("BUDI"), {"512345678900", "512345678901"});
    // Only the second customer gets the long values, which is why row 1 is the one measured below.
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET nama = 'BUDI UJICOBA DEMONSTRAN', blth = 'Okt26,Nov26,Des26', "
                               "tagihan = '1234567890' WHERE customerID = '512345678901'"));
    frmData& w = window();
    w.TabStrip1->setCurrentIndex(2);
    choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
    // Stops the test if the row is missing, since `topLevelItem(1)` would then be null and is used
    // at once.
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    const QTreeWidgetItem* row = w.ListView1->topLevelItem(1);
    const QFontMetrics metrics = w.ListView1->fontMetrics();
    // Columns 2, 3 and 4 hold the name, the bill months and the amount.
    for (int column : {2, 3, 4}) {
        EXPECT_GE(w.ListView1->header()->sectionSize(column), metrics.horizontalAdvance(row->text(column)) + 12)
            << row->text(column).toStdString();
    }
    // A name shortened in the list would fit its column easily, so the width checks need this one
    // beside them.
    EXPECT_EQ(row->text(2), "BUDI UJICOBA DEMONSTRAN");
}

// After "Cek Tagihan" has written the answers' names into the lists, every column holds its values
// whole, a long name too: the operator scrolls sideways to the bill's months and amount. Names at
// the longest an answer gives (30 characters), with short and with the widest months and amounts.
TEST_F(frmDataFitTest, ALongNameReadsWholeAndTheListScrollsSidewaysToTheBill)
{
    struct Case
    {
        const char* name;
        const char* blth;
        const char* tagihan;
    };
    // One window goes through all cases in turn, so the lists are also refilled after wider
    // values. The first name ends in a space, which counts towards its 30 characters.
    const Case cases[] = {
        {"RUDI PERCOBAAN BINTI PERAGAAN ", "Des26", "102500"},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "Nov26,Des26", "1234567"},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "Sep26,Okt26,Nov26,Des26", "999999999999"},
        {"BUDI", "Des26", "102500"},
    };
    addPerson(QStringLiteral("BUDI"), {"512345678900", "512345678901", "512345678902", "512345678903"});
    // Splits the four customers evenly, so that each list has the two rows asserted below.
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'L' WHERE customerID IN ('512345678902', '512345678903')"));
    frmData& w = window();
    w.show();
    w.TabStrip1->setCurrentIndex(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.blth + " " + c.tagihan);
        // There is no condition on the rows, so both lists get the same values.
        terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET nama = ?, blth = ?, tagihan = ?"), {c.name, c.blth, c.tagihan});
        // Choosing the person again is what brings the updated rows into the lists.
        choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
        // Lets pending layout work finish before column widths and scroll ranges are read.
        QApplication::processEvents();
        // Written into the build folder for a person to look at.
        w.grab().save(QStringLiteral("%1/collective-work-lists-%2.png").arg(QCoreApplication::applicationDirPath()).arg(&c - cases));
        for (QTreeWidget* list : {w.ListView1, w.ListView4}) {
            ASSERT_EQ(list->topLevelItemCount(), 2);
            const QHeaderView* header = list->header();
            const QFontMetrics metrics = list->fontMetrics();
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                for (int column = 0; column < list->columnCount(); ++column) {
                    const QString text = list->topLevelItem(row)->text(column);
                    EXPECT_GE(header->sectionSize(column), metrics.horizontalAdvance(text) + 12)
                        << text.toStdString() << " in " << list->headerItem()->text(column).toStdString();
                }
            }
            EXPECT_EQ(list->topLevelItem(0)->text(2), c.name);
            // The range has to be exact in pixels: columns of 900 in a view of 400 give a maximum
            // of 500. Columns that fit need no scrolling and are not checked.
            if (header->length() > list->viewport()->width()) {
                EXPECT_EQ(list->horizontalScrollBar()->maximum(), header->length() - list->viewport()->width())
                    << "the columns beyond the edge are reached sideways";
            }
        }
    }
}
