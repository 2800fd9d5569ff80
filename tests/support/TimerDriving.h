#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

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
