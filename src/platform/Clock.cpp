/*
 * Answers date and time queries through one replaceable clock, falling back to the system's.
 */
#include "platform/Clock.h"

namespace {

Clock*& installedClock()
{
    static Clock* clock = nullptr;
    return clock;
}

} // namespace

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

QDateTime Clock::currentDateTime()
{
    static const Clock system;
    return (installedClock() ? installedClock() : &system)->now();
}

// Each call reads the clock anew; take currentDateTime() when date and time must match.
QDate Clock::currentDate()
{
    return currentDateTime().date();
}

QTime Clock::currentTime()
{
    return currentDateTime().time();
}

Clock* Clock::setInstance(Clock* clock)
{
    Clock* previous = installedClock();
    installedClock() = clock;
    return previous;
}

