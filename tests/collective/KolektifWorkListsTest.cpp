/*
 * Checks the two work lists of the batch tab, the moves between them and the export of one
 * person's customers to a file. The tests write customer rows straight into the database, choose a
 * person to fill the lists, call the window's handlers and then read back the lists, the rows or
 * the exported bytes. A status of BL puts a customer in `ListView1`, while L and BB put it in
 * `ListView4`. The save dialog is scripted: a test sets the file name and the answer about
 * replacing before each export, and reads afterwards what was asked.
 */
#include "KolektifWindowFixture.h"

#include "controls/MyButton.h"
#include "platform/OutputFile.h"
#include "controls/PictureBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>

namespace {

using KolektifWorkListsTest = KolektifWindowFixture;

// Finds rows by the id in column 1, since column 0 does not hold it. An id that is not in the list
// selects nothing and reports nothing, so a wrong id shows up only in the checks after the move.
void select(QTreeWidget& list, const QString& customerId)
{
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        if (list.topLevelItem(i)->text(1) == customerId)
            list.topLevelItem(i)->setSelected(true);
    }
}

} // namespace

TEST_F(KolektifWorkListsTest, MovesChangeOnlyTheStatusAndRefillBothLists)
{
    addPerson(QStringLiteral("BUDI"), {"511111", "522222", "533333"});
    // One customer starts out paid and with a bill, so that both lists have rows and the move back
    // has bill data it could lose.
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'L', tagihan = '150000', blth = 'Feb14' WHERE customerID = '533333'"));
    frmData& w = window();
    // Without a chosen person the handler stops at a message, so this has to run before `choose`
    // below.
    w.cmdBelumBayarKolektif_Click();
    EXPECT_EQ(environment.dialogs.last().text, "Silahkan pilih nama PIC");

    w.TabStrip1->setCurrentIndex(2);
    choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
    EXPECT_EQ(column(*w.ListView1, 1), (QStringList{"511111", "522222"}));
    EXPECT_EQ(column(*w.ListView4, 1), QStringList{"533333"});

    w.cmdBelumBayarKolektif_Click(); // nothing selected: nothing moves
    EXPECT_EQ(column(*w.ListView1, 1), (QStringList{"511111", "522222"}));

    select(*w.ListView1, QStringLiteral("522222"));
    w.cmdBelumBayarKolektif_Click();
    EXPECT_EQ(column(*w.ListView1, 1), QStringList{"511111"});
    // The customer moved last comes first: the refilled list does not follow the order of the
    // moves.
    EXPECT_EQ(column(*w.ListView4, 1), (QStringList{"522222", "533333"}));
    // Index 9 of the row is the status, the one field a move may change.
    EXPECT_EQ(customerRow("522222").value(9), "BB");

    select(*w.ListView4, QStringLiteral("533333"));
    w.cmdBayarKolektif_Click();
    // The whole row is compared so that a move touching any other field fails too. Month and
    // amount stay at Feb14 and 150000 while L becomes BL.
    EXPECT_EQ(customerRow("533333"), (QStringList{"3", "533333", "", "Feb14", "150000", "0", "0", "0", "", "BL", "1"}))
        << "a paid customer moved back keeps its bill";
    EXPECT_EQ(column(*w.ListView1, 1), (QStringList{"511111", "533333"}));
}

TEST_F(KolektifWorkListsTest, TheListsMenusOfferTheirOwnMove)
{
    addPerson(QStringLiteral("BUDI"), {"511111"});
    frmData& w = shownWindow();
    w.TabStrip1->setCurrentIndex(2);
    // The lists share one popup, so the button press has to set which move is enabled before the
    // menu opens: a customer in `ListView1` can only go to the other list.
    QTest::mouseClick(w.ListView1->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(w.mnuTunggakan->isEnabled());
    EXPECT_FALSE(w.mnuBayar->isEnabled());
    EXPECT_TRUE(w.mnuPopup->isVisible());
    // The popup has to be closed here, because the last check reads the same menu to show that the
    // left button does not open it.
    w.mnuPopup->close();
    QTest::mouseClick(w.ListView4->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(w.mnuTunggakan->isEnabled());
    EXPECT_TRUE(w.mnuBayar->isEnabled());
    EXPECT_FALSE(w.mnuPopup->isVisible()) << "the left button only sets the items";
}

TEST_F(KolektifWorkListsTest, TheBatchPersonIsChosenFromItsListOnly)
{
    addPerson(QStringLiteral("BUDI"), {"511111"});
    frmData& w = shownWindow();
    w.TabStrip1->setCurrentIndex(2);
    w.cboNamaPICbatch->setFocus();
    // Return with no person chosen brings the message; the same key at the end of the test, with a
    // person chosen, moves the focus to the pay button.
    QTest::keyClick(w.cboNamaPICbatch, Qt::Key_Return);
    EXPECT_EQ(environment.dialogs.last().text, "Silahkan pilih nama PIC");
    // Typed letters are dropped, so the box stays empty although BUDI is one of its entries.
    QTest::keyClicks(w.cboNamaPICbatch, QStringLiteral("BUDI"));
    EXPECT_TRUE(w.cboNamaPICbatch->currentText().isEmpty());
    // Both labels are given a text first, otherwise the cleared one could not be told from one
    // that had been empty all along.
    w.Label4->setText(QStringLiteral("old"));
    w.Label29->setText(QStringLiteral("Rp. 5,000"));
    choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
    EXPECT_TRUE(w.Label4->text().isEmpty()) << "choosing a person clears the progress";
    EXPECT_EQ(w.Label29->text(), "Rp. 5,000") << "but not the total";
    QTest::keyClick(w.cboNamaPICbatch, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdBayar);
}

TEST_F(KolektifWorkListsTest, ExportWritesEveryCustomerOfThePersonByteForByte)
{
    addPerson(QStringLiteral("BUDI"), {"511111", "522222", "533333"});
    addPerson(QStringLiteral("SITI"), {"544444"});
    addPerson(QStringLiteral("KOSONG"), {});
    // Together with the next update this gives the person one customer of each status, BL, L and
    // BB, and one name with an accented letter and quotation marks, which show how the text is
    // encoded and whether it is quoted.
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET nama = ?, blth = 'FEB14', tagihan = '150000', denda = '3000', "
                               "adminBank = '2500', totalTagihan = '155500', standMeter = '00012000-00012150', status = 'L' "
                               "WHERE customerID = '522222'"),
        {QString::fromUtf8("JOS\u00c9 \"A\"")});
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET status = 'BB' WHERE customerID = '533333'"));
    ScriptedSaveFileDialog saveDialog;
    frmData& w = window();
    w.TabStrip1->setCurrentIndex(2);
    // The missing person is noticed before the save dialog opens, which the count of 0 confirms.
    w.cmdBatchExport_Click();
    EXPECT_EQ(environment.dialogs.last().text, "Silahkan Pilih Nama PIC");
    EXPECT_EQ(saveDialog.asked, 0);

    choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
    const QString file = environment.filePath(QStringLiteral("budi.xls"));
    saveDialog.nextFileName = file;
    w.cmdBatchExport_Click();
    EXPECT_EQ(saveDialog.filterSeen, "Microsoft Excel Workbooks (*.xls)|*.xls|Text files (*.txt)|*.txt");
    // Fields are parted by tabs and lines end in CR LF, the last one too. The accented letter is
    // the single byte C9, not the two bytes of UTF-8, and quotation marks are written as they are.
    // Customers of both lists are exported, and the one of SITI is absent. In the literal, the
    // space after `\xC9` also ends the hex escape.
    const QByteArray expected = QByteArray("NO\tID PELANGGAN\tNAMA\tBLTH\tTAGIHAN\tDENDA\tADMIN BANK\tTOTAL TAGIHAN\tSTAND METER\tSTATUS\tID PIC\r\n"
                                           "1\t511111\t\t\t0\t0\t0\t0\t\tBL\t1\r\n"
                                           "2\t522222\tJOS\xC9 \"A\"\tFEB14\t150000\t3000\t2500\t155500\t00012000-00012150\tL\t1\r\n"
                                           "3\t533333\t\t\t0\t0\t0\t0\t\tBB\t1\r\n");
    EXPECT_EQ(environment.readFile(QStringLiteral("budi.xls")), expected);

    // A cancelled dialog touches no file, not even the one chosen before.
    saveDialog.nextFileName.clear();
    // With the person's customers gone, an export that wrongly reused the earlier path would write
    // something else into budi.xls, so the comparison can notice it.
    terpaduExec(QStringLiteral("DELETE FROM tblDataCustomer WHERE idPIC = '1'"));
    w.cmdBatchExport_Click();
    EXPECT_EQ(environment.readFile(QStringLiteral("budi.xls")), expected);

    // A path that cannot take the file is told with the reason that applies; nothing is written.
    environment.writeFile(QStringLiteral("eksport/keep.txt"), "kept");
    // Four ways a path can fail, each with its own message: a file standing where a folder is
    // needed, a folder that does not exist, a folder given as the file, and a name of 300 + 4 =
    // 304 characters.
    const struct
    {
        QString path;
        QString message;
    } unwritable[] = {
        {environment.filePath(QStringLiteral("budi.xls/out.xls")),
         "Folder " + environment.filePath(QStringLiteral("budi.xls")) + " tidak ditemukan, silahkan pilih folder lain."},
        {environment.filePath(QStringLiteral("tidak ada/out.xls")),
         "Folder " + environment.filePath(QStringLiteral("tidak ada")) + " tidak ditemukan, silahkan pilih folder lain."},
        {environment.filePath(QStringLiteral("eksport")),
         environment.filePath(QStringLiteral("eksport")) + " adalah folder, silahkan pilih nama file."},
        {environment.filePath(QString(300, QLatin1Char('x')) + QStringLiteral(".xls")),
         "Nama file terlalu panjang, silahkan pilih nama yang lebih pendek."},
    };
    for (const auto& c : unwritable) {
        saveDialog.nextFileName = c.path;
        w.cmdBatchExport_Click();
        EXPECT_EQ(environment.dialogs.last().text, c.message);
        EXPECT_EQ(environment.dialogs.last().icon, DialogIcon::None);
    }
    // Two of the paths above name existing things, budi.xls as a folder and eksport as a file, so
    // both are checked for being left as they were.
    EXPECT_EQ(environment.readFile(QStringLiteral("budi.xls")), expected);
    EXPECT_EQ(environment.readFile(QStringLiteral("eksport/keep.txt")), QByteArray("kept"));

    // A person without customers gives an empty file.
    choose(*w.cboNamaPICbatch, QStringLiteral("KOSONG"));
    saveDialog.nextFileName = environment.filePath(QStringLiteral("kosong.txt"));
    w.cmdBatchExport_Click();
    EXPECT_TRUE(QFile::exists(saveDialog.nextFileName));
    // Without customers not even the heading line is written.
    EXPECT_EQ(environment.readFile(QStringLiteral("kosong.txt")), QByteArray());

    // The name is looked up with its letter case: budi is unknown although BUDI exists. Setting
    // the text from code gets round the box's refusal of typed letters.
    w.cboNamaPICbatch->setEditText(QStringLiteral("budi"));
    saveDialog.nextFileName = environment.filePath(QStringLiteral("nobody.xls"));
    w.cmdBatchExport_Click();
    EXPECT_EQ(environment.dialogs.last().text, "Nama PIC tidak terdaftar");
    EXPECT_FALSE(QFile::exists(saveDialog.nextFileName));
}

TEST_F(KolektifWorkListsTest, ExportAsksBeforeReplacingAndNeverWritesOverTheProgramsFiles)
{
    addPerson(QStringLiteral("BUDI"), {"511111"});
    ScriptedSaveFileDialog saveDialog;
    frmData& w = window();
    choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
    environment.writeFile(QStringLiteral("budi.xls"), "an older export");

    // The operator keeps the file the dialog asks about.
    saveDialog.nextFileName = environment.filePath(QStringLiteral("budi.xls"));
    // This makes the scripted operator answer no when asked about replacing a file.
    saveDialog.replaceExisting = false;
    // The number of boxes is kept to show that declining ends the export silently, with no message
    // of its own.
    const int boxes = environment.dialogs.boxes().size();
    w.cmdBatchExport_Click();
    EXPECT_EQ(saveDialog.replaceQuestions, QStringList{saveDialog.nextFileName});
    EXPECT_EQ(environment.readFile(QStringLiteral("budi.xls")), "an older export");
    EXPECT_EQ(environment.dialogs.boxes().size(), boxes);

    // Replacing the transaction database, the work lists' own database or the settings is refused
    // even when the operator says yes; the files stay as they were.
    saveDialog.replaceExisting = true;
    environment.writeFile(QStringLiteral("Setting.ini"), "[Profile]\r\nnama=TOKO\r\n");
    // So are its log and its receipt logos, and a name of them in other letter case.
    environment.writeFile(QStringLiteral("errorLog.txt"), "the last error");
    environment.writeFile(QStringLiteral("logo_bri01.jpg"), "logo");
    for (const QString& name : {QStringLiteral("DB/Kavradb.db"), QStringLiteral("DB/KavraTerpadu.db"), QStringLiteral("setting.ini"),
                                QStringLiteral("errorLog.txt"), QStringLiteral("ERRORLOG.txt"), QStringLiteral("logo_bri01.jpg"),
                                QStringLiteral("LogoVOR46.bmp")}) {
        SCOPED_TRACE(name.toStdString());
        // Read anew for each name, directly before the export, so that every file is compared with
        // its own earlier content.
        const QByteArray before = environment.readFile(name);
        saveDialog.nextFileName = environment.filePath(name);
        w.cmdBatchExport_Click();
        EXPECT_EQ(environment.dialogs.last().text, programOwnFileMessage(saveDialog.nextFileName));
        EXPECT_EQ(environment.readFile(name), before);
    }
    EXPECT_FALSE(QFile::exists(environment.filePath(QStringLiteral("LogoVOR46.bmp")))) << "a logo not installed yet";
    // A row read through the open database shows that the refused exports left it usable, beyond
    // its bytes being equal.
    EXPECT_EQ(customerRow("511111").value(1), "511111") << "the database still reads";
}

TEST_F(KolektifWorkListsTest, APersonIdBeyondSixteenBitsEndsTheExportWithoutAFile)
{
    // 40000 is above 32767, the largest signed 16-bit number, while the database and the list take
    // it without trouble.
    terpaduExec(QStringLiteral("INSERT INTO tblDataPIC (idPIC, nama, alamat) VALUES (40000, 'BESAR', 'Jl. X')"));
    terpaduExec(QStringLiteral("INSERT INTO tblDataCustomer VALUES ('1', '566666', '', '', '0', '0', '0', '0', '', 'BL', '40000')"));
    ScriptedSaveFileDialog saveDialog;
    frmData& w = window();
    choose(*w.cboNamaPICbatch, QStringLiteral("BESAR"));
    EXPECT_EQ(column(*w.ListView1, 1), QStringList{"566666"});
    saveDialog.nextFileName = environment.filePath(QStringLiteral("besar.xls"));
    // The export ends without a file and without a box, so the count has to stay the same.
    const int boxes = environment.dialogs.boxes().size();
    w.cmdBatchExport_Click();
    EXPECT_FALSE(QFile::exists(saveDialog.nextFileName));
    EXPECT_EQ(environment.dialogs.boxes().size(), boxes);

    // Deleting one of its customers renumbers through the 16-bit id: the failure is told.
    w.TabStrip1->setCurrentIndex(1);
    // The order matters: changing to this tab empties the id box, and choosing the person gives it
    // the ids from which the customer is then chosen.
    choose(*w.cboHapusDataPIC, QStringLiteral("BESAR"));
    choose(*w.cboHapusCustID, QStringLiteral("566666"));
    environment.dialogs.answerNext(DialogAnswer::Yes);
    w.cmdHapusCustomer_Click();
    // Only the fixed end of the message is compared, so the wording of the error before it may
    // change.
    EXPECT_TRUE(environment.dialogs.last().text.endsWith("errorLog.txt, Error log telah dibuat"));
}
