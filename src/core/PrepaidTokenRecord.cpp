#include "PrepaidTokenRecord.h"

#include "SharedRecords.h"

PrepaidTokenRecord& PrepaidTokenRecord::instance()
{
    return SharedRecords::instanceOf<PrepaidTokenRecord>();
}

void PrepaidTokenRecord::reset()
{
    instance() = PrepaidTokenRecord{};
}
