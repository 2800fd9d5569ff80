#include "core/GatewayExchange.h"
#include "core/SharedRecords.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// A record of this test alone, first made inside the test: its reset reaches the test support
// however late it is made.
struct LateRecord
{
    QString text;
    static LateRecord& instance() { return SharedRecords::instanceOf<LateRecord>(); }
};

} // namespace

// The program keeps no list of its records; the test support's watch, set while the test program
// starts, keeps each record's reset, so a test environment starts with every record as new.
TEST(SharedRecords, EveryRecordMadeIsPutBackAsNewByTheTestEnvironment)
{
    GatewayExchange::instance().productCode = QStringLiteral("PLN");
    GatewayExchange::instance().traceNo = 57;
    LateRecord::instance().text = QStringLiteral("left over");
    {
        TestEnvironment env;
        EXPECT_TRUE(GatewayExchange::instance().productCode.isEmpty());
        EXPECT_EQ(GatewayExchange::instance().traceNo, 0);
        EXPECT_TRUE(LateRecord::instance().text.isEmpty());
        LateRecord::instance().text = QStringLiteral("this test's");
    }
    EXPECT_TRUE(LateRecord::instance().text.isEmpty()) << "the environment's end puts it back too";
}
