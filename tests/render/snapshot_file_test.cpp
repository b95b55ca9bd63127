// A snapshot is written through a fresh file of its own, never through a link planted where the
// writer's temporary file or the snapshot itself will be; what a snapshot killed midway left
// beside it is removed, and nothing else: not another writer's temporary, not a user's file.

#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/file_replacement.h"
#include "support/file_text.h"
#include "platform/display/sprite.h"
#include "render/renderer.h"

namespace render {
namespace {

namespace fs = std::filesystem;

TEST(SnapshotFile, IsWrittenThroughNoPlantedLinkAndReplacesALinkAtItsName) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("snapshot_links_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path shot = folder / "shot.png", victim = folder / "victim.txt", other = folder / "other.txt";
    std::ofstream(victim) << "kept";
    std::ofstream(other) << "kept too";
    // The names the writer will try for its temporary file, each a link to the victim; and the
    // snapshot's own name.
    platform::TemporaryNames::reseed(11);
    for (int i = 0; i < 32; ++i) fs::create_symlink(victim, folder / platform::TemporaryNames::next("shot.png"));
    platform::TemporaryNames::reseed(11);
    fs::create_symlink(other, shot);
    // What a snapshot killed during its rename left, and another snapshot's file of that form.
    std::ofstream(folder / "shot.png.mk-Kill3d.tmp") << "stale";
    std::ofstream(folder / "other.png.mk-Kill3d.tmp") << "not this snapshot's";

    Renderer renderer(1);
    renderer.render(*platform::make<platform::Sprite>());
    std::string error;
    ASSERT_TRUE(writePng(renderer, shot.string(), error)) << error;

    EXPECT_TRUE(test_support::fileText(victim) == "kept") << "written through a link at a temporary name";
    EXPECT_TRUE(test_support::fileText(other) == "kept too") << "written through the link at the snapshot's name";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shot))) << "the link at the snapshot's name is replaced";
    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 480);
    cairo_surface_destroy(image);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 4 + 32) << "no temporary file is left";
    EXPECT_FALSE(fs::exists(folder / "shot.png.mk-Kill3d.tmp")) << "the stale temporary file is removed";
    EXPECT_TRUE(fs::exists(folder / "other.png.mk-Kill3d.tmp"));
    fs::remove_all(folder);
}

// Two writers of one snapshot at once (two runs, or two frames of one): the second one's clean-up
// runs while the first one's temporary file is being written. It removes only what a writer
// killed midway left, never the temporary another writer holds, nor a user's own file of a
// like name.
TEST(SnapshotFile, TheCleanUpRemovesOnlyTemporariesNoWriterHolds) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("snapshot_writers_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path shot = folder / "shot.png";
    const std::vector<std::string> users = {"shot.png.edited.tmp", "shot.png.backup.tmp"};
    for (const auto& name : users) std::ofstream(folder / name) << "the user's";
    std::ofstream(folder / "shot.png.mk-Stale1.tmp") << "left by a killed writer";

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    std::string secondError;
    bool secondWrote = false;
    const auto first = platform::replaceFile(shot, [&](int fd) -> std::optional<platform::FileWriteFailure> {
        secondWrote = writePng(image, shot.string(), secondError);  // while this one's file is open
        if (const int error = platform::writeAllBytes(fd, "first", 5)) return platform::FileWriteFailure{"", error};
        return std::nullopt;
    });
    cairo_surface_destroy(image);
    EXPECT_TRUE(secondWrote) << secondError;
    EXPECT_FALSE(first) << first->message();
    EXPECT_EQ(test_support::fileText(shot), "first") << "the first writer renames last";
    for (const auto& name : users) EXPECT_EQ(test_support::fileText(folder / name), "the user's") << name;
    EXPECT_FALSE(fs::exists(folder / "shot.png.mk-Stale1.tmp")) << "what a killed writer left is removed";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), users.size() + 1) << ::testing::PrintToString(names);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace render
