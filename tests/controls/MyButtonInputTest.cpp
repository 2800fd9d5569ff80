/*
 * Sends mouse, key and focus events to MyButton and checks two results: the signals raised, listed
 * by name in events in the order they came, and the look given by currentState. The states seen
 * are 1 for normal, 2 for focused or default, 3 for hover, 4 for pressed and 5 for disabled. The
 * flag over answers for the pointer's position, so it has to be set before the move or timer call
 * that depends on it. Toggle groups add Pressed, which outlasts the click.
 */
#include "ControlsFixture.h"


namespace {

void leftPress(QWidget* target, QPoint at)
{
    // The last argument is the set of buttons held after the event: left for a press, none for a
    // release, as Qt reports them.
    sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void leftRelease(QWidget* target, QPoint at)
{
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void click(QWidget* target)
{
    leftPress(target, QPoint(10, 10));
    leftRelease(target, QPoint(10, 10));
}

} // namespace

TEST_F(ButtonHost, LeftClickRaisesDownMoveUpClickInOrderAndEndsInDefaultState)
{
    leftPress(button, QPoint(10, 10));
    EXPECT_EQ(button->currentState(), 4);
    leftRelease(button, QPoint(10, 10));
    // The test sends no move; the MouseMove between down and up is raised by the button itself
    // during the click.
    EXPECT_EQ(events, (QStringList{"MouseDown", "MouseMove", "MouseUp", "Click"}));
    EXPECT_EQ(button->currentState(), 2);

    button->over = true;
    sendMouse(button, QEvent::MouseMove, QPoint(12, 12), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(button->currentState(), 3);
}

TEST_F(ButtonHost, HoverShowsUntilTheTimerFindsThePointerGone)
{
    button->over = true;
    sendMouse(button, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(button->currentState(), 3);
    // The timer's handler is called by hand, so the test need not wait for it to fire.
    button->onHoverTimer();
    EXPECT_EQ(button->currentState(), 3) << "the pointer is still over the button";

    button->over = false;
    button->onHoverTimer();
    EXPECT_EQ(events, (QStringList{"MouseMove", "MouseHover", "MouseOut"}));
    EXPECT_EQ(button->currentState(), 1);
}

TEST_F(ButtonHost, PressLeaveAndReleaseOutsideRaisesNoClick)
{
    button->over = true;
    sendMouse(button, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    leftPress(button, QPoint(10, 10));
    events.clear();

    button->over = false;
    // Here the real timer is awaited. While the button is held, finding the pointer gone raises
    // MouseHover and shows state 3; MouseOut comes only with the release.
    EXPECT_TRUE(waitUntil([this] { return !events.isEmpty(); }));
    EXPECT_EQ(events, QStringList{"MouseHover"});
    EXPECT_EQ(button->currentState(), 3);

    sendMouse(button, QEvent::MouseMove, QPoint(-30, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(button->currentState(), 4) << "moves outside while held show the pressed look again";

    leftRelease(button, QPoint(-30, 10));
    EXPECT_EQ(events, (QStringList{"MouseHover", "MouseMove", "MouseUp", "MouseOut"}));
    EXPECT_EQ(button->currentState(), 2);
}

TEST_F(ButtonHost, DoubleClickRaisesClickTwice)
{
    leftPress(button, QPoint(10, 10));
    leftRelease(button, QPoint(10, 10));
    // Qt sends a double click in place of the second press, so it has to press the button for the
    // next release to click.
    sendMouse(button, QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(button->currentState(), 4);
    leftRelease(button, QPoint(10, 10));
    EXPECT_EQ(events.count("Click"), 2);
}

TEST_F(ButtonHost, RightReleaseOverTheButtonNeitherClicksNorRepaints)
{
    sendMouse(button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
    sendMouse(button, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(events, (QStringList{"MouseDown", "MouseUp"}));
}

TEST_F(ButtonHost, EnterClicksWithoutThePressedLook)
{
    button->setFocus();
    sendKey(button, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(events, (QStringList{"KeyDown", "KeyPress", "Click"}));
    EXPECT_EQ(button->currentState(), 2);
}

TEST_F(ButtonHost, SpacePressesUntilReleasedAndClicksOnRelease)
{
    button->setFocus();
    sendKey(button, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(button->currentState(), 4);
    EXPECT_FALSE(events.contains("Click"));
    sendKey(button, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(events, (QStringList{"KeyDown", "KeyPress", "KeyUp", "Click"}));
    EXPECT_EQ(button->currentState(), 2);
}

TEST_F(ButtonHost, HostThatZeroesTheKeyCancelsTheClick)
{
    // The button reads these reference arguments again after the handlers have run. Enter clicks
    // right after KeyPress, so the zero must be set there; space clicks after KeyUp, so that one
    // is zeroed too.
    QObject::connect(button, &MyButton::KeyPress, [](short& keyAscii) { keyAscii = 0; });
    QObject::connect(button, &MyButton::KeyUp, [](short& keyCode, short&) { keyCode = 0; });
    button->setFocus();
    sendKey(button, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    sendKey(button, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    sendKey(button, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(events.contains("Click"));
}

TEST_F(ButtonHost, HostThatChangesTheMouseButtonOnDownStopsThePress)
{
    // The press goes on only if this argument still names the left button once the handlers are
    // done.
    QObject::connect(button, &MyButton::MouseDown, [](short& pressed, short&, float&, float&) { pressed = 2; });
    leftPress(button, QPoint(10, 10));
    EXPECT_NE(button->currentState(), 4);
}

TEST_F(ButtonHost, DisabledButtonShowsState5AndRaisesNothing)
{
    button->setEnabled(false);
    EXPECT_EQ(button->currentState(), 5);
    // Emptied so that only signals raised by the input below are counted.
    events.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(button, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(events.isEmpty()) << events.join(',').toStdString();
    EXPECT_EQ(button->currentState(), 5);

    button->setEnabled(true);
    EXPECT_EQ(button->currentState(), 1);
}

TEST_F(ButtonHost, ClickHandlerThatDisablesTheButtonLeavesTheDisabledLook)
{
    // This handler runs while the release is still being dealt with, so what follows Click must
    // not put the default look back over state 5.
    QObject::connect(button, &MyButton::Click, [this] { button->setEnabled(false); });
    click(button);
    EXPECT_EQ(button->currentState(), 5);
}

TEST_F(ButtonHost, DisableHoverNeverShowsHoverAndRaisesHoverAtEveryMove)
{
    button->setDisableHover(true);
    button->over = true;
    sendMouse(button, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    sendMouse(button, QEvent::MouseMove, QPoint(11, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_NE(button->currentState(), 3);
    EXPECT_EQ(events.count("MouseHover"), 2);
}

TEST_F(ButtonHost, FocusShowsTheDefaultLookAndLosingItTheNormalOne)
{
    auto* other = addButton(QStringLiteral("cmdOther"), QRect(100, 20, 57, 57));
    button->setFocus();
    EXPECT_EQ(button->currentState(), 2);
    other->setFocus();
    EXPECT_EQ(button->currentState(), 1);
}

TEST_F(ButtonHost, HostDefaultButtonPaintsState2ForState1)
{
    button->setDisplayAsDefault(true);
    EXPECT_EQ(button->currentState(), 2);
}

// ---- Toggle groups ----

TEST_F(ButtonHost, GroupOfTwoKeepsTheLastClickedPressed)
{
    auto* second = addButton(QStringLiteral("cmdSecond"), QRect(100, 20, 57, 57));
    button->setGroup(1);
    second->setGroup(1);

    click(button);
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(button->currentState(), 4);

    click(second);
    EXPECT_FALSE(button->Pressed());
    // The first button was not touched again: the click on the second member released it and
    // repainted it as normal.
    EXPECT_EQ(button->currentState(), 1);
    EXPECT_TRUE(second->Pressed());

    click(second);
    EXPECT_TRUE(second->Pressed()) << "clicking the pressed member again keeps it pressed";
}

TEST_F(ButtonHost, LoneGroupButtonTogglesAndNegativeGroupNeverShowsPressed)
{
    button->setGroup(1);
    click(button);
    EXPECT_TRUE(button->Pressed());
    // With no other member to take over, clicking the pressed button releases it, unlike in the
    // group of two.
    click(button);
    EXPECT_FALSE(button->Pressed());

    // A negative group still toggles Pressed but keeps the ordinary look, so Pressed and
    // currentState no longer agree.
    button->setGroup(-1);
    click(button);
    EXPECT_TRUE(button->Pressed());
    EXPECT_NE(button->currentState(), 4);
}

TEST_F(ButtonHost, GroupClickSeesPressedChangedByMouseButNotYetBySpace)
{
    button->setGroup(1);
    bool pressedAtClick = false;
    QObject::connect(button, &MyButton::Click, [this, &pressedAtClick] { pressedAtClick = button->Pressed(); });

    click(button);
    EXPECT_TRUE(pressedAtClick);

    button->setFocus();
    sendKey(button, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    sendKey(button, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    // Space raises Click first and toggles afterwards, so the handler still saw true although
    // Pressed is false by now. A host that reads Pressed in its handler gets the new value from
    // the mouse and the old one from space.
    EXPECT_TRUE(pressedAtClick) << "space clicks before the change";
    EXPECT_FALSE(button->Pressed());
}

TEST_F(ButtonHost, PressedGroupMemberPaintsPressedEvenWhenDisabled)
{
    button->setGroup(2);
    button->setPressed(true);
    button->setEnabled(false);
    // For a pressed group member, state 4 takes precedence over the disabled state 5.
    EXPECT_EQ(button->currentState(), 4);
}

// ---- Text and access key ----

TEST_F(ButtonHost, AccessKeyScan)
{
    // The key is the first usable character that follows an ampersand. In "& x&y" the space does
    // not count, so y is found. In "&&K" the second ampersand is no key itself but introduces K,
    // although Qt's own labels read a doubled ampersand as a literal one. An ampersand at the end
    // gives a null QChar.
    const struct
    {
        const char* text;
        QChar key;
    } cases[] = {
        {"Tutup", QChar()},   {"&Login", QChar('L')}, {"& x&y", QChar('y')},
        {"&&K", QChar('K')},  {"Keluar&", QChar()},   {"Ba&yar", QChar('y')},
    };
    for (const auto& c : cases) {
        MyButton fresh(nullptr, QString());
        fresh.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(fresh.AccessKey(), c.key) << c.text;
    }
}

TEST_F(ButtonHost, AccessKeyClicksTheButton)
{
    button->setText(QStringLiteral("&Login"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The key goes to the window and not to the button. Qt matches shortcuts only in an active
    // window, hence the wait before it.
    QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(events.contains("Click"));
}
