/*
 * Places one control of each kind in an active window, installs the focus mark and looks for its
 * colour in the grabbed picture. FocusWindow installs the mark when built and removes it when
 * destroyed, so tests using it don't leave the mark on for the next one. The message box test
 * installs and removes it by hand, since the box runs its own event loop.
 */
#include "controls/FocusMark.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The kinds of controls the windows place, side by side in a shown window, with the mark installed
// as the programs install it.
struct FocusWindow
{
    FocusWindow()
    {
        PictureBox::installDefaultSkin(&window);
        box->setGeometry(10, 10, 120, 22);
        combo->setEditable(true);
        combo->setGeometry(10, 40, 120, 25);
        button->setGeometry(10, 72, 80, 30);
        check->setGeometry(10, 110, 120, 22);
        list->setGeometry(10, 140, 150, 80);
        window.resize(220, 240);
        window.show();
        window.activateWindow();
        // EXPECT, because an ASSERT returns from the function and can't be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        FocusMark::install();
    }
    ~FocusWindow() { FocusMark::uninstall(); }

    // Whether the control's left edge, half-way down, shows the mark's colour.
    bool showsMark(const QWidget* control)
    {
        const QImage shot = window.grab().toImage();
        const QPoint edge = control->mapTo(&window, QPoint(0, control->height() / 2));
        return shot.pixelColor(edge) == FocusMark::colour() && shot.pixelColor(edge + QPoint(FocusMark::Width - 1, 0)) == FocusMark::colour();
    }

    // Declared first, as the controls take it for their parent. Their order below is also the Tab
    // order.
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    MyButton* button = new MyButton(&window, QStringLiteral("cmdOK"));
    QCheckBox* check = new QCheckBox(QStringLiteral("Cetak"), &window);
    QTreeWidget* list = new QTreeWidget(&window);
};

} // namespace

TEST(FocusMarkTest, TabMarksTheControlItReachesAndNoOther)
{
    FocusWindow w;
    // Must follow the order in which FocusWindow creates the controls, since each step presses Tab
    // once.
    const QList<QWidget*> controls{w.box, w.combo, w.button, w.check, w.list};
    w.box->setFocus();
    for (QWidget* reached : controls) {
        SCOPED_TRACE(reached->metaObject()->className());
        if (reached != w.box)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // An editable combo passes the focus to its inner line edit, so a focused child counts
        // too.
        ASSERT_TRUE(reached->hasFocus() || reached->isAncestorOf(QApplication::focusWidget()));
        ASSERT_TRUE(FocusMark::current());
        EXPECT_EQ(FocusMark::current()->control(), reached);
        for (QWidget* control : controls)
            EXPECT_EQ(w.showsMark(control), control == reached) << control->metaObject()->className();
    }
}

TEST(FocusMarkTest, TheMarkLeavesClicksToTheControlAndFollowsItsSize)
{
    FocusWindow w;
    int clicks = 0;
    QObject::connect(w.button, &MyButton::Click, [&clicks] { ++clicks; });
    w.button->setFocus();
    ASSERT_TRUE(w.showsMark(w.button));
    const QPoint edge(1, w.button->height() / 2);
    // The click goes to whatever childAt finds at the edge; a mark that caught the mouse would
    // receive it in place of the button.
    QTest::mouseClick(w.window.childAt(w.button->mapTo(&w.window, edge)), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(w.window.childAt(w.button->mapTo(&w.window, edge)), w.button);
    EXPECT_EQ(clicks, 1);

    w.button->resize(100, 40);
    // The mark's geometry is in the button's own coordinates, so it equals rect() and not
    // geometry().
    EXPECT_EQ(FocusMark::current()->geometry(), w.button->rect());
    EXPECT_TRUE(w.showsMark(w.button));
}

TEST(FocusMarkTest, NoMarkWithoutTheFocusOrAfterUninstall)
{
    FocusWindow w;
    w.box->setFocus();
    ASSERT_TRUE(w.showsMark(w.box));
    w.box->clearFocus();
    EXPECT_FALSE(FocusMark::current());
    EXPECT_FALSE(w.showsMark(w.box));
    // The destructor of FocusWindow calls uninstall again, so a second call has to be harmless.
    FocusMark::uninstall();
    w.combo->setFocus();
    EXPECT_FALSE(w.showsMark(w.combo));
}

// A message box's button, whose box of buttons passes the focus on to it, is marked itself.
TEST(FocusMarkTest, TheButtonOfAMessageBoxShowsTheMark)
{
    FocusMark::install();
    QMessageBox box;
    box.setText(QStringLiteral("login sukses"));
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    bool marked = false;
    // Polled: a loaded machine may give the button its focus well after the box is shown.
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        // After 10 seconds it goes on without the focus: marked stays false, but the box still
        // closes and the test fails instead of hanging in exec().
        if (!ok->hasFocus() && waited.elapsed() < 10000)
            return;
        poll.stop();
        const QPoint edge = ok->mapTo(&box, QPoint(0, ok->height() / 2));
        marked = ok->hasFocus() && box.grab().toImage().pixelColor(edge) == FocusMark::colour();
        box.accept();
    });
    poll.start(20);
    // Blocks until the timer accepts the box, so the poll must be started before it.
    box.exec();
    FocusMark::uninstall();
    EXPECT_TRUE(marked);
}
