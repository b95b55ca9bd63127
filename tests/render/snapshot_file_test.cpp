// A snapshot is written through a fresh file of its own, never through a link planted where the
// writer's temporary file or the snapshot itself will be.

#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/display/sprite.h"
#include "render/renderer.h"

namespace render {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SnapshotFile, IsWrittenThroughNoPlantedLinkAndReplacesALinkAtItsName) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("snapshot_links_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path shot = folder / "shot.png", victim = folder / "victim.txt", other = folder / "other.txt";
    std::ofstream(victim) << "kept";
    std::ofstream(other) << "kept too";
    // The names a writer that takes its temporary name from the process id would use, this
    // process's and the next ones', each a link to the victim; and the snapshot's own name.
    for (int pid = ::getpid(); pid < ::getpid() + 32; ++pid)
        fs::create_symlink(victim, shot.string() + ".part" + std::to_string(pid));
    fs::create_symlink(other, shot);

    Renderer renderer(1);
    renderer.render(*platform::make<platform::Sprite>());
    std::string error;
    ASSERT_TRUE(writePng(renderer, shot.string(), error)) << error;

    EXPECT_TRUE(readAll(victim) == "kept") << "written through a link at a temporary name";
    EXPECT_TRUE(readAll(other) == "kept too") << "written through the link at the snapshot's name";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shot))) << "the link at the snapshot's name is replaced";
    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 480);
    cairo_surface_destroy(image);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 3 + 32) << "no temporary file is left";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace render
