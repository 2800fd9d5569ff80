/*
 * Tests the window that edits two waiting times, a visible one for the receipt screen and a hidden
 * one for the bill check. Stored values are read when the window is built, so a test writes them
 * to the registry first. Keys and edited text then change the boxes, and the buttons store, reset
 * or close; registryTiming() shows what was really stored, apart from what the boxes display.
 */
#include "core/ClientRegistry.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "TestEnvironment.h"
#include "shell/frmPengaturanWaktuTrx.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString registryTiming(const QString& name)
{
    return readClientValue("t", name);
}

// The key event goes straight to the button, so it works whether or not the button has the focus.
void press(MyButton* button)
{
    QTest::keyClick(button, Qt::Key_Return);
}

// Types into the box as the operator does: the box takes the focus, its text selected, and the
// keys go to the focused widget.
void typeOver(QComboBox* box, const QString& keys)
{
    box->setFocus();
    // With the text selected, the first accepted key replaces it; ignored keys leave it as it was.
    box->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), keys);
}

void typeKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

TEST(frmPengaturanWaktuTrx, LoadShowsTheStoredValuesOrTheDefaults)
{
    {
        TestEnvironment env;
        frmPengaturanWaktuTrx window;
        EXPECT_EQ(window.cboWaktuScreenResi->currentText(), "3");
        EXPECT_EQ(window.cboWaktuCekInfoTagihan->currentText(), "1");
        EXPECT_EQ(window.cboWaktuScreenResi->count(), 5);
        // The window is not shown here, so isVisible() would be false for every child;
        // isVisibleTo() tells whether the child itself is hidden.
        EXPECT_FALSE(window.cboWaktuCekInfoTagihan->isVisibleTo(&window));
        EXPECT_FALSE(window.Label2->isVisibleTo(&window));
        EXPECT_EQ(window.cmdSetBaru->Text(), "Set Baru");
        EXPECT_EQ(window.cmdBatal->Text(), "Tutup");
        EXPECT_EQ(window.lblCopy->text(), QStringLiteral("Copyright \u00A9 Kavra Client - Payment Point"));
    }
    {
        TestEnvironment env;
        // Has to come before the window is built, which reads both values.
        writeClientValue("t", "t_ScreenResi", "57");
        writeClientValue("t", "t_CekInfoTagihan", "2");
        frmPengaturanWaktuTrx window;
        EXPECT_EQ(window.cboWaktuScreenResi->currentText(), "5") << "cut to one character";
        EXPECT_EQ(window.cboWaktuCekInfoTagihan->currentText(), "2");
    }
}

TEST(frmPengaturanWaktuTrx, DigitsOnlyEnterGoesOnAndSetBaruStores)
{
    TestEnvironment env;
    frmPengaturanWaktuTrx window;
    window.show();
    // Without an active window focusWidget() can be null, and the typed keys would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    typeOver(window.cboWaktuScreenResi, "x-");
    EXPECT_EQ(window.cboWaktuScreenResi->currentText(), "3") << "other keys are ignored";
    // End drops the selection and puts the cursor behind the 3, where Backspace would otherwise
    // delete it.
    typeKey(Qt::Key_End);
    typeKey(Qt::Key_Backspace);
    EXPECT_EQ(window.cboWaktuScreenResi->currentText(), "3") << "Backspace types no digit either";
    press(window.cmdSetBaru);
    EXPECT_EQ(registryTiming("t_ScreenResi"), "3") << "a letter never reaches the registry";

    typeOver(window.cboWaktuScreenResi, "7");
    EXPECT_EQ(window.cboWaktuScreenResi->currentText(), "7");
    // Sent without typeOver(), so nothing is selected and the 9 would be added behind the 7.
    QTest::keyClicks(QApplication::focusWidget(), "9");
    EXPECT_EQ(window.cboWaktuScreenResi->currentText(), "7") << "a second character is cut";
    typeKey(Qt::Key_Return);
    EXPECT_TRUE(window.cmdSetBaru->hasFocus());

    press(window.cmdSetBaru);
    EXPECT_EQ(registryTiming("t_ScreenResi"), "7");
    // The hidden box is stored along with the visible one, with its default of 1.
    EXPECT_EQ(registryTiming("t_CekInfoTagihan"), "1");
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
    EXPECT_TRUE(window.isVisible());

    // Zero counts as a value and is not treated as empty.
    typeOver(window.cboWaktuScreenResi, "0");
    press(window.cmdSetBaru);
    EXPECT_EQ(registryTiming("t_ScreenResi"), "0");
}

TEST(frmPengaturanWaktuTrx, EmptyCountdownIsRefusedByTutupAndSetBaru)
{
    TestEnvironment env;
    writeClientValue("t", "t_ScreenResi", "4");
    frmPengaturanWaktuTrx window;
    window.show();
    // Set from code because the keyboard cannot empty the box by Backspace, as the key test shows.
    window.cboWaktuScreenResi->setEditText("");

    press(window.cmdBatal);
    EXPECT_EQ(env.dialogs.texts(),
              QStringList{"Jeda waktu Screen Resi tidak boleh kosong, silahkan Jeda waktu Screen Resi"});
    EXPECT_EQ(env.dialogs.last().icon, DialogIcon::Information);
    EXPECT_EQ(env.dialogs.last().title, "Kavra Client");
    EXPECT_TRUE(window.isVisible());

    press(window.cmdSetBaru);
    EXPECT_EQ(env.dialogs.last().text,
              "Jeda Waktu Screen Resi tidak boleh kosong, silahkan pilih Waktu Screen Resi!");
    // The refused save leaves the stored 4 in place.
    EXPECT_EQ(registryTiming("t_ScreenResi"), "4");

    // Both boxes are empty from here on, and each button's last message names this one.
    window.cboWaktuCekInfoTagihan->setEditText("");
    press(window.cmdSetBaru);
    EXPECT_EQ(env.dialogs.last().text, "Jeda Waktu Inquiry tidak boleh kosong, silahkan pilih jumlah waktu!");
    press(window.cmdBatal);
    EXPECT_EQ(env.dialogs.last().text,
              "Jeda waktu Cek Info Tagihan tidak boleh kosong, silahkan pilih Jeda Waktu Cek Info Tagihan");
    EXPECT_TRUE(window.isVisible());
}

TEST(frmPengaturanWaktuTrx, DefaultWritesThreeAndOneAndTutupClosesWithoutWriting)
{
    TestEnvironment env;
    frmPengaturanWaktuTrx window;
    window.show();
    // Differs from the default 3, so it shows whether a button touches the box or the registry.
    window.cboWaktuScreenResi->setEditText("5");

    press(window.cmdDefault);
    EXPECT_EQ(registryTiming("t_ScreenResi"), "3");
    EXPECT_EQ(registryTiming("t_CekInfoTagihan"), "1");
    EXPECT_EQ(window.cboWaktuScreenResi->currentText(), "5") << "the box keeps what it shows";

    press(window.cmdBatal);
    EXPECT_FALSE(window.isVisible());
    // A 5 here would mean that closing had stored the edited box.
    EXPECT_EQ(registryTiming("t_ScreenResi"), "3");
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
}

TEST(frmPengaturanWaktuTrx, FooterBandLiesBelowTheButtonsInsideTheWindow)
{
    TestEnvironment env;
    frmPengaturanWaktuTrx window;
    window.show();
    // geometry() is relative to the parent, so these comparisons hold only while band, buttons and
    // label share one parent.
    const QRect band = window.footerBand->geometry();
    for (MyButton* button : {window.cmdSetBaru, window.cmdDefault, window.cmdBatal}) {
        SCOPED_TRACE(button->Text().toStdString());
        // bottom() is the last row inside the button: one with top 100 and height 30 ends at 129,
        // so a band starting at 130 passes.
        EXPECT_GT(band.top(), button->geometry().bottom());
    }
    EXPECT_TRUE(window.rect().contains(band));
    EXPECT_TRUE(band.contains(window.lblCopy->geometry()));
}
