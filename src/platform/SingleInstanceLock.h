#pragma once

#include <QString>

// Tells whether another copy of the program runs for the same user. The real implementation holds
// an advisory lock on a file in the user's runtime folder for the whole life of the process; the
// kernel drops the lock when the process ends, however it ends, so a crashed copy never blocks the
// next start.
class SingleInstanceLock
{
public:
    virtual ~SingleInstanceLock() = default;

    // True when this process now holds the lock of programName (or held it already); false when
    // another running process holds it.
    static bool acquire(const QString& programName);
    // The lock file used for programName (for messages and tests).
    static QString lockFilePath(const QString& programName);

    static SingleInstanceLock* instance();
    // Installs a test implementation; nullptr restores the real one. The caller keeps ownership.
    static void setInstance(SingleInstanceLock* implementation);

protected:
    virtual bool acquireLock(const QString& programName);
    virtual QString lockFile(const QString& programName) const;
};
