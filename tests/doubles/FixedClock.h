#pragma once

#include "platform/Clock.h"

// Test clock: always the time it was set to, until set or advanced.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime& at = QDateTime(QDate(2026, 1, 15), QTime(10, 30, 0)));
    void set(const QDateTime& at) { m_now = at; }
    void advanceSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    void advanceMilliseconds(qint64 ms) { m_now = m_now.addMSecs(ms); }

protected:
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};
