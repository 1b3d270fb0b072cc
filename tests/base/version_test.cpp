#include "platform/base/version.h"

#include <gtest/gtest.h>

#include <string>

// The string and the three numbers come from one version; a hand edit of one of them would show here.
TEST(Version, StringSpellsTheThreeNumbers) {
    const std::string spelled = std::to_string(ORVEL_VERSION_MAJOR) + "." + std::to_string(ORVEL_VERSION_MINOR) + "." +
                                std::to_string(ORVEL_VERSION_PATCH);
    EXPECT_EQ(spelled, ORVEL_VERSION_STRING);
    EXPECT_GE(ORVEL_VERSION_MAJOR, 1);
}
