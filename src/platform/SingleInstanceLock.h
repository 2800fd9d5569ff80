#pragma once

#include <QString>

// Tells whether another copy of the program runs for the same user on the same program folder. The
// real implementation holds an advisory lock on a file in the user's runtime folder, named after
// the program folder, for the whole life of the process; the
// kernel drops the lock when the process ends, however it ends, so a crashed copy never blocks the
// next start.
class SingleInstanceLock
{
public:
    virtual ~SingleInstanceLock() = default;

    // True when this process now holds the lock of programName on the current program folder (or
    // held it already); false when another running process holds it.
    static bool acquire(const QString& programName);

    // nullptr restores the real lock. The caller keeps ownership. Returns the one installed before.
    static SingleInstanceLock* setInstance(SingleInstanceLock* lock);
    static SingleInstanceLock& instance();

protected:
    virtual bool acquireLock(const QString& programName);
    virtual QString lockFile(const QString& programName) const;
};

