// A package whose manifest is a FIFO: the start and the validator name it at once, with exit
// code 1, rather than waiting in the open for a writer that never comes. The release lets go a
// reader that would wait, so that fault fails the expectations instead of hanging the suite.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/application.h"
#include "support/fifo_release.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(FifoManifest, IsNamedAtTheStartAndByTheValidator) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("fifo_manifest_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "content");
    std::ofstream(folder / "content" / "a.json") << R"({"symbols": {}})";
    const fs::path manifest = folder / "content" / "manifest.txt";
    ASSERT_EQ(::mkfifo(manifest.c_str(), 0600), 0);
    const test_support::FifoRelease release(manifest);
    const std::string content = (folder / "content").string(), saves = (folder / "saves").string();
    const std::string named = "manifest.txt: not a regular file (a FIFO)";

    std::vector<const char*> argv{"marksman", "--headless", "--frames", "1", "--content", content.c_str(),
                                  "--save-dir", saves.c_str()};
    std::ostringstream output, failure;
    EXPECT_EQ(runApplication(static_cast<int>(argv.size()), argv.data(), output, failure), 1);
    EXPECT_NE(failure.str().find(named), std::string::npos) << failure.str();

    argv = {"marksman", "--validate-content", "--content", content.c_str()};
    std::ostringstream report, problems;
    EXPECT_EQ(runApplication(static_cast<int>(argv.size()), argv.data(), report, problems), 1);
    EXPECT_NE(problems.str().find(named + "\n"), std::string::npos) << problems.str();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace app
