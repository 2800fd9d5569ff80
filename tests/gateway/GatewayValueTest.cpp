/*
 * Checks how GatewayValue turns the text it holds into numbers and text, and that unreadable
 * content throws KavraError.
 */
#include "gateway/GatewayValue.h"
#include "core/KavraError.h"

#include <gtest/gtest.h>

TEST(GatewayValue, ReadsTextIntegersAndDoublesTheWayTheMethodsAsk)
{
    using Kind = GatewayValue::Kind;
    const GatewayValue code(Kind::Integer, "48", "INT");
    const GatewayValue textCode(Kind::String, " 0 ", "STRING");
    const GatewayValue fee(Kind::Double, "2500.5", "DOUBLE");
    EXPECT_EQ(code.toInt32(), 48);
    EXPECT_EQ(code.toText(), "48");
    EXPECT_EQ(textCode.toInt32(), 0);
    EXPECT_DOUBLE_EQ(fee.toDouble(), 2500.5);
    EXPECT_EQ(fee.toInt32(), 2500); // half to even
    // Together with 2500.5 giving 2500, this rules out both plain cutting (2501) and rounding
    // halves up (2501 for the fee).
    EXPECT_EQ(GatewayValue(Kind::Double, "2501.5", "DOUBLE").toInt32(), 2502);
}

TEST(GatewayValue, AValueThatIsNotANumberFailsInsteadOfReadingAsZero)
{
    using Kind = GatewayValue::Kind;
    EXPECT_THROW(GatewayValue(Kind::String, "OK", "STRING").toInt32(), KavraError);
    EXPECT_THROW(GatewayValue(Kind::String, "", "STRING").toInt32(), KavraError);
    // All digits, but above the 32-bit maximum 2147483647, so it must throw rather than wrap.
    EXPECT_THROW(GatewayValue(Kind::String, "99999999999", "STRING").toInt32(), KavraError);
    EXPECT_THROW(GatewayValue(Kind::Other, "", "ARRAY").toText(), KavraError);
}
