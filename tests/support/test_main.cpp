// The core tests run under the user's locale as the programs do, so that a
// run under a comma-decimal locale exercises what users get.
#include <gtest/gtest.h>

#include "app/process_locale.h"

int main(int argc, char** argv) {
    velorin::use_environment_locale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
