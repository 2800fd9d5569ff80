/*
 * Drives the collective payment window through its public controls and handlers, and compares what
 * it then shows or leaves behind with literal expectations. The persons and customers a test needs
 * are added before `window()` is first called, because loading the window is what fills the combos
 * and lists. Dialog answers are queued in the fixture's environment ahead of the click that asks
 * for them. Closing the window unloads it, and the next `window()` call gives a fresh one, which
 * lets one test compare two lifetimes.
 */
#include "KolektifWindowFixture.h"

#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/AppMessages.h"

#include <QAbstractItemView>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

using KolektifWindowTest = KolektifWindowFixture;

// A part of a list or grid (its headers, scroll bars, corner button) is the view's own business.
bool insideItemView(const QWidget* control)
{
    // The climb starts at the parent, so an item view itself does not count as inside one and its
    // own place is still checked; only what lies beneath it is skipped.
    for (const QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(parent))
            return true;
    }
    return false;
}

// Every caption of a shown page reads whole and every control lies inside its parent.
QStringList layoutFaults(QWidget& page)
{
    QStringList faults;
    // The search goes through all levels of children. `isVisibleTo` leaves out what is hidden
    // within the page, so the frames of the tabs not chosen add no faults.
    for (QWidget* control : page.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&page) || control->inherits("QMenu") || insideItemView(control))
            continue;
        // `geometry()` is given in the parent's coordinates, so it has to be compared with the
        // parent's `rect()`, which starts at 0,0, and not with the page's.
        const QRect inside = control->parentWidget()->rect();
        if (!inside.contains(control->geometry()))
            faults << QStringLiteral("outside its parent: %1 %2").arg(control->metaObject()->className(), control->objectName());
        QString text;
        int room = control->width();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            text = label->text();
            // The frame takes its width on both sides and 3 more pixels are held back: a label 100
            // wide with a frame of 1 has 100 - (2 + 3) = 95 for its text.
            room -= 2 * label->frameWidth() + 3;
        } else if (auto* button = qobject_cast<MyButton*>(control)) {
            text = button->Text();
            room -= 8;
        } else if (auto* push = qobject_cast<QPushButton*>(control)) {
            text = push->text();
            room -= 8;
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            text = box->title();
            room -= 16;
        }
        // Controls of other kinds leave the text empty and pass. The text is measured as one line,
        // so a caption meant to wrap would be reported as cut.
        if (!text.isEmpty() && control->fontMetrics().horizontalAdvance(text) > room)
            faults << QStringLiteral("cut caption: \"%1\"").arg(text);
    }
    return faults;
}

} // namespace

TEST_F(KolektifWindowTest, EveryPageShowsItsCaptionsWholeAtTheWindowsSize)
{
    addPerson(QStringLiteral("BUDI"), {QStringLiteral("512345678900")});
    frmData& w = window();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Kavra Client-Pembayaran-Pembayaran Terpadu");
    EXPECT_EQ(w.size(), QSize(745, 450));
    QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/screens"));
    for (int tab = 0; tab < 3; ++tab) {
        w.TabStrip1->setCurrentIndex(tab);
        SCOPED_TRACE(w.TabStrip1->tabText(tab).toStdString());
        // Comparing with an empty list, not a count, makes a failure print each fault in words.
        EXPECT_EQ(layoutFaults(w), QStringList());
        w.grab().save(QStringLiteral(KAVRA_BINARY_DIR "/screens/frmData-%1.png").arg(tab + 1));
    }
    // Long sample values stand in the progress labels for the same check. The loop has left the
    // third tab current, so that is the page measured here.
    w.Label5->setText(QStringLiteral("BUDI"));
    w.Label4->setText(QStringLiteral("5123456789012"));
    w.Label14->setText(QStringLiteral("Proses Pembayaran harap tunggu..!!"));
    w.Label29->setText(QStringLiteral("Rp. 1,234,567,890"));
    EXPECT_EQ(layoutFaults(w), QStringList());
    w.grab().save(QStringLiteral(KAVRA_BINARY_DIR "/screens/frmData-progress.png"));
}

TEST_F(KolektifWindowTest, LoadFillsTheCombosAndShowsTheFirstTab)
{
    addPerson(QStringLiteral("BUDI"), {QStringLiteral("512345678900"), QStringLiteral("512345678901")});
    addPerson(QStringLiteral("SITI"), {QStringLiteral("0215551234")});
    frmData& w = window();
    for (QComboBox* combo : {w.cboNamaPIC, w.cboNamaPICbatch, w.cboHapusDataPIC, w.cboResetDataKolektif})
        EXPECT_EQ(items(*combo), (QStringList{"BUDI", "SITI"}));
    // The id box lists the customers of both persons in the order they were added, without a
    // person being chosen first.
    EXPECT_EQ(items(*w.cboHapusCustID), (QStringList{"512345678900", "512345678901", "0215551234"}));
    EXPECT_EQ(items(*w.cboStatusTrx), (QStringList{"BL", "L", "BB"}));
    EXPECT_EQ(column(*w.ListView3, 1), (QStringList{"BUDI", "SITI"}));
    EXPECT_EQ(column(*w.ListView3, 2), (QStringList{"Jl. Mawar 1", "Jl. Mawar 1"}));
    EXPECT_TRUE(w.cboNamaPICbatch->currentText().isEmpty()) << "the combos' texts stay empty while they are filled";
    EXPECT_EQ(w.lblcopy->text(), QString::fromUtf8("Copyright \u00A9 Kavra Client - Payment Point"));
    EXPECT_TRUE(w.Frame3->isVisibleTo(&w));
    EXPECT_FALSE(w.Frame2->isVisibleTo(&w));
    EXPECT_FALSE(w.Frame12->isVisibleTo(&w));
}

TEST_F(KolektifWindowTest, EachTabShowsItsFrameAndRefillsOrEmptiesItsPersonBoxes)
{
    addPerson(QStringLiteral("BUDI"), {QStringLiteral("512345678900")});
    frmData& w = window();
    // A typed name outlives the change to the second tab but not the change to the third, which
    // the checks below tell apart.
    w.cboNamaPIC->setEditText(QStringLiteral("BUDI"));
    w.TabStrip1->setCurrentIndex(1);
    EXPECT_TRUE(w.Frame2->isVisibleTo(&w));
    EXPECT_EQ(w.cboHapusCustID->count(), 0) << "the data tab empties the id list the load filled";
    EXPECT_EQ(w.cboNamaPIC->currentText(), "BUDI");

    // Choosing the person fills `ListView1` even though its tab is not current yet; the last check
    // relies on these rows.
    choose(*w.cboNamaPICbatch, QStringLiteral("BUDI"));
    w.TabStrip1->setCurrentIndex(2);
    EXPECT_TRUE(w.Frame12->isVisibleTo(&w));
    EXPECT_TRUE(w.cboNamaPIC->currentText().isEmpty());
    EXPECT_TRUE(w.cboNamaPICbatch->currentText().isEmpty());
    EXPECT_EQ(items(*w.cboNamaPICbatch), QStringList{"BUDI"}) << "refilled once, not appended to";
    EXPECT_EQ(items(*w.cboHapusDataPIC), QStringList{"BUDI"});
    EXPECT_EQ(column(*w.ListView1, 1), QStringList{"512345678900"}) << "the lists keep their rows until a person is chosen";
}

TEST_F(KolektifWindowTest, ClosingEmptiesTheProductAndLetsTheMainWindowRefresh)
{
    frmData& w = window();
    w.show();
    // The PIN is set so that the window loaded after the close can show it did not inherit it.
    w.kolektifExchange.pin = QStringLiteral("123456");
    // The key goes to a child control, so Escape has to close the window from wherever the focus
    // is, not only from the window itself.
    QTest::keyClick(w.TabStrip1, Qt::Key_Escape);
    EXPECT_FALSE(frmData::isLoaded());
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(GatewayExchange::instance().productCode.isEmpty());

    frmData& again = window();
    EXPECT_TRUE(again.kolektifExchange.pin.isEmpty());
    // The cancel handler is the second way out and has to unload the window just as Escape did,
    // raising the count to 2.
    again.cmdBatalBatchPayment_Click();
    EXPECT_FALSE(frmData::isLoaded());
    EXPECT_EQ(unloads, 2);
}

// While the window shows, the boxes it asks are its own, so that a window manager keeps it over the
// main window while they show: the run's confirmation, its PIN box and its notice. Once it is gone,
// a box asked without an owner has none.
TEST_F(KolektifWindowTest, TheBoxesItAsksWhileItShowsAreItsOwn)
{
    frmData& w = window();
    w.show();
    // Both replies are queued first because the handler asks its boxes before it returns.
    environment.dialogs.answerNext(DialogAnswer::Ok);
    environment.dialogs.typeNext(QStringLiteral("123456"));
    w.cmdBayar_Click();
    const QList<DialogRecord>& boxes = environment.dialogs.boxes();
    // An assertion that stops the test, since `last()` below needs a box to read. No person was
    // added, so the run ends at the notice that no customer id is left.
    ASSERT_EQ(boxes.size(), 3) << environment.dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(boxes.last().text, QStringLiteral("Sudah tidak ada ID Pelanggan"));
    for (const DialogRecord& box : boxes)
        EXPECT_EQ(box.owner.data(), &w) << box.text.toStdString();

    w.close();
    showInformation(QStringLiteral("Sesudah"));
    EXPECT_EQ(environment.dialogs.last().owner.data(), nullptr);
}
