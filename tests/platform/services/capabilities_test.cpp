/*
 * Checks that selecting a device by name changes the screen size and system name Capabilities
 * reports. The selection is static state shared by all tests in the process, so each test puts the
 * default back when it ends.
 */
#include "platform/services/capabilities.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Being a destructor, this also runs when a failed ASSERT returns early from the test.
struct Restore {
    ~Restore() { Capabilities::selectDevice(Capabilities::kDefaultDevice); }
};

TEST(Capabilities, EachDeviceProfileGivesItsScreenAndSystemName) {
    Restore restore;
    struct Row {
        const char* name;
        int x, y;
        const char* os;
    };
    const Row rows[] = {
        {"iphone", 640, 960, "iPhone OS 6.1 iPhone3,1"},  // alias of iphone4
        {"iphone3gs", 320, 480, "iPhone OS 6.1 iPhone2,1"},
        {"iphone4", 640, 960, "iPhone OS 6.1 iPhone3,1"},
        {"iphone5", 640, 1136, "iPhone OS 6.1 iPhone5,1"},
        {"ipad", 768, 1024, "iPhone OS 6.1 iPad2,1"},
        {"ipad3", 1536, 2048, "iPhone OS 6.1 iPad3,1"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(Capabilities::selectDevice(row.name)) << row.name;
        EXPECT_EQ(Capabilities::screenResolutionX(), row.x) << row.name;
        EXPECT_EQ(Capabilities::screenResolutionY(), row.y) << row.name;
        EXPECT_EQ(Capabilities::os(), row.os) << row.name;
    }
}

TEST(Capabilities, TheDefaultIsIphone4AndAnUnknownNameChangesNothing) {
    Restore restore;
    EXPECT_EQ(Capabilities::device().name, "iphone4");
    ASSERT_TRUE(Capabilities::selectDevice("ipad"));
    EXPECT_FALSE(Capabilities::selectDevice("nokia"));
    // Names match by exact case, and a refused name keeps the earlier choice: the width below is
    // still the ipad's 768.
    EXPECT_FALSE(Capabilities::selectDevice("IPAD"));
    EXPECT_EQ(Capabilities::screenResolutionX(), 768);
}

}  // namespace
