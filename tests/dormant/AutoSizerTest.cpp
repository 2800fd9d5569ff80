/*
 * Exercises a control that records places, sizes and fonts of its window's controls as fractions
 * of the window, and applies them again when the window is resized. Most tests build a
 * SizedWindow, fire the recording timer by hand, resize and compare. The recording has to come
 * before the resize under test, because a control without recorded fractions is left alone. The
 * fractions sit in layoutRatios under the control's name and a suffix such as .top or .fsz.
 */
#include "dormant/AutoSizer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "support/TimerDriving.h"

#include <gtest/gtest.h>

namespace {

// A window of 400 x 300 with a label, a box, two elements of a button array and the sizer.
struct SizedWindow
{
    SizedWindow()
    {
        window.resize(400, 300);
        label = add<QLabel>("Label1", QRect(20, 30, 100, 20), 10);
        box = add<QLineEdit>("txtNama", QRect(130, 30, 200, 24), 9);
        for (int index : {0, 1}) {
            buttons[index] = add<QPushButton>("cmdPilih", QRect(20 + 100 * index, 200, 80, 30), 8);
            // Both buttons have the same object name, so Index is what keeps their entries apart,
            // as in cmdPilih(1).left.
            buttons[index]->setProperty("Index", index);
        }
        sizer = new AutoSizer(&window);
        sizer->setGeometry(380, 280, 20, 20);
        window.show(); // a hidden window hears of its resizes only when shown
    }

    template<typename Control>
    Control* add(const char* name, const QRect& place, double points)
    {
        auto* control = new Control(&window);
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(place);
        QFont font = control->font();
        font.setPointSizeF(points);
        control->setFont(font);
        return control;
    }

    // Takes the fractions at the window's present size, without waiting for the timer to run out.
    void recordNow() { fireTimer(sizer->tmrint); }

    QWidget window;
    QLabel* label;
    QLineEdit* box;
    QPushButton* buttons[2];
    AutoSizer* sizer;
};

} // namespace

TEST(AutoSizer, RecordsOnceTenMillisecondsAfterItIsCreated)
{
    SizedWindow w;
    EXPECT_EQ(w.sizer->tmrint->interval(), 10);
    EXPECT_TRUE(w.sizer->tmrint->isActive());
    EXPECT_TRUE(w.sizer->layoutRatios.isEmpty());
    w.window.resize(800, 600); // not followed yet
    EXPECT_EQ(w.label->geometry(), QRect(20, 30, 100, 20));

    // The first size is put back before the event loop runs the timer, so the fractions are taken
    // at 400 x 300.
    w.window.resize(400, 300);
    ASSERT_TRUE(waitUntil([&] { return !w.sizer->layoutRatios.isEmpty(); }));
    EXPECT_FALSE(w.sizer->tmrint->isActive());
    EXPECT_EQ(w.sizer->frm, &w.window);
    // The label's top gives 30 / 300 = 0.1 and the second button's left 120 / 400 = 0.3. A font is
    // measured against the window's height, not its width.
    EXPECT_DOUBLE_EQ(w.sizer->layoutRatios.value("Label1.top"), 0.1);
    EXPECT_DOUBLE_EQ(w.sizer->layoutRatios.value("cmdPilih(1).left"), 0.3);
    EXPECT_DOUBLE_EQ(w.sizer->layoutRatios.value("txtNama.fsz"), 9.0 / 300);
}

TEST(AutoSizer, AWindowDoubledDoublesEveryPlaceSizeAndFont)
{
    SizedWindow w;
    w.recordNow();
    w.window.resize(800, 600);
    EXPECT_EQ(w.label->geometry(), QRect(40, 60, 200, 40));
    EXPECT_EQ(w.box->geometry(), QRect(260, 60, 400, 48));
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), 20);
    EXPECT_DOUBLE_EQ(w.box->font().pointSizeF(), 18);
    // Each element of the array scales from its own place.
    EXPECT_EQ(w.buttons[0]->geometry(), QRect(40, 400, 160, 60));
    EXPECT_EQ(w.buttons[1]->geometry(), QRect(240, 400, 160, 60));
    // The sizer is a control of the window like any other, and its button fills it.
    EXPECT_EQ(w.sizer->geometry(), QRect(760, 560, 40, 40));
    EXPECT_EQ(w.sizer->cc->geometry(), QRect(0, 0, 40, 40));

    // Back to the first size: the first places again, nothing drifts.
    w.window.resize(400, 300);
    EXPECT_EQ(w.label->geometry(), QRect(20, 30, 100, 20));
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), 10);
}

TEST(AutoSizer, AWindowWidenedOnlyKeepsItsFonts)
{
    SizedWindow w;
    w.recordNow();
    w.window.resize(800, 300);
    // Left and width double with the window's width, while top and height stay. The fonts follow
    // the height, which is still 300, so 10 points remain 10.
    EXPECT_EQ(w.label->geometry(), QRect(40, 30, 200, 20));
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), 10);
    EXPECT_DOUBLE_EQ(w.buttons[1]->font().pointSizeF(), 8);
}

TEST(AutoSizer, ALaterControlStaysAndASecondRecordingKeepsTheFirstFractions)
{
    SizedWindow w;
    w.recordNow();
    // Added after the recording, this label has no fractions yet and the resize passes it by.
    auto* later = w.add<QLabel>("lblBaru", QRect(10, 10, 50, 20), 8);
    w.window.resize(800, 600);
    EXPECT_EQ(later->geometry(), QRect(10, 10, 50, 20));
    EXPECT_DOUBLE_EQ(later->font().pointSizeF(), 8);

    w.sizer->GetProps(); // at 800 x 600: the known controls keep their first fractions
    w.window.resize(400, 300);
    EXPECT_EQ(w.label->geometry(), QRect(20, 30, 100, 20));
    // Its left was recorded as 10 / 800 and its top as 10 / 600, so at 400 x 300 both come to 5,
    // and 50 x 20 becomes 25 x 10.
    EXPECT_EQ(later->geometry(), QRect(5, 5, 25, 10)) << "recorded by the second pass, at 800 x 600";
}

TEST(AutoSizer, AShrinkToOnePixelKeepsFontsAtOnePointAtLeast)
{
    SizedWindow w;
    w.recordNow();
    w.window.resize(1, 1);
    EXPECT_EQ(w.label->geometry(), QRect(0, 0, 0, 0));
    // 10 / 300 of a height of 1 would be far below one point, so the size is held at 1. The stored
    // fraction is not touched by that, which is why growing back gives 10 again.
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), 1);
    w.window.resize(400, 300);
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), 10);
}

TEST(AutoSizer, NoHeightAtTheRecordingStoresNoVerticalFraction)
{
    SizedWindow w;
    // A height of 0 cannot be divided by, so top, height and font get no entry. The horizontal
    // fractions are still taken at a width of 400 and scale later.
    w.window.resize(400, 0);
    w.recordNow();
    EXPECT_FALSE(w.sizer->layoutRatios.contains("Label1.top"));
    EXPECT_FALSE(w.sizer->layoutRatios.contains("Label1.fsz"));
    w.window.resize(800, 600);
    EXPECT_EQ(w.label->geometry(), QRect(40, 30, 200, 20));
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), 10);
}

TEST(AutoSizer, NotOnAWindowItFollowsNothing)
{
    QWidget window;
    window.resize(400, 300);
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 200, 200);
    auto* label = new QLabel(panel);
    label->setObjectName("Label1");
    label->setGeometry(10, 10, 50, 20);
    // The sizer sits on a panel inside the window, not on the window itself, so frm stays null and
    // neither resize moves the label.
    auto* sizer = new AutoSizer(panel);
    window.show();
    fireTimer(sizer->tmrint);
    EXPECT_TRUE(sizer->frm.isNull());
    window.resize(800, 600);
    panel->resize(400, 400);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 50, 20));
}

TEST(AutoSizer, ALineScalesByItsEnds)
{
    SizedWindow w;
    auto* line = new QWidget(&w.window);
    line->setObjectName("Line1");
    // The ends of a line are held in these four properties, which scale in place of its geometry.
    line->setProperty("X1", 40);
    line->setProperty("Y1", 30);
    line->setProperty("X2", 200);
    line->setProperty("Y2", 30);
    w.recordNow();
    EXPECT_FALSE(w.sizer->layoutRatios.contains("Line1.top"));
    w.window.resize(800, 600);
    EXPECT_EQ(line->property("X1").toInt(), 80);
    EXPECT_EQ(line->property("Y1").toInt(), 60);
    EXPECT_EQ(line->property("X2").toInt(), 400);
    EXPECT_EQ(line->property("Y2").toInt(), 60);
}
