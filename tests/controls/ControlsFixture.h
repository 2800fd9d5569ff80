/*
 * Gives button tests a shown window, a button whose hover answer the test sets, and a list of the
 * signals it emits, in order. Set-up shows the window, moves the focus away from the button and
 * waits for the first hover tick, so a test starts with an empty list. The helpers at the end send
 * mouse and key events directly to a widget; the signals they cause are in the list when the call
 * returns.
 */
#pragma once

#include "controls/MyButton.h"
#include "controls/PictureBox.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

#include "support/TimerDriving.h"
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// GoogleTest finds this through the argument's namespace, so it must stay global like QString;
// failed comparisons then show readable text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A button whose pointer test answers from the test, not from the screen's cursor.
class ProbedButton : public MyButton
{
public:
    using MyButton::MyButton;
    using MyButton::onHoverTimer;
    // Takes effect when the hover timer next fires or when the test calls onHoverTimer itself.
    bool over = false;

protected:
    bool pointerIsOver() const override { return over; }
};

// A shown window with the default skin strip and one 57 x 57 button, its events written down.
class ButtonHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        focusSink = new QWidget(window.get());
        focusSink->setFocusPolicy(Qt::StrongFocus);
        focusSink->setGeometry(250, 150, 10, 10);
        skin = PictureBox::installDefaultSkin(window.get());
        button = addButton(QStringLiteral("cmdOK"), QRect(20, 20, 57, 57));
        window->show();
        QApplication::processEvents();
        focusSink->setFocus();
        // Without this wait the first MouseOut could land in the middle of a test's own events.
        waitUntil([this] { return events.contains(QStringLiteral("MouseOut")); }); // the first hover tick
        events.clear();
    }

    // The window must go while events still exists: as a member, the list is destroyed before the
    // window, and the connected lambdas write to it.
    void TearDown() override { window.reset(); }

    ProbedButton* addButton(const QString& name, const QRect& geometry)
    {
        auto* added = new ProbedButton(window.get(), name);
        added->setGeometry(geometry);
        added->show();
        record(added);
        return added;
    }

    void record(MyButton* target)
    {
        // The first button is recorded while the member is still null and gets no prefix; a later
        // one named cmdNo would write "cmdNo.Click".
        const QString prefix = target == button || !button ? QString() : target->objectName() + QLatin1Char('.');
        QObject::connect(target, &MyButton::Click, [this, prefix] { events << prefix + "Click"; });
        QObject::connect(target, &MyButton::MouseHover, [this, prefix] { events << prefix + "MouseHover"; });
        QObject::connect(target, &MyButton::MouseOut, [this, prefix] { events << prefix + "MouseOut"; });
        QObject::connect(target, &MyButton::MouseDown,
                         [this, prefix](short&, short&, float&, float&) { events << prefix + "MouseDown"; });
        QObject::connect(target, &MyButton::MouseMove,
                         [this, prefix](short&, short&, float&, float&) { events << prefix + "MouseMove"; });
        QObject::connect(target, &MyButton::MouseUp,
                         [this, prefix](short&, short&, float&, float&) { events << prefix + "MouseUp"; });
        QObject::connect(target, &MyButton::KeyDown, [this, prefix](short&, short&) { events << prefix + "KeyDown"; });
        QObject::connect(target, &MyButton::KeyUp, [this, prefix](short&, short&) { events << prefix + "KeyUp"; });
        QObject::connect(target, &MyButton::KeyPress, [this, prefix](short&) { events << prefix + "KeyPress"; });
    }

    std::unique_ptr<QWidget> window;
    QWidget* focusSink = nullptr;
    PictureBox* skin = nullptr;
    ProbedButton* button = nullptr;
    QStringList events;
};

// Sends a mouse event straight to the widget, as the window system would deliver it.
inline void sendMouse(QWidget* target, QEvent::Type type, QPoint position, Qt::MouseButton button,
                      Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(position), QPointF(target->mapToGlobal(position)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void sendKey(QWidget* target, QEvent::Type type, Qt::Key key, const QString& text = QString())
{
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}
