// Shared entry point of the test programs: quiet logs unless a test captures them.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::SetLogToStderr(false);
    return RUN_ALL_TESTS();
}
