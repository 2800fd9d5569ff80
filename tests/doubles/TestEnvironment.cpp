#include "TestEnvironment.h"

#include "SharedRecords.h"

TestEnvironment::TestEnvironment()
{
    SharedRecords::resetAll();
}

TestEnvironment::~TestEnvironment()
{
    SharedRecords::resetAll();
}
