#pragma once
// A GoogleTest fixture that runs the platform on the headless backend for
// each test: PlatformInit in SetUp, PlatformShutdown in TearDown, so every
// test starts with no windows, classes (but the system ones), timers or
// queued messages. Pump() dispatches until the queue is idle.

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <gtest/gtest.h>

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A test class may ask for another screen.
    virtual PlatformOptions Options() const;

    static int Pump() { return headless::Pump(); }
};
