#pragma once

#include "PlatformTestEnvironment.h"

// Test fixture for everything from the core up: PlatformTestEnvironment (temporary program
// folder, scripted dialogs, memory registry and user settings, fixed clock, recording shell) plus
// every shared record reset when it starts and when it ends.
//     TEST(MyThing, Works) { TestEnvironment env; env.registry...; env.dialogs.answerNext(...); }
class TestEnvironment : public PlatformTestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment() override;
};
