/*
 * Exercises procedures of the collective window that its visible controls do not lead to: a delete
 * by typed name in two hidden frames, two saves that show their table in a grid, the reset of the
 * first person's customers and an export of persons. The tests press keys or call the procedures
 * directly, then compare the dialogs, the grids, lists and boxes, and the stored rows, which the
 * fixture reads over a connection of its own. The first person stored gets id 1, and many expected
 * rows rest on that.
 */
#include "KolektifWindowFixture.h"

#include "controls/MyButton.h"
#include "platform/OutputFile.h"
#include "controls/PictureBox.h"
#include "support/WindowFit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QTableView>

namespace {

// The hidden frames and the procedures of the first two tabs that no control reaches, driven as
// the operator would drive them if they were shown.
class KolektifUncalledPersonsTest : public KolektifWindowFixture
{
protected:
    // The window on "Data PIC" with its two hidden frames shown.
    frmData& deleteFramesShown()
    {
        frmData& w = shownWindow();
        w.TabStrip1->setCurrentIndex(0);
        w.fraHapusDataPIC->show();
        w.fraHapus->show();
        return w;
    }

    // Types a name into the hidden box and presses Enter there, then Enter on the focused button.
    void deleteByTypedName(frmData& w, const QString& name)
    {
        w.txtNamaPIChapus->clear();
        w.txtNamaPIChapus->setFocus();
        // The keys go to whatever has the focus, as an operator's would, so a box that refused the
        // focus would stay empty and the test would notice.
        QTest::keyClicks(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Enter on a name moves the focus to the delete button, where the second Enter starts the
        // delete. An empty name draws a message instead, so the helper stops after the first
        // Enter.
        if (!name.isEmpty()) {
            ASSERT_EQ(QApplication::focusWidget(), w.cmdHapus);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }

    static QList<QStringList> gridRows(const QTableView& grid)
    {
        QList<QStringList> rows;
        const QAbstractItemModel* model = grid.model();
        QStringList header;
        for (int c = 0; c < model->columnCount(); ++c)
            header << model->headerData(c, Qt::Horizontal).toString();
        // The column titles come first, so row 0 of the result is the header and mid(1) gives the
        // data; an empty table still yields one entry.
        rows << header;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row << model->index(r, c).data().toString();
            rows << row;
        }
        return rows;
    }
};

} // namespace

TEST_F(KolektifUncalledPersonsTest, TheHiddenFramesStayHiddenAndFitWhenShown)
{
    frmData& w = shownWindow();
    // isVisibleTo tells whether a widget would show together with the window, so it finds the
    // frames' own hidden state. The list type is spelled out because the pointers differ in type.
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.fraHapusDataPIC, w.fraHapus, w.DataGrid2})
        EXPECT_FALSE(hidden->isVisibleTo(&w)) << hidden->objectName().toStdString();
    EXPECT_EQ(w.DataGrid1->geometry(), w.ListView3->geometry()) << "the grid lies under the list";
    EXPECT_EQ(w.DataGrid1->focusPolicy(), Qt::NoFocus);
    deleteFramesShown();
    EXPECT_EQ(w.fraHapusDataPIC->title(), "Hapus Data PIC");
    EXPECT_EQ(w.txtNamaPIChapus->toolTip(), "Silahkan masukkan nama PIC yang akan dihapus");
    expectWindowFits(&w);
    // Saving an image does not create missing folders, so the path is made first.
    QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/screens"));
    w.grab().save(QStringLiteral(KAVRA_BINARY_DIR "/screens/frmData-hidden-delete.png"));
}

TEST_F(KolektifUncalledPersonsTest, TheHiddenDeleteRemovesOnlyTheTypedPersonWithoutCustomers)
{
    frmData& w = deleteFramesShown();
    // With no person stored the delete ends at once: the one message is all there is, and no
    // question comes before it.
    deleteByTypedName(w, QStringLiteral("BUDI"));
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"sudah tidak ada data"});

    addPerson(QStringLiteral("BUDI"), {"511111"});
    addPerson(QStringLiteral("SITI"), {});
    addPerson(QStringLiteral("SITI "), {});
    // The persons were written behind the window's back, so changing tabs makes it read them
    // again.
    w.TabStrip1->setCurrentIndex(2); // fills the batch person's combo
    w.TabStrip1->setCurrentIndex(0);
    struct Case
    {
        QString typed;
        DialogAnswer answer;
        QStringList told;
        QStringList personsLeft;
    };
    // The name must match exactly: "siti" finds nobody, and "SITI " with its trailing space
    // removes that person while "SITI" stays. Answering No leaves the table alone and asks for a
    // name again. The cases run on the same table, so the one real delete comes last.
    const QList<Case> cases = {
        {"SITI", DialogAnswer::No, {"Silahkan masukkan Nama PIC yang akan dihapus"}, {"BUDI", "SITI", "SITI "}},
        {"siti", DialogAnswer::Yes, {"Tidak ada nama PIC : siti"}, {"BUDI", "SITI", "SITI "}},
        // A person who still has customers stays, and so do they.
        {"BUDI", DialogAnswer::Yes, {"PIC : BUDI, MASIH MEMILIKI ID PELANGGAN."}, {"BUDI", "SITI", "SITI "}},
        {"SITI ", DialogAnswer::Yes, {}, {"BUDI", "SITI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        environment.dialogs.clear();
        // The answer is queued before the keys are sent, because the question comes up while the
        // second Enter is being handled.
        environment.dialogs.answerNext(c.answer);
        deleteByTypedName(w, c.typed);
        ASSERT_FALSE(environment.dialogs.boxes().isEmpty());
        const DialogRecord& question = environment.dialogs.boxes().first();
        EXPECT_EQ(question.text, "Nama PIC : " + c.typed + " akan dihapus");
        EXPECT_EQ(question.buttons, DialogButtons::YesNo);
        EXPECT_EQ(question.icon, DialogIcon::Question);
        // The first dialog is the question, so the rest of the list is what was told after the
        // answer; it is empty for a delete that succeeds.
        EXPECT_EQ(environment.dialogs.texts().mid(1), c.told);
        QStringList persons;
        for (const QStringList& row : terpaduRows(QStringLiteral("SELECT nama FROM tblDataPIC ORDER BY idPIC")))
            persons << row.first();
        EXPECT_EQ(persons, c.personsLeft);
        EXPECT_EQ(QApplication::focusWidget(), w.txtNamaPIChapus);
    }
    EXPECT_EQ(customerRow("511111").value(10), "1");
    EXPECT_TRUE(w.txtNamaPIChapus->text().isEmpty());
    // After the delete the list and both combos have dropped the person too, without another
    // change of tab.
    EXPECT_EQ(column(*w.ListView3, 1), (QStringList{"BUDI", "SITI"}));
    EXPECT_EQ(items(*w.cboNamaPIC), (QStringList{"BUDI", "SITI"}));
    EXPECT_EQ(items(*w.cboNamaPICbatch), (QStringList{"BUDI", "SITI"}));

    // Enter in the empty box asks for a name; Yes on an empty name ends without a word.
    environment.dialogs.clear();
    deleteByTypedName(w, QString());
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Silahkan masukkan nama PIC yang akan dihapus"});
    environment.dialogs.clear();
    environment.dialogs.answerNext(DialogAnswer::Yes);
    w.cmdHapus->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Nama PIC :  akan dihapus"});
}

TEST_F(KolektifUncalledPersonsTest, TheGridSavesStoreTheEntryAndShowTheWholeTable)
{
    addPerson(QStringLiteral("BUDI"), {"511111"});
    frmData& w = shownWindow();

    w.txtNamaPIC->setText(QStringLiteral("BUDI"));
    w.txtAlamatPIC->setText(QStringLiteral("Jl. B"));
    // Three tries, of which only the last stores anything: the name exists already, even with a
    // different address; then the address is empty; then both are right and SITI gets id 2.
    w.saveDataPICGrid();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"Nama PIC : BUDI sudah ada"});
    w.txtNamaPIC->setText(QStringLiteral("SITI"));
    w.txtAlamatPIC->clear();
    w.saveDataPICGrid();
    EXPECT_EQ(environment.dialogs.last().text, "Alamat PIC tidak boleh kosong");
    w.txtAlamatPIC->setText(QStringLiteral("Jl. S"));
    w.saveDataPICGrid();
    EXPECT_EQ(gridRows(*w.DataGrid1), (QList<QStringList>{{"idPIC", "nama", "alamat"}, {"1", "BUDI", "Jl. Mawar 1"}, {"2", "SITI", "Jl. S"}}))
        << "the grid shows the table with the new person";
    EXPECT_TRUE(w.txtNamaPIC->text().isEmpty());
    EXPECT_TRUE(w.txtAlamatPIC->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w.txtNamaPIC);

    // A number stored under any person is refused, whatever the last query left.
    w.TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(items(*w.cboNamaPIC), QStringList{"BUDI"}) << "the grid is shown instead of the lists and combos";
    choose(*w.cboNamaPIC, QStringLiteral("BUDI"));
    // No person has id 0, so the shared recordset is left empty. A duplicate check that relied on
    // it would let 511111 through; the save has to look the number up itself.
    openTerpaduDb();
    openRecordset(QStringLiteral("SELECT * FROM tblDataPIC WHERE idPIC = 0"));
    environment.dialogs.clear();
    w.txtCustomerID->setText(QStringLiteral("511111"));
    w.saveDataCustomerGrid();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"ID Pelanggan : 511111 Sudah ada"});
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT count(*) FROM tblDataCustomer")), QList<QStringList>{{"1"}});

    w.txtCustomerID->setText(QStringLiteral("522222"));
    w.saveDataCustomerGrid();
    // The new customer gets number 2, one after the person's existing customer, with amounts of 0,
    // status BL and the id of the chosen person.
    EXPECT_EQ(customerRow("522222"), (QStringList{"2", "522222", "", "", "0", "0", "0", "0", "", "BL", "1"}));
    const QList<QStringList> grid = gridRows(*w.DataGrid2);
    EXPECT_EQ(grid.value(0), KolektifData::kCustomerColumns);
    EXPECT_EQ(grid.mid(1), (QList<QStringList>{customerRow("511111"), customerRow("522222")}));
    EXPECT_FALSE(w.DataGrid2->isVisibleTo(&w));
    EXPECT_TRUE(w.txtCustomerID->text().isEmpty());
    // A save that succeeds clears the number and puts the chosen person's id back to 0.
    EXPECT_EQ(w.selectedPicId, "0");

    // A failure takes the buttons' report: the connection message, then the error log.
    terpaduExec(QStringLiteral("CREATE TRIGGER diskFull BEFORE INSERT ON tblDataCustomer BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    environment.dialogs.clear();
    w.txtCustomerID->setText(QStringLiteral("533333"));
    w.saveDataCustomerGrid();
    ASSERT_EQ(environment.dialogs.boxes().size(), 2);
    EXPECT_TRUE(environment.dialogs.boxes().at(0).text.startsWith("Ruravod dengan server mengalami gangguan. Error description : "));
    EXPECT_TRUE(environment.dialogs.last().text.endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_EQ(w.txtCustomerID->text(), "533333");
}

TEST_F(KolektifUncalledPersonsTest, TheFirstPersonsResetTouchesOnlyItsCustomers)
{
    addPerson(QStringLiteral("BUDI"), {"511111"});
    addPerson(QStringLiteral("SITI"), {"522222"});
    // Without a WHERE both customers get the same filled row, so any difference afterwards comes
    // from the reset.
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET nama = 'ANI', blth = 'Jan26', tagihan = '100', denda = '5', adminBank = '2', "
                               "totalTagihan = '107', standMeter = '1-2', status = 'L'"));
    const QStringList siti = customerRow("522222");
    frmData& w = window();
    w.resetDataKolektifFirstPIC();
    // The reset empties the month, the amounts and the meter reading and sets L back to BL; the
    // number, the name ANI and the person stay.
    EXPECT_EQ(customerRow("511111"), (QStringList{"1", "511111", "ANI", "", "0", "0", "0", "0", "", "BL", "1"}));
    EXPECT_EQ(customerRow("522222"), siti);
    EXPECT_EQ(w.selectedPicId, "1");
    EXPECT_TRUE(environment.dialogs.boxes().isEmpty());

    // Without any customer nothing is looked up at all.
    terpaduExec(QStringLiteral("DELETE FROM tblDataCustomer"));
    // BUDI is still stored with id 1, so a lookup of the first person would turn this 0 into 1.
    w.selectedPicId = QStringLiteral("0");
    w.resetDataKolektifFirstPIC();
    EXPECT_EQ(w.selectedPicId, "0");
}

TEST_F(KolektifUncalledPersonsTest, TheOldExportWritesEveryPerson)
{
    ScriptedSaveFileDialog saveDialog;
    frmData& w = window();
    w.Label5->setText(QStringLiteral("BUDI"));
    saveDialog.nextFileName = environment.filePath(QStringLiteral("kosong.xls"));
    w.exportDataPIC();
    EXPECT_EQ(environment.readFile(QStringLiteral("kosong.xls")), QByteArray()) << "no person, no header";
    EXPECT_TRUE(w.Label5->text().isEmpty());

    addPerson(QStringLiteral("BUDI"), {"511111"});
    addPerson(QString::fromUtf8("JOS\u00c9"), {}, QStringLiteral("Jl. \"A\" 1"));
    saveDialog.nextFileName = environment.filePath(QStringLiteral("pic.txt"));
    w.exportDataPIC();
    EXPECT_EQ(saveDialog.filterSeen, "Microsoft Excel Workbooks (*.xls)|*.xls|Text files (*.txt)|*.txt");
    // Fields are parted by tabs and lines end in CR LF. The accented letter is the single byte C9,
    // not the two bytes of UTF-8, and the quotes in the address are written as they are.
    const QByteArray expected("idPIC\tNama\tAlamat\r\n1\tBUDI\tJl. Mawar 1\r\n2\tJOS\xC9\tJl. \"A\" 1\r\n");
    EXPECT_EQ(environment.readFile(QStringLiteral("pic.txt")), expected);

    // A cancelled dialog writes nothing; a folder chosen as the file is told as such.
    saveDialog.nextFileName.clear();
    // The table is emptied first so that a write in spite of the cancel would show: the file would
    // lose its two persons.
    terpaduExec(QStringLiteral("DELETE FROM tblDataPIC"));
    w.Label5->setText(QStringLiteral("BUDI"));
    w.exportDataPIC();
    EXPECT_EQ(environment.readFile(QStringLiteral("pic.txt")), expected);
    EXPECT_TRUE(w.Label5->text().isEmpty());
    // Writing a file below it makes eksport a folder, which is then chosen as the target.
    environment.writeFile(QStringLiteral("eksport/keep.txt"), "kept");
    saveDialog.nextFileName = environment.filePath(QStringLiteral("eksport"));
    w.exportDataPIC();
    EXPECT_EQ(environment.dialogs.last().text, environment.filePath(QStringLiteral("eksport")) + " adalah folder, silahkan pilih nama file.");
    // The program's own database is refused as a target with a message that names the file.
    saveDialog.nextFileName = environment.filePath(QStringLiteral("DB/KavraTerpadu.db"));
    w.exportDataPIC();
    EXPECT_EQ(environment.dialogs.last().text, programOwnFileMessage(saveDialog.nextFileName));
}
