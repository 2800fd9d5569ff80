#include "TestEnvironment.h"

#include "core/SharedRecords.h"

TestEnvironment::TestEnvironment()
{
    SharedRecords::resetAll();
}

TestEnvironment::~TestEnvironment()
{
    SharedRecords::resetAll();
}
