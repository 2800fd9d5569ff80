/*
 * Both ends of the fixture reset the shared records, so tests cannot see each other's state.
 */
#include "TestEnvironment.h"

#include "SharedRecordResets.h"

TestEnvironment::TestEnvironment()
{
    resetAllSharedRecords();
}

TestEnvironment::~TestEnvironment()
{
    resetAllSharedRecords();
}
