/*
 * Works the panel's customer list through its widgets: ids are typed and saved, rows deleted from
 * the pop-up menu, cash amounts entered. The list, the temporary table and the cash fields are
 * then compared with each other, since one action has to change them together. In the list, column
 * 0 is the running number, column 1 the id and column 3 the total. Tests that write to the table
 * behind the panel's back refill the list themselves before they look at it.
 */
#include "BillPanelControlsFixture.h"

#include "core/GatewayExchange.h"
#include "mainpayment/PanelCustomerTable.h"

#include <QMenu>

namespace {

class BillPanelCustomerListTest : public BillPanelControlsFixture
{
protected:
    void SetUp() override
    {
        BillPanelControlsFixture::SetUp();
        // Qt gives no keyboard focus to a hidden widget, and the tests type into the focused field
        // and click at item positions, so the frame has to be on screen before the first of them.
        controls->xFrameValidasiPembayaranListrikPostpaid->show();
    }

    // Reads the table as text, cell by cell, in whatever order the query returns it. The query has
    // no ORDER BY, so the tests rely on the first row of a fresh table, on the count or on
    // emptiness, not on the order of several rows.
    QList<QStringList> tableRows()
    {
        // Neither openRecordset nor executeStatement is told which database to use, so the one
        // holding the temporary tables is opened first.
        openTerpaduDb();
        const ResultSet& rows = openRecordset(QStringLiteral("SELECT * FROM tblDataCustomerInq_temp"));
        QList<QStringList> all;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList row;
            for (int col = 0; col < rows.columnNames().size(); ++col)
                row << rows.cell(r, col).toString();
            all << row;
        }
        return all;
    }

    // Right button on the customer's line, then "Delete" from the pop-up with the keyboard.
    void deleteByMenu(const QString& customerId)
    {
        QTreeWidget& list = *controls->ListView2;
        // value(0) gives a null pointer when no row has the id, which the assertion below turns
        // into a readable failure. That assertion leaves this helper only; the calling test goes
        // on.
        QTreeWidgetItem* item = list.findItems(customerId, Qt::MatchExactly, 1).value(0);
        ASSERT_TRUE(item) << customerId.toStdString();
        const QPoint at = list.visualItemRect(item).center();
        // The left click makes the row the current item before the menu opens, because the delete
        // handler works on the current item and reports an error when there is none.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
        ASSERT_TRUE(controls->mnuPopKolektif->isVisible());
        // One press of Down is enough only while "Delete" is the first entry; an entry put above
        // it would be triggered instead.
        QTest::keyClick(controls->mnuPopKolektif, Qt::Key_Down);
        QTest::keyClick(controls->mnuPopKolektif, Qt::Key_Return);
    }

    // Sends the amount as key presses, so the field's key filter and change handling run as they
    // do for a user. Clearing first makes the text replace the old amount instead of extending it.
    void typeCash(const QString& text)
    {
        controls->txtHitungBayar->setFocus();
        controls->txtHitungBayar->clear();
        typeIntoFocus(text);
    }
};

} // namespace

// A new row gets the largest number left plus one. With 333 (number 3) gone the largest is 2, so
// 444 becomes 3; with 222 (number 2) gone the largest is still 3, so 555 becomes 4 and number 2 is
// not filled in.
TEST_F(BillPanelCustomerListTest, SavedIdsAreNumberedPastTheLargestNumberLeft)
{
    saveIds({"111", "222", "333"});
    // Pins the column order and the defaults of a row that has been saved but not yet inquired.
    EXPECT_EQ(tableRows().value(0), (QStringList{"1", "111", "", "", "0", "0", "0", "0", "", "BL", "0"}));
    EXPECT_EQ(column(*controls->ListView2, 0), (QStringList{"1", "2", "3"}));
    deleteByMenu(QStringLiteral("333"));
    saveIds({"444"});
    EXPECT_EQ(column(*controls->ListView2, 0), (QStringList{"1", "2", "3"})) << "the deleted last number is given again";
    deleteByMenu(QStringLiteral("222"));
    saveIds({"555"});
    EXPECT_EQ(column(*controls->ListView2, 0), (QStringList{"1", "3", "4"})) << "a gap stays a gap";
    EXPECT_EQ(column(*controls->ListView2, 1), (QStringList{"111", "444", "555"}));
    // The box is emptied and keeps the focus, so the next id can be typed straight away.
    EXPECT_TRUE(controls->txtCustomerID1->text().isEmpty());
    EXPECT_EQ(focused(), controls->txtCustomerID1);
}

TEST_F(BillPanelCustomerListTest, TheEntryBoxTakesDigitsOnlyAndRefusesEmptyAndRepeatedIds)
{
    BillPanelControls& c = *controls;
    c.txtCustomerID1->setFocus();
    typeIntoFocus(QStringLiteral("12a%_3"));
    EXPECT_EQ(c.txtCustomerID1->text(), "123");
    QTest::keyClick(focused(), Qt::Key_Backspace);
    EXPECT_EQ(c.txtCustomerID1->text(), "12");
    c.txtCustomerID1->clear();
    // Enter and the button are two ways into the same save, so one empty box gives the message
    // twice.
    pressEnter();
    QTest::mouseClick(c.cmdSimpanDataPelanggan, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(environment.dialogs.texts(), (QStringList{"ID Pelanggan tidak boleh kosong", "ID Pelanggan tidak boleh kosong"}));
    EXPECT_TRUE(tableRows().isEmpty());

    // The 26th digit is an 8 after 25 nines, so the saved id shows which digit was dropped. The
    // leading zero of 0123 must survive too: ids are text, not numbers.
    const QString longest(25, QLatin1Char('9'));
    saveIds({longest + "8", "0123"});
    EXPECT_EQ(column(*c.ListView2, 1), (QStringList{longest, "0123"})) << "26 digits keep 25";
    environment.dialogs.clear();
    c.txtCustomerID1->setFocus();
    typeIntoFocus(QStringLiteral("0123"));
    QTest::mouseClick(c.cmdSimpanDataPelanggan, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"ID Pelanggan : 0123 Sudah ada"});
    EXPECT_EQ(c.txtCustomerID1->text(), "0123") << "the typed id stays";
    // 123 and 0123 would be equal as numbers; saving both shows that the duplicate check compares
    // text.
    saveIds({"123"});
    EXPECT_EQ(c.ListView2->topLevelItemCount(), 3) << "ids are compared exactly";

    // insert() delivers the text in one piece instead of key by key. One foreign character in it
    // leaves the box empty; the digits 7 and 8 are not kept.
    c.txtCustomerID1->insert(QStringLiteral("7%8")); // as a paste does
    EXPECT_TRUE(c.txtCustomerID1->text().isEmpty());

    EXPECT_EQ(c.txtCustomerID1->toolTip(), "Silahkan masukkan ID Pelanggan yang akan disimpan");
    typeIntoFocus(QStringLiteral("42"));
    QTest::mouseMove(c.txtCustomerID1, QPoint(5, 5));
    EXPECT_EQ(c.txtCustomerID1->toolTip(), "ID Pelanggan : 42");
}

TEST_F(BillPanelCustomerListTest, AmountsShowGroupedAndTheChangeFollowsTheBillField)
{
    BillPanelControls& c = *controls;
    saveIds({"111", "222"});
    // Both customers owe the same, so the bill of 433,000 is twice 216,500, and deleting either
    // one must halve it.
    setCustomerTotal(QStringLiteral("111"), QStringLiteral("216500"));
    setCustomerTotal(QStringLiteral("222"), QStringLiteral("216500"));
    c.fillCustomerInqTempList();
    EXPECT_EQ(column(*c.ListView2, 3), (QStringList{"216,500", "216,500"}));
    EXPECT_EQ(c.ListView2->headerItem()->text(3), "Total Tagihan");
    // No inquiry runs here, so the running total and the bill field are set by hand. They have to
    // agree, because the later delete lowers the bill by the removed customer's total.
    panel.multiBillTotal = 433000;
    c.txtHitungTagihan->setText(QStringLiteral("433,000"));

    // The change is shown without a sign, and the colour tells which way it goes. 500,000 against
    // 433,000 leaves 67,000 in yellow; 400,000 is 33,000 short and shows that in red; an exact
    // payment counts as enough and stays yellow.
    const struct
    {
        const char* typed;
        const char* change;
        QColor colour;
    } cases[] = {
        {"500000", "67,000", QColor(255, 255, 0)},
        {"400000", "33,000", QColor(255, 0, 0)},
        {"433000", "0", QColor(255, 255, 0)},
    };
    for (const auto& test : cases) {
        typeCash(QString::fromUtf8(test.typed));
        EXPECT_EQ(c.txtHitungKembalian->text(), test.change) << test.typed;
        EXPECT_EQ(c.txtHitungKembalian->palette().color(QPalette::Text), test.colour) << test.typed;
    }
    // The field holds plain digits while being typed in and is grouped on Enter. The change must
    // read the grouped text as the same number: 433,000 less 250,000 is 183,000, still missing and
    // so red.
    typeCash(QStringLiteral("2a%_50000"));
    EXPECT_EQ(c.txtHitungBayar->text(), "250000");
    pressEnter();
    EXPECT_EQ(c.txtHitungBayar->text(), "250,000");
    EXPECT_EQ(c.txtHitungKembalian->text(), "183,000");
    EXPECT_EQ(c.txtHitungKembalian->palette().color(QPalette::Text), QColor(255, 0, 0));

    // The bill drops to 216,500 while the cash stays at 250,000, so the shortage turns into 33,500
    // of change and the colour goes from red to yellow.
    deleteByMenu(QStringLiteral("111"));
    EXPECT_EQ(c.txtHitungTagihan->text(), "216,500");
    EXPECT_EQ(c.txtHitungKembalian->text(), "33,500") << "the change follows the lowered bill";
    EXPECT_EQ(c.txtHitungKembalian->palette().color(QPalette::Text), QColor(255, 255, 0));
    EXPECT_EQ(column(*c.ListView2, 1), QStringList{"222"});

    QTest::mouseClick(c.cmdHapusPembayaran, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(c.ListView2->topLevelItemCount(), 0);
    EXPECT_TRUE(tableRows().isEmpty());
    for (QLineEdit* field : {c.txtHitungTagihan, c.txtHitungBayar, c.txtHitungKembalian, c.txtCustomerID1})
        EXPECT_TRUE(field->text().isEmpty());
}

// The menu also opens over an empty area of the list. With no rows in the table, deleting turns
// the blank bill field into "0" and shows no message.
TEST_F(BillPanelCustomerListTest, DeleteWithAnEmptyTableOnlyReadsTheBillFieldAsZero)
{
    controls->ListView2->setFocus();
    QTest::mouseClick(controls->ListView2->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::keyClick(controls->mnuPopKolektif, Qt::Key_Down);
    QTest::keyClick(controls->mnuPopKolektif, Qt::Key_Return);
    EXPECT_EQ(controls->txtHitungTagihan->text(), "0");
    EXPECT_TRUE(environment.dialogs.boxes().isEmpty());

    saveIds({"111"});
    // Now the table has a row but the list has no current item. The handler ends with an error
    // message before it reaches the delete, so the row survives.
    controls->ListView2->setCurrentItem(nullptr);
    controls->mnuDeleteClick();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Object variable or With block variable not set"});
    EXPECT_EQ(tableRows().size(), 1) << "nothing selected: nothing deleted";
}

TEST_F(BillPanelCustomerListTest, TheStartEmptiesBothTablesTheListAndTheLastAnswer)
{
    saveIds({"111", "222"});
    openTerpaduDb();
    executeStatement(QStringLiteral("INSERT INTO tblAddDataTrx_temp VALUES ('1', '2026-01-01', '111', '', 'x')"));
    // The gateway exchange is shared by the whole process, so an answer left in it would still be
    // there when a new collective payment starts.
    GatewayExchange::instance().responseData = QStringLiteral("old");
    GatewayExchange::instance().inquiryAdditionalData = QStringLiteral("old");
    controls->txtHitungTagihan->setText(QStringLiteral("5,000"));
    controls->clearCollectiveTempTables();
    EXPECT_EQ(controls->ListView2->topLevelItemCount(), 0);
    EXPECT_TRUE(tableRows().isEmpty());
    openTerpaduDb();
    EXPECT_TRUE(openRecordset(QStringLiteral("SELECT * FROM tblAddDataTrx_temp")).isEof());
    EXPECT_TRUE(GatewayExchange::instance().responseData.isEmpty());
    EXPECT_TRUE(GatewayExchange::instance().inquiryAdditionalData.isEmpty());
    EXPECT_EQ(controls->txtHitungTagihan->text(), "5,000") << "the cash fields stay";
}

// The id must be matched by equality. Taken as a LIKE pattern, "1_" would remove 12 and 1%, and
// "1%" would remove all three rows.
TEST_F(BillPanelCustomerListTest, ACustomerIsRemovedByItsExactId)
{
    // The rows are appended directly because the entry box accepts digits only and would drop the
    // "%".
    for (const char* id : {"12", "123", "1%"})
        PanelCustomerTable::append(QString::fromUtf8(id)); // as ids echoed by the gateway may be
    controls->fillCustomerInqTempList();
    controls->removeCustomerInqTemp(QStringLiteral("1_"));
    EXPECT_EQ(controls->ListView2->topLevelItemCount(), 3) << "no pattern";
    // The cash belongs to the earlier set of customers, so after a removal this way both the cash
    // and the change must be blank.
    controls->txtHitungBayar->setText(QStringLiteral("5,000"));
    controls->removeCustomerInqTemp(QStringLiteral("1%"));
    controls->removeCustomerInqTemp(QStringLiteral("12 "));
    EXPECT_EQ(column(*controls->ListView2, 1), (QStringList{"12", "123"})) << "an untrimmed id names no row";
    EXPECT_TRUE(controls->txtHitungBayar->text().isEmpty());
    EXPECT_TRUE(controls->txtHitungKembalian->text().isEmpty());
}
