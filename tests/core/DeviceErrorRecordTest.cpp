/*
 * Checks that a DeviceError turned into an ErrorRecord keeps its own number and text.
 */
#include "platform/DeviceError.h"
#include "core/ErrorLog.h"

#include <gtest/gtest.h>

TEST(ErrorRecord, DeviceFailureKeepsItsNumber)
{
    const ErrorRecord record = ErrorRecord::from(DeviceError(482, "Printer error"));
    EXPECT_EQ(record.number, 482);
    EXPECT_EQ(record.description, "Printer error");
}
