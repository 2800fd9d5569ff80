/*
 * Exercises entry, search, reset and deletion of persons and their customers through the window's
 * own widgets, and compares three results: rows in tblDataPIC and tblDataCustomer, contents of the
 * lists and combo boxes, and texts of the dialogs. Tests seed people with addPerson or by typing,
 * then act by key events, by choosing in a combo box or by calling a _Click handler directly.
 * Answers to questions are queued with answerNext before the action that asks them. The dialog log
 * grows through a test, so last() gives the newest box, while texts() and boxes() cover the whole
 * run so far.
 */
#include "KolektifWindowFixture.h"

#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "support/ComboChoice.h"

namespace {

using KolektifPersonsTest = KolektifWindowFixture;

} // namespace

// Follows Enter through the whole entry chain: name, address, save button, then customer id and
// its save button. The apostrophe, percent sign, underscore and double quotes in the texts would
// damage or widen an SQL statement that took them in unescaped, so the exact rows read back prove
// they are stored literally.
TEST_F(KolektifPersonsTest, APersonWithThreeCustomersIsEnteredFromTheKeyboard)
{
    frmData& w = shownWindow();
    // A widget on a page that is not current cannot hold the focus, so the tab is switched before
    // setFocus and the focus checks.
    w.TabStrip1->setCurrentIndex(0);
    w.txtNamaPIC->setFocus();
    QTest::keyClicks(w.txtNamaPIC, QStringLiteral("Bu'di 50%_A"));
    QTest::keyClick(w.txtNamaPIC, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtAlamatPIC);
    QTest::keyClicks(w.txtAlamatPIC, QStringLiteral("Jl. \"Melati\" 2"));
    QTest::keyClick(w.txtAlamatPIC, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.cmdSimpanDataPIC);
    QTest::keyClick(w.cmdSimpanDataPIC, Qt::Key_Return);
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT idPIC, nama, alamat FROM tblDataPIC")),
        (QList<QStringList>{{"1", "Bu'di 50%_A", "Jl. \"Melati\" 2"}}));
    EXPECT_TRUE(w.txtNamaPIC->text().isEmpty());
    // One save has to refresh all four person boxes, including those on other tabs.
    for (QComboBox* combo : {w.cboNamaPIC, w.cboNamaPICbatch, w.cboHapusDataPIC, w.cboResetDataKolektif})
        EXPECT_EQ(items(*combo), QStringList{"Bu'di 50%_A"});

    w.TabStrip1->setCurrentIndex(1);
    choose(*w.cboNamaPIC, QStringLiteral("Bu'di 50%_A"));
    // Typed characters that are not digits are dropped one by one: "51a2-3 4567 8900" ends as
    // 512345678900, the id expected below. The third id starts with 0 and must keep it, so ids are
    // handled as text, not as numbers.
    for (const QString& typed : {QStringLiteral("51a2-3 4567 8900"), QStringLiteral("512345678901"), QStringLiteral("0215551234")}) {
        w.txtCustomerID->setFocus();
        QTest::keyClicks(w.txtCustomerID, typed);
        QTest::keyClick(w.txtCustomerID, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), w.cmdSimpanDataCustomer);
        QTest::keyClick(w.cmdSimpanDataCustomer, Qt::Key_Return);
        // The chosen id falls back to "0" after a save while the name stays in the box. The loop
        // does not choose the person again, so the next save has to find the person by the name
        // shown.
        EXPECT_EQ(w.selectedPicId, "0");
        EXPECT_EQ(w.cboNamaPIC->currentText(), "Bu'di 50%_A") << "the person stays for the next id";
    }
    // Fields run in this order: number within the person, customer id, nama, blth, tagihan, denda,
    // adminBank, totalTagihan, standMeter, status, idPIC. A new customer starts with empty texts,
    // zero amounts and status BL.
    EXPECT_EQ(customerRow("512345678900"), (QStringList{"1", "512345678900", "", "", "0", "0", "0", "0", "", "BL", "1"}));
    EXPECT_EQ(customerRow("512345678901").value(0), "2");
    EXPECT_EQ(customerRow("0215551234").value(0), "3");
    EXPECT_EQ(column(*w.ListView2, 1), (QStringList{"512345678900", "512345678901", "0215551234"}));
    EXPECT_EQ(items(*w.cboHapusCustID), (QStringList{"512345678900", "512345678901", "0215551234"}));
    EXPECT_EQ(environment.dialogs.boxes().size(), 0) << "no message confirms a save";
}

// Each case breaks a single rule, so the message told identifies the check that refused it. The
// handlers are called directly, which shows that the save itself does the checking and does not
// rely on the Enter handling of the boxes.
TEST_F(KolektifPersonsTest, RefusedSavesTellWhyAndStoreNothing)
{
    addPerson(QStringLiteral("BUDI"), {QStringLiteral("512345678900")});
    struct Case
    {
        // In the customer cases below, address holds the customer id instead.
        QString name, address;
        QString told;
    };
    const QList<Case> persons = {
        {"", "Jl. A", "Nama PIC tidak boleh kosong"},
        {"SITI", "", "Alamat PIC tidak boleh kosong"},
        {"BUDI", "Jl. B", "Nama PIC : BUDI sudah ada"},
    };
    frmData& w = window();
    for (const Case& c : persons) {
        w.txtNamaPIC->setText(c.name);
        w.txtAlamatPIC->setText(c.address);
        w.cmdSimpanDataPIC_Click();
        EXPECT_EQ(environment.dialogs.last().text, c.told);
        EXPECT_EQ(w.txtNamaPIC->text(), c.name) << "the boxes keep what was typed";
    }
    // The one row left is BUDI from the setup.
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT count(*) FROM tblDataPIC")).value(0), QStringList{"1"});

    // A name differing only in letter case is another person.
    w.txtNamaPIC->setText(QStringLiteral("budi"));
    w.txtAlamatPIC->setText(QStringLiteral("Jl. C"));
    w.cmdSimpanDataPIC_Click();
    // The new person gets id 2, so the refused saves used up no number.
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT nama FROM tblDataPIC WHERE idPIC = 2")).value(0), QStringList{"budi"});

    // The last case enters an id that belongs to BUDI under the person budi. It is refused all the
    // same: a customer id is unique over all persons, not just within one.
    const QList<Case> customers = {
        {"", "5123", "Nama PIC tidak boleh kosong"},
        {"budi", "", "ID Pelanggan tidak boleh kosong"},
        {"budi", "512345678900", "ID Pelanggan : 512345678900 Sudah ada"},
    };
    for (const Case& c : customers) {
        // The name is set as edit text without picking a list entry, so the save has to work from
        // the text alone.
        w.cboNamaPIC->setEditText(c.name);
        w.txtCustomerID->setText(c.address);
        w.cmdSimpanDataCustomer_Click();
        EXPECT_EQ(environment.dialogs.last().text, c.told);
        EXPECT_EQ(w.txtCustomerID->text(), c.address);
    }
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT count(*) FROM tblDataCustomer")).value(0), QStringList{"1"});
}

// The names are picked to collide under a looser lookup. As a LIKE pattern, "A%" would also match
// AB, and "a_" would match AB wherever letter case is ignored; BUDI and budi differ in case alone.
// Since each person has one customer with its own id, a wrong match shows up at once as a wrong or
// additional id in the list.
TEST_F(KolektifPersonsTest, NamesAreFoundExactlyNotAsPatterns)
{
    addPerson(QStringLiteral("A%"), {QStringLiteral("111111")});
    addPerson(QStringLiteral("AB"), {QStringLiteral("222222")});
    addPerson(QStringLiteral("a_"), {QStringLiteral("333333")});
    addPerson(QStringLiteral("BUDI"), {QStringLiteral("444444")});
    addPerson(QStringLiteral("budi"), {QStringLiteral("555555")});
    frmData& w = window();
    const QList<QPair<QString, QString>> cases = {{"A%", "111111"}, {"AB", "222222"}, {"a_", "333333"}, {"BUDI", "444444"},
                                                  {"budi", "555555"}};
    for (const auto& [name, id] : cases) {
        SCOPED_TRACE(name.toStdString());
        // cboNamaPIC fills ListView2 and cboNamaPICbatch fills ListView1, so both lookups are
        // tested with each name.
        choose(*w.cboNamaPIC, name);
        EXPECT_EQ(column(*w.ListView2, 1), QStringList{id});
        choose(*w.cboNamaPICbatch, name);
        EXPECT_EQ(column(*w.ListView1, 1), QStringList{id});
    }
    w.cboNamaPICbatch->setEditText(QStringLiteral("nobody"));
    // Called directly, because setting the edit text picks no entry. The list still holds 555555
    // from budi, the last case of the loop.
    w.fillListBLandLBB();
    EXPECT_EQ(column(*w.ListView1, 1), QStringList{"555555"}) << "a name nobody has changes no list";

    // Deleting the customers of "BUDI" leaves those of "budi".
    w.cboHapusDataPIC->setEditText(QStringLiteral("BUDI"));
    // Two answers are needed: the first confirms deleting the person, the second deleting the
    // customers that person still has.
    environment.dialogs.answerNext(DialogAnswer::Yes);
    environment.dialogs.answerNext(DialogAnswer::Yes);
    w.cmdHapusDataPIC_Click();
    EXPECT_EQ(environment.dialogs.last().text, "SELURUH ID PELANGGAN, PIC : BUDI, TELAH DIHAPUS.");
    EXPECT_TRUE(customerRow("444444").isEmpty());
    EXPECT_EQ(customerRow("555555").value(1), "555555");
}

// Walks a deletion through its stages: no person at all, refusal at the first question, refusal at
// the second, removal of the customers, and only with a further call removal of the person. The
// state left by one stage is the start of the next, so the blocks cannot be reordered.
TEST_F(KolektifPersonsTest, APersonIsDeletedOnlyOnceItHasNoCustomers)
{
    window().cmdHapusDataPIC_Click();
    EXPECT_EQ(environment.dialogs.texts(), QStringList{"sudah tidak ada data"});
    // Unloaded before people are added, so that the steps below do not run in the window that was
    // opened on empty tables.
    frmData::unloadWindow();

    addPerson(QStringLiteral("BUDI"), {QStringLiteral("512345678900"), QStringLiteral("512345678901")});
    addPerson(QStringLiteral("SITI"), {});
    frmData& w = window();
    w.cboHapusDataPIC->setEditText(QStringLiteral("BUDI"));
    environment.dialogs.answerNext(DialogAnswer::No);
    w.cmdHapusDataPIC_Click();
    EXPECT_EQ(environment.dialogs.last().text, "HAPUS DATA PIC : BUDI, TELAH DIBATALKAN.");

    environment.dialogs.answerNext(DialogAnswer::Yes);
    environment.dialogs.answerNext(DialogAnswer::No);
    w.cmdHapusDataPIC_Click();
    // The boxes of this call come in the order first question, second question, outcome. The
    // second question is therefore the last but one, at size() - 2.
    const DialogRecord& second = environment.dialogs.boxes().at(environment.dialogs.boxes().size() - 2);
    EXPECT_EQ(second.text, "PIC : BUDI, MASIH MEMILIKI ID PELANGGAN.\r\nAPAKAH SELURUH ID PELANGGAN AKAN DIHAPUS ?");
    EXPECT_EQ(second.defaultButton, 1);
    EXPECT_EQ(environment.dialogs.last().text, "HAPUS DATA ID PELANGGAN, PIC : BUDI, TELAH DIBATALKAN.");
    // The first Yes has deleted nothing by itself; both customers survive a No to the second
    // question.
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT count(*) FROM tblDataCustomer")).value(0), QStringList{"2"});

    environment.dialogs.answerNext(DialogAnswer::Yes);
    environment.dialogs.answerNext(DialogAnswer::Yes);
    w.cmdHapusDataPIC_Click();
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT count(*) FROM tblDataCustomer")).value(0), QStringList{"0"});
    EXPECT_EQ(items(*w.cboNamaPICbatch), (QStringList{"BUDI", "SITI"})) << "the person stays until the next delete";

    // One answer is enough now: with no customers left, the question about them does not come up.
    environment.dialogs.answerNext(DialogAnswer::Yes);
    w.cmdHapusDataPIC_Click();
    EXPECT_EQ(environment.dialogs.last().text, "NAMA PIC : BUDI, TELAH DIHAPUS!");
    for (QComboBox* combo : {w.cboNamaPIC, w.cboNamaPICbatch, w.cboHapusDataPIC, w.cboResetDataKolektif})
        EXPECT_EQ(items(*combo), QStringList{"SITI"});
    // The list of persons has to follow the deletion as well as the four boxes.
    EXPECT_EQ(column(*w.ListView3, 1), QStringList{"SITI"});

    // A typed name that no person has exactly deletes nothing and takes the failure path.
    w.cboHapusDataPIC->setEditText(QStringLiteral("siti"));
    environment.dialogs.answerNext(DialogAnswer::Yes);
    w.cmdHapusDataPIC_Click();
    EXPECT_TRUE(environment.dialogs.last().text.endsWith("errorLog.txt, Error log telah dibuat"));
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT nama FROM tblDataPIC")), QList<QStringList>{{"SITI"}});
}

// Stored ids and names that differ from another only by blanks name other rows: a delete takes
// the row chosen, never its trimmed namesake.
TEST_F(KolektifPersonsTest, DeletesTakeTheChosenRowNotOneWhoseTextIsTheSameWithoutBlanks)
{
    // The third id is "511111" with a blank at its end, and the second person is "BUDI" with a
    // blank. Both pairs are distinct rows, and the second person has no customers, so one
    // confirmation will delete it.
    addPerson(QStringLiteral("BUDI"), {"511111", "522222", "511111 "});
    addPerson(QStringLiteral("BUDI "), {});
    frmData& w = window();
    w.TabStrip1->setCurrentIndex(1);
    choose(*w.cboHapusDataPIC, QStringLiteral("BUDI"));
    choose(*w.cboHapusCustID, QStringLiteral("511111 "));
    environment.dialogs.answerNext(DialogAnswer::Yes);
    w.cmdHapusCustomer_Click();
    // The row taken was number 3, so 1 and 2 keep their numbers. Had the id been trimmed first,
    // row 1 would have gone and the others would have been renumbered.
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT noKolektif, customerID FROM tblDataCustomer")),
        (QList<QStringList>{{"1", "511111"}, {"2", "522222"}}));

    choose(*w.cboHapusDataPIC, QStringLiteral("BUDI "));
    environment.dialogs.answerNext(DialogAnswer::Yes);
    w.cmdHapusDataPIC_Click();
    // The blank before the comma belongs to the name, which is told as stored.
    EXPECT_EQ(environment.dialogs.last().text, "NAMA PIC : BUDI , TELAH DIHAPUS!");
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT idPIC, nama FROM tblDataPIC")), (QList<QStringList>{{"1", "BUDI"}}));
    EXPECT_EQ(items(*w.cboNamaPICbatch), QStringList{"BUDI"});
    EXPECT_EQ(customerRow("511111").value(10), "1") << "BUDI's customers keep their person";
}

// Numbers within a person stay without gaps: once number 3 is deleted, 544444 moves from 4 to 3
// and 555555 from 5 to 4. Table, ListView2 and the id box must agree on this after the one click.
TEST_F(KolektifPersonsTest, DeletingACustomerRenumbersTheRestInListOrder)
{
    addPerson(QStringLiteral("BUDI"), {"511111", "522222", "533333", "544444", "555555"});
    frmData& w = window();
    w.TabStrip1->setCurrentIndex(1);
    // With no person chosen the handler stops at its first check, so no answer is queued.
    w.cmdHapusCustomer_Click();
    EXPECT_EQ(environment.dialogs.last().text, "Nama PIC tidak boleh kosong");

    // Choosing the person fills the id box, so it has to come before choosing an id.
    choose(*w.cboHapusDataPIC, QStringLiteral("BUDI"));
    EXPECT_EQ(items(*w.cboHapusCustID), (QStringList{"511111", "522222", "533333", "544444", "555555"}));
    choose(*w.cboHapusCustID, QStringLiteral("533333"));
    environment.dialogs.answerNext(DialogAnswer::Yes);
    w.cmdHapusCustomer_Click();
    EXPECT_EQ(environment.dialogs.last().text, "ID PELANGGAN : 533333, TELAH DIHAPUS.");
    EXPECT_EQ(terpaduRows(QStringLiteral("SELECT noKolektif, customerID FROM tblDataCustomer")),
        (QList<QStringList>{{"1", "511111"}, {"2", "522222"}, {"3", "544444"}, {"4", "555555"}}));
    EXPECT_EQ(column(*w.ListView2, 0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(items(*w.cboHapusCustID), (QStringList{"511111", "522222", "544444", "555555"}));

    // An id the list still shows but that is gone.
    terpaduExec(QStringLiteral("DELETE FROM tblDataCustomer WHERE customerID = '555555'"));
    choose(*w.cboHapusCustID, QStringLiteral("555555"));
    // The question is answered Yes as usual; that the row is gone is told only afterwards, as the
    // last message.
    environment.dialogs.answerNext(DialogAnswer::Yes);
    w.cmdHapusCustomer_Click();
    EXPECT_EQ(environment.dialogs.last().text, "sudah tidak ada data");

    // The id box takes nothing typed; Enter lists the person's ids once however often pressed.
    w.cboHapusCustID->setFocus();
    QTest::keyClicks(w.cboHapusCustID, QStringLiteral("9x"));
    EXPECT_TRUE(w.cboHapusCustID->currentText() != "9x");
    // Enter reads the ids again from the table and replaces the entries. The deleted 555555
    // disappears, and pressing twice leaves three ids rather than six.
    QTest::keyClick(w.cboHapusCustID, Qt::Key_Return);
    QTest::keyClick(w.cboHapusCustID, Qt::Key_Return);
    EXPECT_EQ(items(*w.cboHapusCustID), (QStringList{"511111", "522222", "544444"}));
}

// A reset puts the bill fields of one person's customers back to their starting values but keeps
// number, id and name. The second person shows that nobody else's rows are touched.
TEST_F(KolektifPersonsTest, AResetClearsOnePersonsBillsAndKeepsNames)
{
    addPerson(QStringLiteral("BUDI"), {"511111", "522222"});
    addPerson(QStringLiteral("SITI"), {"533333"});
    // No WHERE clause: the customers of both persons get the same filled bill, so any later
    // difference between them comes from the reset.
    terpaduExec(QStringLiteral("UPDATE tblDataCustomer SET nama = 'X', blth = 'Feb14', tagihan = '100', denda = '5', adminBank = "
                               "'2500', totalTagihan = '102505', standMeter = '1-2', status = 'L'"));
    frmData& w = window();
    w.cmdHapusKolektif_Click();
    EXPECT_EQ(environment.dialogs.last().text, "SILAHKAN PILIH NAMA PIC.");

    choose(*w.cboResetDataKolektif, QStringLiteral("BUDI"));
    environment.dialogs.answerNext(DialogAnswer::Cancel);
    w.cmdHapusKolektif_Click();
    // The last box is still the question itself: a cancelled reset adds no message, unlike a
    // cancelled deletion.
    EXPECT_EQ(environment.dialogs.last().text, "Apakah Data Kolektif, `BUDI` akan di Reset");
    EXPECT_EQ(customerRow("511111").value(9), "L");

    environment.dialogs.answerNext(DialogAnswer::Ok);
    w.cmdHapusKolektif_Click();
    // Same values as a newly entered customer has, except that the name X stays.
    EXPECT_EQ(customerRow("511111"), (QStringList{"1", "511111", "X", "", "0", "0", "0", "0", "", "BL", "1"}));
    EXPECT_EQ(customerRow("522222").value(9), "BL");
    EXPECT_EQ(customerRow("533333"), (QStringList{"1", "533333", "X", "Feb14", "100", "5", "2500", "102505", "1-2", "L", "2"}));
    EXPECT_EQ(column(*w.ListView2, 9), (QStringList{"BL", "BL"}));
}

// Each box filters its keys by its own rule: the search box and the id box take digits, while the
// person box takes nothing typed.
TEST_F(KolektifPersonsTest, KeysReachTheBoxesAsTheirRulesSay)
{
    addPerson(QStringLiteral("BUDI"), {"512345678900", "519999999999", "0215551234"});
    frmData& w = shownWindow();
    w.TabStrip1->setCurrentIndex(0);
    w.txtCariIDPelanggan->setFocus();
    // The letter and the blank are dropped, which leaves 5123, and the list narrows with the text.
    // Only the start of an id counts: 0215551234 contains 5123 further on, yet is not listed.
    QTest::keyClicks(w.txtCariIDPelanggan, QStringLiteral("5x12 3"));
    EXPECT_EQ(w.txtCariIDPelanggan->text(), "5123");
    EXPECT_EQ(column(*w.ListView5, 0), QStringList{"512345678900"});
    // Two steps back leave 51. Both ids starting with 51 return, while 0215551234, which has 51 in
    // its middle, stays out.
    QTest::keyClick(w.txtCariIDPelanggan, Qt::Key_Backspace);
    QTest::keyClick(w.txtCariIDPelanggan, Qt::Key_Backspace);
    EXPECT_EQ(column(*w.ListView5, 0), (QStringList{"512345678900", "519999999999"}));
    w.txtCariIDPelanggan->clear();
    EXPECT_EQ(w.ListView5->topLevelItemCount(), 3) << "an emptied box lists every customer";
    QTest::keyClick(w.txtCariIDPelanggan, Qt::Key_Return);
    EXPECT_EQ(environment.dialogs.last().text, "ID Pelanggan tidak boleh kosong");

    struct Case
    {
        QWidget* box;
        QString told;
    };
    w.TabStrip1->setCurrentIndex(1);
    const QList<Case> emptyEnter = {{w.txtCustomerID, "ID Pelanggan tidak boleh kosong"}, {w.cboNamaPIC, "Nama PIC tidak boleh kosong"}};
    for (const Case& c : emptyEnter) {
        c.box->setFocus();
        QTest::keyClick(c.box, Qt::Key_Return);
        EXPECT_EQ(environment.dialogs.last().text, c.told);
        // A box that passes its focus to a proxy makes the proxy the focus widget, so that counts
        // as the focus staying where it was.
        EXPECT_EQ(QApplication::focusWidget(), c.box->focusProxy() ? c.box->focusProxy() : c.box);
    }
    w.txtCustomerID->setFocus();
    // Inserted text is judged as a whole, not character by character as typed keys are: the digits
    // 124 are not picked out of it, the box stays empty.
    w.txtCustomerID->insert(QStringLiteral("12a4")); // as a paste does
    EXPECT_TRUE(w.txtCustomerID->text().isEmpty()) << "a pasted text that is no number is refused";
    w.cboNamaPIC->setFocus();
    QTest::keyClicks(w.cboNamaPIC, QStringLiteral("BUDI"));
    EXPECT_TRUE(w.cboNamaPIC->currentText().isEmpty()) << "the person comes from the list only";
}

// The stored name holds 20 characters. A longer name typed or pasted is told, not cut without a
// word; and a name wider than its box is shown from its first letter wherever it is chosen or
// left, never with its start scrolled away.
TEST_F(KolektifPersonsTest, ALongNameIsToldAndEveryBoxShowsItFromItsFirstLetter)
{
    // Exactly 20 characters: 8, a blank and 11. It fits to the last place, so one more character
    // is too many.
    const QString name = QStringLiteral("MUHAMMAD ABDURRAHMAN");
    const QString tooLong = QStringLiteral("Nama PIC terlalu panjang, paling banyak 20 karakter");
    frmData& w = shownWindow();
    w.TabStrip1->setCurrentIndex(0);
    w.txtNamaPIC->setFocus();
    // The blank and the W are two keys beyond the limit, hence two messages.
    QTest::keyClicks(QApplication::focusWidget(), name + QStringLiteral(" W"));
    EXPECT_EQ(w.txtNamaPIC->text(), name);
    EXPECT_EQ(environment.dialogs.texts(), (QStringList{tooLong, tooLong})) << "each key the box cannot take is told";
    // Selected first, so that the insertion replaces the name instead of adding to a full box. The
    // 28 characters are cut to the first 20 and told once, not once for each character lost.
    w.txtNamaPIC->selectAll();
    w.txtNamaPIC->insert(name + QStringLiteral(" WAHYUDI")); // as a paste does
    EXPECT_EQ(w.txtNamaPIC->text(), name);
    EXPECT_EQ(environment.dialogs.texts(), (QStringList{tooLong, tooLong, tooLong}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.txtAlamatPIC);
    EXPECT_EQ(w.txtNamaPIC->cursorPosition(), 0) << "the name box left shows the name from its start";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Jl. Mawar 12"));
    // The first Enter moves from the address to the save button, the second presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(terpaduRows(QStringLiteral("SELECT nama FROM tblDataPIC")), (QList<QStringList>{{name}}));
    EXPECT_EQ(environment.dialogs.texts().size(), 3) << "a name of 20 characters is saved without a word";

    w.TabStrip1->setCurrentIndex(1);
    for (QComboBox* combo : {w.cboNamaPIC, w.cboHapusDataPIC, w.cboResetDataKolektif}) {
        SCOPED_TRACE(combo == w.cboNamaPIC ? "cboNamaPIC" : combo == w.cboHapusDataPIC ? "cboHapusDataPIC" : "cboResetDataKolektif");
        // Guards the check below: in a box wide enough for the name, the start would be visible
        // wherever the cursor stood.
        ASSERT_GT(combo->fontMetrics().horizontalAdvance(name), combo->lineEdit()->width()) << "the name is wider than its box";
        chooseFromList(combo, name);
        EXPECT_EQ(combo->currentText(), name);
        // A line edit scrolls to keep its cursor in view, so position 0 means the first letter is
        // showing.
        EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
    }
    w.TabStrip1->setCurrentIndex(2);
    chooseFromList(w.cboNamaPICbatch, name);
    EXPECT_EQ(w.cboNamaPICbatch->currentText(), name);
    EXPECT_EQ(w.cboNamaPICbatch->lineEdit()->cursorPosition(), 0);
}
