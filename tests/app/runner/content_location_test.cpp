// Finding the content package when --content does not name it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/runner/content_location.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(ContentLocation, TheFirstFolderWithContentFilesIsThePackage) {
    // The process id keeps runs side by side apart, and remove_all clears what an earlier run with
    // the same id left behind.
    const fs::path root = fs::path(::testing::TempDir()) / ("content_location_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path empty = root / "empty", soundsOnly = root / "sounds-only", real = root / "real", later = root / "later";
    fs::create_directories(empty);
    fs::create_directories(soundsOnly / "sounds");
    // A .json file does exist below this folder, but only under sounds, so a search that took any
    // .json as proof would choose it.
    std::ofstream(soundsOnly / "sounds" / "shot.json") << "{}";
    // Both folders are valid packages, so finding real ahead of later shows that the order of the
    // candidates decides.
    for (const fs::path& package : {real, later}) {
        fs::create_directories(package);
        std::ofstream(package / "scene.json") << "{}";
    }
    struct Case {
        const char* why;
        std::vector<fs::path> candidates;
        std::optional<fs::path> found;
    } cases[] = {
        {"an empty folder is not a package", {empty, real, later}, real},
        {"nor one with sound recipes only", {soundsOnly, later}, later},
        {"a missing folder is passed over", {root / "absent", real}, real},
        {"none found", {empty, root / "absent"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ContentSearch search = findContent(c.candidates);
        EXPECT_EQ(search.found, c.found);
        // The message is built from the search result alone, so the search must carry the folders
        // it tried, missing ones included.
        if (!c.found) {
            const std::string message = missingContentMessage(search);
            for (const fs::path& tried : c.candidates) EXPECT_NE(message.find(tried.string()), std::string::npos) << message;
            EXPECT_NE(message.find("--content"), std::string::npos) << message;
        }
    }
    fs::remove_all(root);
}

TEST(ContentLocation, CandidatesAreBesideTheProgramThenInstalled) {
    const auto candidates = contentCandidates("/opt/game/bin/marksman");
    // Ends the test before the indexing below could run past a shorter list.
    ASSERT_GE(candidates.size(), 2u);
    // Paths compare by their elements, not on disk: nothing under /opt/game needs to exist, and a
    // spelling such as bin/../share would not be equal.
    EXPECT_EQ(candidates[0], fs::path("/opt/game/bin/content")) << "a build tree links its content there";
    EXPECT_EQ(candidates[1], fs::path("/opt/game/share/marksman/content")) << "an install prefix";
}

}  // namespace
}  // namespace app
