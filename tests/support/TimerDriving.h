#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Runs the event loop until the condition holds (at most five seconds); true when it does. For
// what arrives on its own (a socket's end, a window closed later in the loop); a timer of the
// program is better driven with fireTimer.
template<typename Condition>
bool waitUntil(Condition condition, int limitMs = 5000)
{
    for (int waited = 0; waited < limitMs && !condition(); waited += 5)
        QTest::qWait(5);
    return condition();
}

// Raises the timer's timeout now, as its interval ending would, without waiting for it.
inline void fireTimer(QTimer* timer)
{
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// Acts on the next modal window of type Window once it is up and the loop of its exec() runs, then
// stops looking: for what a test does "while the window is open" without guessing how long the
// program takes to open it. A zero-interval timer looks on every pass of the event loop, so
// nothing waits for a length of time. It looks only while this object lives.
template<typename Window>
class WhenModalShown
{
public:
    explicit WhenModalShown(std::function<void(Window&)> action)
        : m_action(std::move(action))
    {
        m_look.setInterval(0);
        QObject::connect(&m_look, &QTimer::timeout, &m_look, [this] { look(); });
        m_look.start();
    }

    // Whether the window came up and the action ran.
    bool acted() const { return m_acted; }

private:
    void look()
    {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        m_look.stop();
        m_acted = true;
        m_action(*window);
    }

    QTimer m_look;
    std::function<void(Window&)> m_action;
    bool m_acted = false;
};
