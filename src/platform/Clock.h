#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The present date and time. Code asks Clock, never QDateTime::currentDateTime, so a test can fix
// it with FixedClock.
class Clock
{
public:
    virtual ~Clock() = default;

    static QDateTime currentDateTime(); // local time
    static QDate currentDate();
    static QTime currentTime();

    // nullptr restores the system clock. The caller keeps ownership. Returns the one installed before.
    static Clock* setInstance(Clock* clock);

protected:
    virtual QDateTime now() const;
};

