/*
 * Drives the main window by calling its handlers and widgets, then checks what reaches the
 * operator, Setting.ini, the shell and the collective window. Tests build a MainFixture, which
 * provisions the program folder through PosFixture and hands the window a RecordingServices, so
 * that ending the process or opening the collective window becomes a count instead of an event.
 * Whatever the load is meant to show has to be written before open(), because the window reads it
 * as it is made. Answers to questions are queued before the call that asks them. Tests that close
 * the window hold it in a QPointer, since it may be deleted under them.
 */
#include "PosFixture.h"

#include "core/GatewayExchange.h"
#include "shell/MenuControl.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "platform/PrivateProfile.h"
#include "shell/ServiceFeed.h"
#include "collective/frmData.h"
#include "shell/frmLogin.h"
#include "shell/frmMain1.h"
#include "translog/TransactionTableModel.h"
#include "support/SigningFixture.h"
#include "support/TimerDriving.h"
#include "controls/xFrame.h"
#include "shell/frmprogressBar.h"
#include "shell/UpdateDownload.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Records the exit and the collective window's show and unload instead of doing them; with
// realCollectiveWindow the collective window is the program's.
struct RecordingServices : MainWindowServices {
    // Counts the request and returns, so the code after an exit runs on and the test can look at
    // what it left behind.
    void endProcess() override { ++ended; }
    // Notes the product code that stands in the shared GatewayExchange at the moment of the call.
    // That ties the order to the result: the menu item has to set the code before it asks for the
    // window, or an old or empty code lands in the list.
    void showCollectiveWindow(frmMain1& main) override
    {
        if (realCollectiveWindow)
            MainWindowServices::showCollectiveWindow(main);
        else
            collectiveProducts << GatewayExchange::instance().productCode;
    }
    // Counts the request even when no collective window is loaded, so a test can tell that the
    // main window asked for the unload.
    void unloadCollectiveWindow() override
    {
        if (realCollectiveWindow)
            MainWindowServices::unloadCollectiveWindow();
        else
            ++collectiveUnloads;
    }

    // Off by default, because the real window is modal and would hold a menu click until something
    // unloads it.
    bool realCollectiveWindow = false;
    int ended = 0;
    int collectiveUnloads = 0;
    // One entry for each recorded show, in call order, so two clicks give two entries.
    QStringList collectiveProducts;
};

// Adds the main window to the provisioned folder. The services live in the fixture and the window
// reports to them, so the window has to go before the fixture's members do.
struct MainFixture : PosFixture {
    // The body runs before the members and the PosFixture base are destroyed, so the window is
    // deleted while its services, the databases and the fake dialogs still exist. isLoaded() is
    // asked first because instance() makes a window when there is none, which would happen after a
    // test that closed its own.
    ~MainFixture() override
    {
        if (frmMain1::isLoaded())
            delete frmMain1::instance();
    }

    // The real collective window instead of the recording services.
    void useCollectiveWindow() { services.realCollectiveWindow = true; }

    // Writes to the file and not to an open window, so a value meant for the load has to be
    // written before open().
    void writeStruk(const QString& key, const QString& value)
    {
        PrivateProfile::writeString(QStringLiteral("struk"), key, value, filePath(QStringLiteral("Setting.ini")));
    }
    // Reads the file again, so a match proves that the window stored the choice and did not just
    // tick its menu. A key that is absent comes back as an empty string.
    QString struk(const QString& key)
    {
        return PrivateProfile::getString(QStringLiteral("struk"), key, QString(), 50, filePath(QStringLiteral("Setting.ini")));
    }

    // Makes the window with the recording services, which instance() has no way to receive; a
    // window already loaded is reused with the services it has. The size matches the layout units
    // of the scroll bar test at 15 to a pixel: 1030 x 15 = 15450 and 740 x 15 = 11100.
    frmMain1* open()
    {
        frmMain1* window = frmMain1::isLoaded() ? frmMain1::instance() : new frmMain1(services);
        window->resize(1030, 740);
        return window;
    }

    RecordingServices services;
};

} // namespace

// Seeds conflicting print defaults, a printer choice and two sales of the day, then checks each
// place the load should have filled.
TEST(MainWindowTest, TheLoadFillsTheStatusBarTheMenuAndTheDaysList)
{
    MainFixture env;
    env.writeStruk(QStringLiteral("default1"), QStringLiteral("True"));
    env.writeStruk(QStringLiteral("default2"), QStringLiteral("True"));
    env.writeStruk(QStringLiteral("printer2"), QStringLiteral("True"));
    openKavraDb();
    // The date comes from the fixture's clock, which the window's date picker follows as well; the
    // machine's own date could put the rows on another day than the list shows.
    const QString today = env.clock.currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const QString& time : {QStringLiteral(" 09:00:01"), QStringLiteral(" 09:05:00")})
        executeStatement(QStringLiteral("INSERT INTO tblTransactionLog VALUES (?, ?, 'Topup', 'TSEL10', '10000', "
                                        "'08123', 'none', 'SN1', 'REF1', '', 'Sukses', '0', '0', 'kasir01', '1001')"),
                         {QStringLiteral("7"), today + time});
    // From here on the settings and rows above have been read, so later writes to them would not
    // change the checks below.
    frmMain1* window = env.open();
    EXPECT_EQ(window->ListView1Rows->rowCount(), 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavra Client ver 1.2.9"));
    EXPECT_EQ(window->lblVersi->text(), QStringLiteral("ver.1.2.9"));
    EXPECT_EQ(window->lblTID->text(), QStringLiteral("POS-01"));
    EXPECT_EQ(window->lblStaff->text(), QStringLiteral("kasir01"));
    EXPECT_EQ(window->lblServerName->text(), QStringLiteral("localhost"));
    EXPECT_EQ(window->lblDatabaseName->text(), QStringLiteral("pos.db"));
    EXPECT_EQ(window->imgCboType->itemText(0), QStringLiteral("Seluler"));
    EXPECT_EQ(window->txtDestination->maxLength(), 12);
    EXPECT_FALSE(window->xFrameIsiUlangPulsa->isVisible());
    EXPECT_EQ(window->DTPicker1->date(), env.clock.currentDate());

    MenuControl& menu = *window->menuControl;
    // default1 and default2 are both stored as True, yet the load ticks just the first of them.
    // Both items are nevertheless disabled, so the tick and the enabled state have to be checked
    // apart.
    EXPECT_TRUE(menu.isChecked(QStringLiteral("keyCetakDefault1")));
    EXPECT_FALSE(menu.isChecked(QStringLiteral("keyCetakDefault2")));
    EXPECT_FALSE(menu.isEnabled(QStringLiteral("keyCetakDefault1")));
    EXPECT_FALSE(menu.isEnabled(QStringLiteral("keyCetakDefault2")));
    EXPECT_FALSE(menu.isChecked(QStringLiteral("keyCetakDefault3")));
    EXPECT_FALSE(menu.isChecked(QStringLiteral("keyCetakDefault4")));
    EXPECT_TRUE(menu.isChecked(QStringLiteral("keyPrinter2")));
    // The order matters here: keyPrinter3 stands before keyPrinter2 in the menu, so code that
    // counts positions instead of looking up keys would pick the wrong printer.
    EXPECT_EQ(menu.childKeys(QStringLiteral("keyPengaturanPrinter")),
              (QStringList{QStringLiteral("keyPrinter1"), QStringLiteral("keyPrinter3"), QStringLiteral("keyPrinter2")}));
    EXPECT_FALSE(menu.isVisible());
    // A load with everything in place asks and reports nothing; the texts are joined into the
    // failure message to show which box came up.
    EXPECT_TRUE(env.dialogs.boxes().isEmpty()) << env.dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// Starts with printer2 chosen and picks printer3. The click has to write the whole printer group,
// False for the two others and True for the new one, while a key of another group in the same
// section keeps its value.
TEST(MainWindowTest, ChoosingAnOptionWritesOnlyItsGroup)
{
    MainFixture env;
    env.writeStruk(QStringLiteral("printer2"), QStringLiteral("True"));
    frmMain1* window = env.open();
    MenuControl& menu = *window->menuControl;
    // Taken after open(), so that a value the load itself may write is not mistaken for a change
    // made by the click.
    const QString mendatarBefore = env.struk(QStringLiteral("mendatar"));
    window->menuItemClick(menu.indexOf(QStringLiteral("keyPrinter3")));
    EXPECT_EQ(env.struk(QStringLiteral("printer1")), QStringLiteral("False"));
    EXPECT_EQ(env.struk(QStringLiteral("printer2")), QStringLiteral("False"));
    EXPECT_EQ(env.struk(QStringLiteral("printer3")), QStringLiteral("True"));
    EXPECT_EQ(env.struk(QStringLiteral("mendatar")), mendatarBefore);
    EXPECT_TRUE(menu.isChecked(QStringLiteral("keyPrinter3")));
    // The chosen item is disabled and the one it replaces is enabled again, so the current choice
    // cannot be clicked a second time.
    EXPECT_FALSE(menu.isEnabled(QStringLiteral("keyPrinter3")));
    EXPECT_TRUE(menu.isEnabled(QStringLiteral("keyPrinter2")));
    EXPECT_FALSE(menu.isChecked(QStringLiteral("keyPrinter2")));
}

// Shows that F1 toggles the top-up frame together with button 1, and that leaving goes through one
// question whether it starts from F8 or from toolbar button 13.
TEST(MainWindowTest, FunctionKeysToolbarAndExit)
{
    MainFixture env;
    frmMain1* window = env.open();
    window->show();
    window->functionKey(Qt::Key_F1);
    EXPECT_TRUE(window->isButtonPressed(1));
    EXPECT_TRUE(window->xFrameIsiUlangPulsa->isVisible());
    EXPECT_FALSE(window->imgCboVoucherType->isVisible());
    window->functionKey(Qt::Key_F1);
    EXPECT_FALSE(window->isButtonPressed(1));
    EXPECT_FALSE(window->xFrameIsiUlangPulsa->isVisible());
    // These keys must pass without a box. F8 is left out of the list because it asks to exit and
    // needs a queued answer.
    for (int key : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F9, Qt::Key_F10})
        window->functionKey(key);
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());

    // The answer has to be queued first, because the question is asked and answered inside
    // functionKey().
    env.dialogs.answerNext(DialogAnswer::No);
    window->functionKey(Qt::Key_F8);
    EXPECT_EQ(env.dialogs.last().text, QStringLiteral("Anda yakin akan keluar dari aplikasi Kavra"));
    EXPECT_EQ(env.dialogs.last().defaultButton, 1);
    EXPECT_EQ(env.services.ended, 0);
    env.dialogs.answerNext(DialogAnswer::Yes);
    // Counts are running totals over both attempts: the refused exit left ended at 0, and the
    // accepted one brings ended and the collective unloads to 1.
    window->toolbarClick(13);
    EXPECT_EQ(env.services.ended, 1);
    EXPECT_EQ(env.services.collectiveUnloads, 1);
}

// A started update unloads the window and ends the process through the services the window was
// made with, as the exit rule does.
TEST(MainWindowTest, AStartedUpdateClosesTheWindowAndEndsTheProcess)
{
    MainFixture env;
    // The update may delete the window while the test still holds it; a QPointer turns null then,
    // where a plain pointer would dangle.
    QPointer<frmMain1> window = env.open();
    window->show();
    // Calls the handler directly, so the closing rule is tested without a download taking place.
    window->http->onUpdateStarted();
    EXPECT_EQ(env.services.ended, 1);
    // Deleted or merely hidden both count as closed. The null test comes first so that isVisible()
    // is not called on a window that is gone.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

// Clicks two items in a row and checks the code each one had set when it asked for the window.
// Items are found by key, so the test does not depend on their place in the menu.
TEST(MainWindowTest, KolektifItemsOpenTheCollectiveWindowWithTheirProductCode)
{
    MainFixture env;
    frmMain1* window = env.open();
    MenuControl& menu = *window->menuControl;
    window->menuItemClick(menu.indexOf(QStringLiteral("keyPLN")));
    window->menuItemClick(menu.indexOf(QStringLiteral("keyTELKOM")));
    EXPECT_EQ(env.services.collectiveProducts, (QStringList{QStringLiteral("PLN"), QStringLiteral("TEL")}));
    // The recorder opens nothing and so nothing is unloaded between the clicks; button 13
    // therefore stays pressed after both.
    EXPECT_TRUE(window->isButtonPressed(13));
    window->toolbarClick(11); // button 13 pressed: the collective window is unloaded
    EXPECT_EQ(env.services.collectiveUnloads, 1);
}

// Follows each outside launch as far as the fake shell: the report address, the two Windows tools
// and the profile updater, which has to exist and pass verification before it is started.
TEST(MainWindowTest, WebReportToolsAndTheProfileUpdaterGoThroughTheShell)
{
    MainFixture env;
    env.registry.setString(ShellSettings::keyPath(), QStringLiteral("ReportHost"), QStringLiteral("report.example"));
    frmMain1* window = env.open();
    window->openWebReport();
    EXPECT_EQ(env.shell.openedAddresses, QList<QString>{QStringLiteral("http://report.example/KavraReport/")});

    window->startCalculator();
    EXPECT_EQ(env.shell.startedPrograms.size(), 1);
    // The fake shell now reports failure but still records the attempt, which is why the count at
    // the end of the test is 2 and not 1.
    env.shell.succeed = false;
    window->startExplorer();
    EXPECT_TRUE(env.dialogs.last().text.contains(QStringLiteral("tidak dapat dijalankan")));

    env.shell.succeed = true;
    window->menuItemClick(window->menuControl->indexOf(QStringLiteral("keyUpdateProfile")));
    EXPECT_EQ(env.dialogs.last().text, QStringLiteral("File not found"));
    // The updater now exists but has no signature beside it, so the answer changes from a missing
    // file to a failed verification and nothing is started.
    env.writeFile(QStringLiteral("update profile.exe"), "#!/bin/sh\n");
    window->menuItemClick(window->menuControl->indexOf(QStringLiteral("keyUpdateProfile")));
    EXPECT_TRUE(env.dialogs.last().text.contains(QStringLiteral("verifikasi")));
    EXPECT_EQ(env.shell.startedPrograms.size(), 2); // the calculator and the explorer attempt only
    // A refused program must not have been made executable on the way to the refusal.
    EXPECT_FALSE(QFile::permissions(env.filePath(QStringLiteral("update profile.exe"))) & QFileDevice::ExeOwner);
}

TEST(MainWindowTest, WithNoHostWebReportAndUpdateSaySoAndEnterClicksOncePerPress)
{
    MainFixture env;
    frmMain1* window = env.open();
    window->show();
    // Key events go to the focus widget, and without an active window there is none; the assert
    // stops the test before it would send a key to a null pointer.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->MyButton4->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->MyButton4));

    // The whole list of texts is compared, so a press handled twice, once by the button and once
    // by the window, would show as a second box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(env.dialogs.texts(),
              QStringList{QStringLiteral("Alamat server Web Report belum diatur, hubungi Layanan Pelanggan Kavra")});
    EXPECT_EQ(env.dialogs.last().icon, DialogIcon::Information);
    EXPECT_TRUE(env.shell.openedAddresses.isEmpty());

    window->toolbarClick(9);
    EXPECT_EQ(env.dialogs.last().text, QStringLiteral("Alamat server Update Kavra belum diatur, hubungi Layanan Pelanggan Kavra"));
    EXPECT_EQ(env.dialogs.last().title, QStringLiteral("Kavra Client"));
    // The progress window may never have been made, which is as good as one that is hidden.
    EXPECT_TRUE(window->http->progressWindow() == nullptr || !window->http->progressWindow()->isVisible());

    // Enter held down: one press and its repeats launch the report once.
    env.registry.setString(ShellSettings::keyPath(), QStringLiteral("ReportHost"), QStringLiteral("report.example"));
    // Puts the focus back explicitly, so the keys below reach the report button whatever the
    // toolbar call did with it.
    window->MyButton4->setFocus();
    // The first event is the real press and the two with the repeat flag are what a held key
    // sends. They are built by hand because QTest::keyClick sends a press with its release and no
    // repeats.
    for (bool repeated : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeated);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    // The release ends the hold, so the next click is a new press and adds the second address.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(env.shell.openedAddresses, QList<QString>{QStringLiteral("http://report.example/KavraReport/")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(env.shell.openedAddresses.size(), 2) << "a second press launches again";
}

// Escape brings the focus to the main window as the key is pressed, with nothing polling the
// keyboard while the window waits.
TEST(MainWindowTest, EscapeTakesTheFocusToTheMainWindow)
{
    MainFixture env;
    frmMain1* window = env.open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->MyButton4->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->MyButton4));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Lets a focus change that was posted, and not made at once, take place before it is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window));
    // The limit is the message box's own blink timer, which runs at 400 ms and passes; an active
    // timer at 399 ms or faster would count as polling.
    for (const QTimer* timer : window->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive() && timer->interval() < 400) << timer->interval();
}

// Sizes are passed in layout units of 15 to a pixel. The test shrinks the height, then the width
// as well, then restores both, and follows the list's position in pixels.
TEST(MainWindowTest, ScrollBarsAppearWhenTheWindowIsSmallerThanItsDesign)
{
    MainFixture env;
    frmMain1* window = env.open();
    window->resizeLayout(15450, 11100);
    EXPECT_TRUE(window->VScroll1->isHidden());
    EXPECT_TRUE(window->HScroll1->isHidden());
    // The position with nothing scrolled, against which the later moves are measured.
    const QPoint listAt = window->ListView1->pos();

    // The height is 300 units short (11100 - 10800) and the width is still full, so just the
    // vertical bar appears.
    window->resizeLayout(15450, 10800);
    EXPECT_FALSE(window->VScroll1->isHidden());
    EXPECT_TRUE(window->HScroll1->isHidden());
    const int maximum = window->VScroll1->maximum();
    EXPECT_EQ(maximum, 375 + 300);
    // The full scroll is 375 + 300 = 675 units, and 675 / 15 = 45 pixels, which is how far up the
    // list moves.
    window->VScroll1->setValue(maximum);
    EXPECT_EQ(window->ListView1->pos(), listAt - QPoint(0, 45));

    // Now the width is short by 450 units too; with both bars showing, framescroll appears with
    // them.
    window->resizeLayout(15000, 10800);
    EXPECT_FALSE(window->VScroll1->isHidden());
    EXPECT_FALSE(window->HScroll1->isHidden());
    EXPECT_FALSE(window->framescroll->isHidden());

    // Back at full size the scroll value has to return to 0 and the list to its first place, or
    // the controls would stay shifted with no bar left to bring them back.
    window->resizeLayout(15450, 11100);
    EXPECT_EQ(window->VScroll1->value(), 0);
    EXPECT_EQ(window->ListView1->pos(), listAt);
    EXPECT_TRUE(window->framescroll->isHidden());
}

TEST(MainWindowTest, WithoutThePointOfSaleDatabaseTheMainWindowCloses)
{
    MainFixture env;
    // The fixture has just created this file, so it is removed before open() to make the load find
    // no database.
    QFile::remove(env.standInFile());
    QPointer<frmMain1> window = env.open();
    window->show();
    // The window may close through the event loop after open() has returned, so the test waits for
    // it instead of checking once.
    EXPECT_TRUE(waitUntil([&] { return window.isNull() || !window->isVisible(); }));
    EXPECT_EQ(env.dialogs.last().text,
              QStringLiteral("tidak ada koneksi dengan database POS Vendo21, silahkan Cek Ruravod database"));
}

// Cancel has to leave the window as it is, and Ok has to close it and show a login window.
TEST(MainWindowTest, LogoutAsksThenOpensAFreshLogin)
{
    MainFixture env;
    QPointer<frmMain1> window = env.open();
    window->show();
    env.dialogs.answerNext(DialogAnswer::Cancel);
    window->confirmLogout();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(env.dialogs.last().defaultButton, 1);
    env.dialogs.answerNext(DialogAnswer::Ok);
    window->confirmLogout();
    EXPECT_TRUE(waitUntil([&] { return window.isNull() || !window->isVisible(); }));
    // Asserted before instance() is used, because instance() would make a login window itself and
    // hide that the logout had opened none.
    ASSERT_TRUE(frmLogin::isLoaded());
    EXPECT_TRUE(frmLogin::instance()->isVisible());
    // The fixture deletes the main window but knows nothing of the login, so the test has to
    // delete it.
    delete frmLogin::instance();
}

namespace {

// True when some of the text the box shows now is drawn in exactly this colour (the inside of its
// strokes; their edges are blended with the background).
bool textDrawnIn(QTextEdit* box, const QColor& colour)
{
    // Grabs the viewport and not the whole box, so the frame and scroll bars cannot supply a
    // matching pixel.
    const QImage drawn = box->viewport()->grab().toImage();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

} // namespace

// Steps the blink timer by hand. The text starts navy and each tick swaps the colour, so ticks 1
// and 3 show the title bar colour and ticks 2 and 4 show navy.
TEST(MainWindowTest, TheMessageBoxShowsTheLastFeedTextAndBlinks)
{
    MainFixture env;
    // This text is shared and outlives the window, so it can be set before the window exists, as
    // the login does, and has to be cleared at the end for the next test.
    pesanLayananText() = QStringLiteral("Promo dari login");
    frmMain1* window = env.open();
    QTextEdit* box = window->txtPesanRuravod;
    box->setPlainText(QStringLiteral("diketik operator"));
    EXPECT_TRUE(window->tmrInfoKavra->isActive());
    EXPECT_EQ(window->tmrInfoKavra->interval(), 400);
    const QColor navy(0, 0, 128);
    const QColor titleBar = window->palette().color(QPalette::Active, QPalette::Highlight);
    // If the palette's highlight were navy too, the two colours could not be told apart and the
    // checks below would prove nothing.
    ASSERT_NE(titleBar.rgb(), navy.rgb());
    EXPECT_TRUE(textDrawnIn(box, navy));

    // Fires the tick at once, so the test neither waits 400 ms nor depends on timing.
    fireTimer(window->tmrInfoKavra);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Promo dari login")) << "what the operator typed is replaced";
    EXPECT_TRUE(textDrawnIn(box, titleBar));
    EXPECT_FALSE(textDrawnIn(box, navy));

    // The colours take turns; the text, unchanged, is not set again, and no style sheet is applied.
    const int revision = box->document()->revision();
    fireTimer(window->tmrInfoKavra);
    EXPECT_TRUE(textDrawnIn(box, navy));
    EXPECT_FALSE(textDrawnIn(box, titleBar));
    fireTimer(window->tmrInfoKavra);
    EXPECT_TRUE(textDrawnIn(box, titleBar));
    // The document's revision moves when its content is edited, so an equal number after two more
    // ticks shows that the text was left alone.
    EXPECT_EQ(box->document()->revision(), revision);
    EXPECT_TRUE(box->styleSheet().isEmpty());

    // A text that arrives is shown at the next tick.
    pesanLayananText() = QStringLiteral("Gangguan server 10 menit");
    fireTimer(window->tmrInfoKavra);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Gangguan server 10 menit"));
    EXPECT_TRUE(textDrawnIn(box, navy));
    pesanLayananText().clear();
}

// Uses the program's own collective window to check the round trip: the product code and button 13
// are set while it is open, and both are reset once it is unloaded.
TEST(MainWindowTest, TheCollectiveWindowOpensModalAndItsUnloadReleasesTheKeluarButton)
{
    MainFixture env;
    env.useCollectiveWindow();
    frmMain1* window = env.open();
    window->show();
    QString codeWhileOpen;
    bool pressedWhileOpen = false;
    // Has to be set up before the click, because menuItemClick() does not return while the modal
    // window is open. The callback notes the state from inside, since the code is cleared
    // afterwards, and then unloads the window to let the click return.
    WhenModalShown<frmData> whileOpen([&](frmData&) {
        codeWhileOpen = GatewayExchange::instance().productCode;
        pressedWhileOpen = window->isButtonPressed(13);
        frmData::unloadWindow();
    });
    window->menuItemClick(window->menuControl->indexOf(QStringLiteral("keyPLN")));
    EXPECT_TRUE(whileOpen.acted());
    EXPECT_EQ(codeWhileOpen, QStringLiteral("PLN"));
    EXPECT_TRUE(pressedWhileOpen);
    EXPECT_FALSE(window->isButtonPressed(13));
    EXPECT_TRUE(GatewayExchange::instance().productCode.isEmpty());
    EXPECT_FALSE(frmData::isLoaded());
}

// The counterpart of the refused updater: the signer's name matches UpdatePublisher, the signer's
// anchor is the one in the registry, and the signature lies beside the program, so it is started
// without a box.
TEST(MainWindowTest, ASignedProfileUpdaterIsStarted)
{
    MainFixture env;
    SigningFixture keys;
    keys.makeSigner(QStringLiteral("publisher"), QStringLiteral("Kavra Updates"));
    env.registry.setString(ShellSettings::keyPath(), QStringLiteral("UpdatePublisher"), QStringLiteral("Kavra Updates"));
    env.registry.setString(ShellSettings::keyPath(), QStringLiteral("UpdateTrustAnchor"), keys.anchorFile());
    const QString program = env.filePath(QStringLiteral("update profile.exe"));
    env.writeFile(QStringLiteral("update profile.exe"), "#!/bin/sh\necho profile\n");
    // Signs after the file is written, because the signature covers its bytes; it goes to the
    // program's own path with .p7s added.
    keys.sign(program, QStringLiteral("publisher"), program + ".p7s");
    frmMain1* window = env.open();
    window->menuItemClick(window->menuControl->indexOf(QStringLiteral("keyUpdateProfile")));
    EXPECT_EQ(env.shell.startedPrograms, QList<QString>{program});
    EXPECT_TRUE(env.dialogs.boxes().isEmpty());
}
