#pragma once

#include "platform/SingleInstanceLock.h"

// Test lock: answers `otherCopyRunning` without touching any file.
class FakeSingleInstanceLock : public SingleInstanceLock
{
public:
    bool otherCopyRunning = false;

protected:
    bool acquireLock(const QString&) override { return !otherCopyRunning; }
};
