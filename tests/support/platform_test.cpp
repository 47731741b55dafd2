/*
 * SetUp starts the platform with whatever Options returns, a headless 1024 x 768 screen unless a
 * derived class overrides it.
 */
#include "support/platform_test.h"

PlatformOptions PlatformTest::Options() const
{
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    return options;
}

void PlatformTest::SetUp() { ASSERT_TRUE(PlatformInit(Options())) << "the headless platform did not start"; }

void PlatformTest::TearDown() { PlatformShutdown(); }
