// A FIFO where the package has a file: refused at once and named with what stands there, by the
// reader of a single file, by the package reader (the manifest) and by the index that reads the
// files as they are first needed. The release lets go a reader that would wait for a writer, so
// such a fault fails the expectations instead of hanging the suite.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "content/content.h"
#include "content/content_error.h"
#include "content/json_text.h"
#include "content/package_folder.h"
#include "content/package_reader.h"
#include "support/fifo_release.h"

namespace content {
namespace {

using FifoPackage = content_test::PackageFolder;

constexpr const char* kSymbol = R"({"symbols": {"A": {}}})";

TEST_F(FifoPackage, AFifoIsNoContentFile) {
    const std::string fifo = root() + "/a.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const test_support::FifoRelease release(fifo);
    try {
        readFileText(fifo);
        ADD_FAILURE() << "read";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.problem(), "not a regular file (a FIFO)");
    }
}

TEST_F(FifoPackage, AManifestThatIsAFifoIsNamedAsTheOneProblem) {
    write("a.json", kSymbol);
    std::filesystem::remove(root_ / "no-manifest.txt");  // this package has a manifest: the FIFO
    const std::string manifest = root() + "/manifest.txt";
    ASSERT_EQ(::mkfifo(manifest.c_str(), 0600), 0);
    const test_support::FifoRelease release(manifest);
    const PackageReading reading = readPackage(root());
    ASSERT_EQ(reading.problems.size(), 1u) << reading.problems.back().text();
    EXPECT_EQ(reading.problems[0].text(), "manifest.txt: not a regular file (a FIFO)");
}

// Listed at the start as a file, a FIFO by the time it is first needed.
TEST_F(FifoPackage, AFileThatIsAFifoWhenFirstNeededFailsWithWhatStandsThere) {
    write("a.json", R"({"symbols": {"A": {"elements": [{"symbol": "B"}]}}})");
    write("b.json", R"({"symbols": {"B": {}}})");
    std::filesystem::remove(root_ / "no-manifest.txt");
    write("manifest.txt", "a.json\nb.json\n");
    writeIndex();
    std::string error;
    ASSERT_TRUE(loadPackage(root(), error, LoadMode::OnDemand)) << error;
    std::filesystem::remove(root_ / "b.json");
    ASSERT_EQ(::mkfifo((root_ / "b.json").c_str(), 0600), 0);
    const test_support::FifoRelease release(root_ / "b.json");
    EXPECT_FALSE(loadSymbolTree("A", error));
    EXPECT_EQ(error, "b.json: not a regular file (a FIFO)");
}

}  // namespace
}  // namespace content
