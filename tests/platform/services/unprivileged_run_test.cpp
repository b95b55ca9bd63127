// The helper that runs a check as a user who is not root: the check runs as such a user in a
// folder of its own, and whatever goes wrong in it is a failure of the calling test.

#include "support/unprivileged_run.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(UnprivilegedRun, RunsTheCheckAsAUserAFoldersModeStopsAndReportsWhatFailsInIt) {
    std::string whyNot;
    const bool ran = test_support::runUnprivileged(
        [](const std::filesystem::path& scratch) {
            EXPECT_NE(::geteuid(), 0u);
            const auto folder = scratch / "read-only";
            ASSERT_TRUE(std::filesystem::create_directory(folder));
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
            EXPECT_FALSE(std::ofstream(folder / "file")) << "a read-only folder takes no file";
            ::chmod(folder.c_str(), 0755);
        },
        whyNot);
    if (!ran) GTEST_SKIP() << whyNot;

    EXPECT_NONFATAL_FAILURE(test_support::runUnprivileged(
                                [](const std::filesystem::path&) { ADD_FAILURE() << "failed in the check"; }, whyNot),
                            "failed in the check");
    EXPECT_NONFATAL_FAILURE(test_support::runUnprivileged(
                                [](const std::filesystem::path&) { throw std::runtime_error("thrown in the check"); },
                                whyNot),
                            "thrown in the check");
    if (::geteuid() == 0) {
        EXPECT_NONFATAL_FAILURE(test_support::runUnprivileged([](const std::filesystem::path&) { std::_Exit(3); }, whyNot),
                                "ended abnormally");
    }
}

}  // namespace
