/*
 * Holds the starting moment in m_now, which now() returns unchanged between calls.
 */
#include "FixedClock.h"

FixedClock::FixedClock(const QDateTime& at)
    : m_now(at)
{
}
