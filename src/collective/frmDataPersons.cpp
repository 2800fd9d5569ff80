// The collective window's first two tabs: persons in charge and their customers, and the keys of
// the window's entry boxes and combos.

#include "collective/frmData.h"

#include "core/AppMessages.h"
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "gateway/KolektifData.h"
#include "collective/KolektifMessages.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/SkipFailingSteps.h"
#include "core/TextNumbers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

// Builds the error without throwing it; picIdOf throws it, and the click handlers' catch blocks
// pass it to reportButtonFailure.
KavraError noCurrentRecord()
{
    return KavraError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                                           "operation requires a current record."),
                      QStringLiteral("frmData"));
}

// An unknown name ends in an exception, so a caller never goes on with a missing id.
// cmdHapus_Click and resetDataKolektif ask findPicId themselves, because there a name without a
// person is an ordinary outcome and not a failure.
QString picIdOf(const QString& exactName)
{
    const std::optional<QString> id = KolektifData::findPicId(exactName);
    if (!id)
        throw noCurrentRecord();
    return *id;
}

bool isEnter(int key)
{
    // Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter); the entry
    // rules treat both alike.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isDigitOrBackspace(int key, const QString& text)
{
    // Only the ten ASCII digits count, and only as a single character: "7" passes, "a" and digits
    // of other scripts do not. Delete is not in the set, so in the customer number boxes it is
    // taken like a letter.
    return key == Qt::Key_Backspace || (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'));
}

// A key that puts or removes a character: what a key filter decides about.
bool changesText(int key, const QString& text)
{
    // Arrow keys carry no text and Tab carries a control character, so neither counts as a change
    // and both keep working in boxes that refuse typing.
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || (!text.isEmpty() && text.at(0).isPrint());
}

} // namespace

bool frmData::eventFilter(QObject* watched, QEvent* event)
{
    // Keys of an editable combo arrive at its inner line edit, while entryKeyPress compares
    // against the combos themselves. The loop below therefore swaps the line edit for its combo;
    // any other widget goes on unchanged.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QObject* box = watched;
        for (QComboBox* combo : {cboNamaPIC, cboHapusCustID, cboNamaPICbatch}) {
            if (watched == combo->lineEdit())
                box = combo;
        }
        // Returning true ends the event here, so the box never sees a key that entryKeyPress has
        // taken.
        if (entryKeyPress(box, key->key(), key->text()))
            return true;
    } else if (event->type() == QEvent::FocusOut && watched == txtNamaPIC) {
        txtNamaPIC->home(false); // the name left behind reads from its first letter
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A press inside a tree widget is delivered to its viewport, not to the widget, so the
        // viewport is what is compared. The event still goes on to the base class below and is not
        // consumed by listMouseDown having run.
        for (QTreeWidget* list : {ListView1, ListView4, ListView5}) {
            if (watched == list->viewport()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                listMouseDown(list, mouse->button(), mouse->globalPosition().toPoint());
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The key rules of the entry boxes: which keys reach the box and what Enter does. true when the
// key was taken here.
bool frmData::entryKeyPress(QObject* box, int key, const QString& text)
{
    // The common Enter rule: an empty box gives the message and keeps the focus, a filled one
    // hands the focus to next, and a null next leaves it where it is. It returns true in either
    // case, because an Enter passed on to QDialog could press the default button.
    const auto enterRule = [&](QWidget* self, const QString& current, QWidget* next, const QString& emptyText) {
        if (current.isEmpty()) {
            showInformation(emptyText);
            self->setFocus();
        } else if (next) {
            next->setFocus();
        }
        return true;
    };
    SkipFailingSteps steps;
    // Declared outside the step, so that whatever the step had decided can still be returned after
    // it.
    bool taken = false;
    steps([&] {
        // For the three plain text boxes the key is part of the condition: any key but Enter falls
        // through the whole chain, taken stays false and the typing reaches the box.
        if (box == txtNamaPIC && isEnter(key))
            taken = enterRule(txtNamaPIC, txtNamaPIC->text(), txtAlamatPIC, QStringLiteral("Nama PIC tidak boleh kosong"));
        else if (box == txtAlamatPIC && isEnter(key))
            taken = enterRule(txtAlamatPIC, txtAlamatPIC->text(), cmdSimpanDataPIC, QStringLiteral("Alamat PIC tidak boleh kosong"));
        else if (box == txtNamaPIChapus && isEnter(key))
            taken = enterRule(txtNamaPIChapus, txtNamaPIChapus->text(), cmdHapus,
                              QStringLiteral("Silahkan masukkan nama PIC yang akan dihapus"));
        else if (box == txtCariIDPelanggan || box == txtCustomerID) {
            // Both customer number boxes take digits only: "a" is taken here, "7" and Backspace
            // reach the box, and so do the arrows, since they change no text. Enter in
            // txtCustomerID moves to the save button; in the search box a filled text leaves the
            // focus in place.
            auto* edit = static_cast<QLineEdit*>(box);
            if (isEnter(key))
                taken = enterRule(edit, edit->text(), box == txtCustomerID ? static_cast<QWidget*>(cmdSimpanDataCustomer) : nullptr,
                                  QStringLiteral("ID Pelanggan tidak boleh kosong"));
            else
                taken = changesText(key, text) && !isDigitOrBackspace(key, text);
        } else if (box == cboNamaPIC) {
            // Every key that would change the text is taken, so the name can be chosen from the
            // list but not typed, although the combo has a line edit.
            if (isEnter(key))
                taken = enterRule(cboNamaPIC, cboNamaPIC->currentText(), txtCustomerID, QStringLiteral("Nama PIC tidak boleh kosong"));
            else
                taken = changesText(key, text);
        } else if (box == cboHapusCustID) {
            // Decided before the list is refilled, so the answer about the key does not depend on
            // how the refill ends.
            taken = isEnter(key) || changesText(key, text);
            if (isEnter(key)) {
                emptyCustomerIdList();
                // The numbers listed belong to the person in cboHapusDataPIC, not to the text of
                // the combo that received the key. Without a person the list stays empty and the
                // focus does not move.
                if (!cboHapusDataPIC->currentText().isEmpty()) {
                    listCustomerIDHapus(cboHapusDataPIC->currentText());
                    cmdHapusCustomer->setFocus();
                }
            }
        } else if (box == cboNamaPICbatch) {
            // Typing is refused as in cboNamaPIC; Enter goes on to the pay button only when a
            // person is chosen.
            taken = isEnter(key) || changesText(key, text);
            if (isEnter(key)) {
                if (cboNamaPICbatch->currentText().isEmpty())
                    showInformation(QStringLiteral("Silahkan pilih nama PIC"));
                else
                    cmdBayar->setFocus();
            }
        }
    });
    return taken;
}

void frmData::emptyCustomerIdList()
{
    // Clearing the combo and setting its text can emit its change signals; m_filling is true while
    // they go out. The scope guard resets it even when a step throws. It always ends as false, not
    // as its former value, so a caller that needs the flag must set it after this call.
    m_filling = true;
    const auto done = qScopeGuard([this] { m_filling = false; });
    cboHapusCustID->clear();
    cboHapusCustID->setEditText(QString());
}

// Empties the combo before the member function given as filler runs, so no earlier name survives
// beside the ones it adds. Unlike emptyCustomerIdList, it leaves m_filling alone.
void frmData::refillCombo(QComboBox* combo, void (frmData::*filler)())
{
    combo->clear();
    combo->setEditText(QString());
    (this->*filler)();
}

// A person of the typed name exists: told, and the name box takes the focus. Failures rise.
bool frmData::warnDuplicatePIC()
{
    // The comparison is of the whole text, untrimmed and case-sensitive: "Ani" and "ani" are two
    // different persons here.
    const QString name = txtNamaPIC->text();
    if (!KolektifData::picNames().contains(name))
        return false;
    showInformation(QStringLiteral("Nama PIC : ") + name + QStringLiteral(" sudah ada"));
    txtNamaPIC->setFocus();
    return true;
}

// After a failed check the save goes on as if no person of that name existed.
bool frmData::checkDuplicatePIC()
{
    try {
        return warnDuplicatePIC();
    } catch (const std::exception& error) {
        // An error without a description passes without a report. Either way the function ends
        // with false, and the caller goes on to the insert.
        if (!ErrorRecord::from(error).description.isEmpty())
            reportError(error);
    }
    return false;
}

// An empty name or address is refused (told, the box focused).
bool frmData::picEntryIncomplete()
{
    // The second check runs only when the first one passes, so with both boxes empty the operator
    // gets one message, about the name, and the focus rests there.
    return refusedAsEmpty(txtNamaPIC->text(), txtNamaPIC, QStringLiteral("Nama PIC tidak boleh kosong"))
        || refusedAsEmpty(txtAlamatPIC->text(), txtAlamatPIC, QStringLiteral("Alamat PIC tidak boleh kosong"));
}

// Stores a new person, then brings the person list and the four combos that offer persons up to
// date. The entry boxes are cleared only after the insert, so a failed insert leaves the typed
// text for another try.
void frmData::cmdSimpanDataPIC_Click()
{
    try {
        // The empty check comes first, so the stored names are not searched for an empty name.
        if (picEntryIncomplete() || checkDuplicatePIC())
            return;
        KolektifData::insertPic(txtNamaPIC->text(), txtAlamatPIC->text());
        fillListPIC();
        // The last row is at count - 1, for example index 11 of 12 rows; an empty list has no such
        // row and is left alone.
        if (ListView3->topLevelItemCount() > 0)
            ListView3->scrollToItem(ListView3->topLevelItem(ListView3->topLevelItemCount() - 1));
        txtNamaPIC->clear();
        txtAlamatPIC->clear();
        txtNamaPIC->setFocus();
        refillCombo(cboNamaPIC, &frmData::fillComboNamaPIC);
        refillCombo(cboNamaPICbatch, &frmData::fillComboNamaPICbatch);
        refillCombo(cboHapusDataPIC, &frmData::fillComboHapusDataPIC);
        refillCombo(cboResetDataKolektif, &frmData::fillComboResetDataKolektif);
    } catch (const std::exception& error) {
        reportButtonFailure(error);
    }
}

// The customer entry's checks and its row: an empty person or number and a number stored under
// any person are refused (told, the box focused): false then. selectedPicId names the person.
bool frmData::insertCustomerOfEntry()
{
    const QString customerId = txtCustomerID->text();
    if (refusedAsEmpty(cboNamaPIC->currentText(), cboNamaPIC, QStringLiteral("Nama PIC tidak boleh kosong")))
        return false;
    if (refusedAsEmpty(customerId, txtCustomerID, QStringLiteral("ID Pelanggan tidak boleh kosong")))
        return false;
    if (KolektifData::customerExists(customerId)) {
        showInformation(QStringLiteral("ID Pelanggan : ") + customerId + QStringLiteral(" Sudah ada"));
        txtCustomerID->setFocus();
        return false;
    }
    // An unknown person makes picIdOf throw before the insert, so no customer is stored without an
    // owner, and selectedPicId then keeps its earlier value.
    selectedPicId = picIdOf(cboNamaPIC->currentText());
    KolektifData::insertCustomer(selectedPicId, customerId);
    return true;
}

// The entry is ready for the next number of the same person.
void frmData::readyForNextCustomer()
{
    // "0" rather than an empty text: cmdHapusCustomer_Click passes this member through
    // convertToInt16, and "0" is still a number.
    selectedPicId = QStringLiteral("0");
    txtCustomerID->clear();
    txtCustomerID->setFocus();
}

// Stores one customer number and refreshes the lists that show it. cboNamaPIC is not refilled, so
// the chosen person stands and the next number can be entered at once. On a refusal
// insertCustomerOfEntry has already told the operator, and nothing is refreshed.
void frmData::cmdSimpanDataCustomer_Click()
{
    try {
        const QString picName = cboNamaPIC->currentText();
        if (!insertCustomerOfEntry())
            return;
        fillListCustomerPIC(picName);
        if (ListView2->topLevelItemCount() > 0)
            ListView2->scrollToItem(ListView2->topLevelItem(ListView2->topLevelItemCount() - 1));
        // The person combo is emptied before the numbers are listed, because
        // cboHapusDataPIC_Change empties the number list; the other way round it could wipe the
        // numbers just filled in.
        emptyCustomerIdList();
        cboHapusDataPIC->clear();
        cboHapusDataPIC->setEditText(QString());
        listCustomerIDHapus(picName);
        refillCombo(cboNamaPICbatch, &frmData::fillComboNamaPICbatch);
        fillComboHapusDataPIC();
        readyForNextCustomer();
    } catch (const std::exception& error) {
        reportButtonFailure(error);
    }
}

void frmData::cboNamaPIC_Click()
{
    SkipFailingSteps steps;
    // Run as a step of SkipFailingSteps; this handler makes no report of its own.
    steps([this] { fillListCustomerPIC(cboNamaPIC->currentText()); });
}

// Deletes a person in up to two rounds. One without customers is deleted at once. One with
// customers stays: after a second question only the customers are deleted, and the person's own
// row needs another click, which then finds no customers.
void frmData::cmdHapusDataPIC_Click()
{
    try {
        const QString name = cboHapusDataPIC->currentText();
        if (!KolektifData::anyPic()) {
            showInformation(QStringLiteral("sudah tidak ada data"));
            return;
        }
        if (askYesNo(QStringLiteral("PIC : ") + name + QStringLiteral(", AKAN DIHAPUS ?")) != DialogAnswer::Yes) {
            showInformation(QStringLiteral("HAPUS DATA PIC : ") + name + QStringLiteral(", TELAH DIBATALKAN."));
            return;
        }
        if (name.isEmpty())
            return;
        // The chosen person's own id: its row and its customers are found by it, never by a second
        // lookup of the name (a name with a trailing blank is another person).
        const QString picId = picIdOf(name);
        selectedPicId = picId;
        // The stored rows decide here, not what the window's list happens to show.
        if (KolektifData::customerRows(picId).isEmpty()) {
            KolektifData::deletePic(picId);
            showInformation(QStringLiteral("NAMA PIC : ") + name + QStringLiteral(", TELAH DIHAPUS!"));
            refillCombo(cboNamaPIC, &frmData::fillComboNamaPIC);
            refillCombo(cboNamaPICbatch, &frmData::fillComboNamaPICbatch);
            fillListPIC();
            cboHapusDataPIC->setEditText(QString());
            refillCombo(cboHapusDataPIC, &frmData::fillComboHapusDataPIC);
            cboHapusDataPIC->setFocus();
            refillCombo(cboResetDataKolektif, &frmData::fillComboResetDataKolektif);
            return;
        }
        // The customers are brought into the list before the question, so the operator can see
        // which ones a Yes would delete.
        fillListCustomerPIC(name);
        if (askYesNo(QStringLiteral("PIC : ") + name + QStringLiteral(", MASIH MEMILIKI ID PELANGGAN.\r\n"
                                                                      "APAKAH SELURUH ID PELANGGAN AKAN DIHAPUS ?"))
            != DialogAnswer::Yes) {
            showInformation(QStringLiteral("HAPUS DATA ID PELANGGAN, PIC : ") + name + QStringLiteral(", TELAH DIBATALKAN."));
            return;
        }
        // Removes the customers only; deletePic is not called on this path.
        KolektifData::deleteCustomersOfPic(picId);
        showMessage(QStringLiteral("SELURUH ID PELANGGAN, PIC : ") + name + QStringLiteral(", TELAH DIHAPUS."));
    } catch (const std::exception& error) {
        reportButtonFailure(error);
    }
}

// The hidden delete by typed name. A person who still has customers stays: its customers would be
// left without a person, and the next person saved could take over its id and with it them.
void frmData::cmdHapus_Click()
{
    try {
        const QString name = txtNamaPIChapus->text();
        if (!KolektifData::anyPic()) {
            showInformation(QStringLiteral("sudah tidak ada data"));
            return;
        }
        if (askYesNo(QStringLiteral("Nama PIC : ") + name + QStringLiteral(" akan dihapus")) != DialogAnswer::Yes) {
            showInformation(QStringLiteral("Silahkan masukkan Nama PIC yang akan dihapus"));
            txtNamaPIChapus->setFocus();
            return;
        }
        if (name.isEmpty())
            return;
        // Asks findPicId directly and not through picIdOf, so a mistyped name gives a message and
        // the focus back instead of a reported error.
        const std::optional<QString> picId = KolektifData::findPicId(name);
        if (!picId) {
            showInformation(QStringLiteral("Tidak ada nama PIC : ") + name);
            txtNamaPIChapus->setFocus();
            return;
        }
        // Must stand before the delete: this path offers no removal of customers, it only refuses.
        if (!KolektifData::customerRows(*picId).isEmpty()) {
            showInformation(QStringLiteral("PIC : ") + name + QStringLiteral(", MASIH MEMILIKI ID PELANGGAN."));
            txtNamaPIChapus->setFocus();
            return;
        }
        // The person's own row, by its id: a name with a trailing blank is another person.
        KolektifData::deletePic(*picId);
        refillCombo(cboNamaPIC, &frmData::fillComboNamaPIC);
        refillCombo(cboNamaPICbatch, &frmData::fillComboNamaPICbatch);
        fillListPIC();
        txtNamaPIChapus->clear();
        txtNamaPIChapus->setFocus();
    } catch (const std::exception& error) {
        reportButtonFailure(error);
    }
}

// Follows the text of the person combo. The number list is emptied first, so the numbers of the
// former name do not stay under a new one; an empty name leaves it empty.
void frmData::cboHapusDataPIC_Change()
{
    emptyCustomerIdList();
    if (!cboHapusDataPIC->currentText().isEmpty())
        listCustomerIDHapus(cboHapusDataPIC->currentText());
}

// A choice from the list does what a change of text does and also shows the person's customers in
// the window's customer list.
void frmData::cboHapusDataPIC_Click()
{
    emptyCustomerIdList();
    listCustomerIDHapus(cboHapusDataPIC->currentText());
    fillListCustomerPIC(cboHapusDataPIC->currentText());
}

void frmData::cmdHapusCustomer_Click()
{
    try {
        // Both texts are copied first: emptyCustomerIdList clears the number combo later on, and
        // the refills need the person's name to the end.
        const QString picName = cboHapusDataPIC->currentText();
        const QString customerId = cboHapusCustID->currentText();
        if (refusedAsEmpty(picName, cboHapusDataPIC, QStringLiteral("Nama PIC tidak boleh kosong")))
            return;
        if (askYesNo(QStringLiteral("ID PELANGGAN : ") + customerId + QStringLiteral(", AKAN DIHAPUS ?")) != DialogAnswer::Yes)
            return;
        if (refusedAsEmpty(customerId, cboHapusCustID, QStringLiteral("Silahkan pilih ID Pelanggan yang akan dihapus")))
            return;
        // The number alone is enough to find the row, because insertCustomerOfEntry refuses a
        // number already stored under any person. When nothing was deleted, the lists stay as they
        // are.
        if (!KolektifData::deleteCustomer(customerId)) {
            showInformation(QStringLiteral("sudah tidak ada data"));
            return;
        }
        showInformation(QStringLiteral("ID PELANGGAN : ") + customerId + QStringLiteral(", TELAH DIHAPUS."));
        emptyCustomerIdList();
        listCustomerIDHapus(picName);
        fillListCustomerPIC(picName);
        // The remaining customers are renumbered after the delete, and the list is filled a second
        // time to show the new numbers. The id goes through a 16-bit conversion, so it has to lie
        // within -32768 to 32767.
        renumberNoKolektif(convertToInt16(selectedPicId));
        fillListCustomerPIC(picName);
        cboHapusCustID->setFocus();
    } catch (const std::exception& error) {
        reportButtonFailure(error);
    }
}

void frmData::cboResetDataKolektif_Click()
{
    fillListCustomerPIC(cboResetDataKolektif->currentText());
}

// Catches its own failures, so cmdHapusKolektif_Click goes on to refill the list after a failed
// reset too, and the list then shows what is stored. A name without a person ends here without a
// message.
void frmData::resetDataKolektif()
{
    try {
        const std::optional<QString> picId = KolektifData::findPicId(cboResetDataKolektif->currentText());
        if (!picId)
            return;
        selectedPicId = *picId;
        KolektifData::resetCustomersOfPic(*picId);
    } catch (const std::exception& error) {
        if (!ErrorRecord::from(error).description.isEmpty())
            reportError(error);
    }
}

void frmData::cmdHapusKolektif_Click()
{
    try {
        const QString name = cboResetDataKolektif->currentText();
        if (refusedAsEmpty(name, cboResetDataKolektif, QStringLiteral("SILAHKAN PILIH NAMA PIC.")))
            return;
        // An OK/Cancel box, so the answer is compared with Ok and not with Yes as in the other
        // questions; any other answer leaves the data alone.
        if (showMessage(QStringLiteral("Apakah Data Kolektif, `") + name + QStringLiteral("` akan di Reset"), DialogIcon::Question,
                        DialogButtons::OkCancel)
            != DialogAnswer::Ok)
            return;
        resetDataKolektif();
        fillListCustomerPIC(name);
    } catch (const std::exception& error) {
        showInformation(QStringLiteral("Error description : ") + ErrorRecord::from(error).description
                        + QStringLiteral(", Silahkan Hubungi Layanan Pelanggan Kavra."));
        reportError(error);
    }
}

void frmData::txtCariIDPelanggan_Change()
{
    // The search runs again at each change of the text, as a step of SkipFailingSteps.
    SkipFailingSteps steps;
    steps([this] { searchCustomerKolektif(); });
}
