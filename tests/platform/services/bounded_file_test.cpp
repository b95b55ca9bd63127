#include "platform/core/bounded_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/trace.h"
#include "platform/display/player_notice.h"
#include "platform/saves/shared_object.h"
#include "platform/sound/sound_recipe.h"
#include "support/fifo_release.h"
#include "support/trace_capture.h"
#include "temp_directory.h"

using namespace platform;
using services_test::TempDirectory;

namespace {

TEST(BoundedFile, ReadsWholeFilesWithinTheLimitAndNamesEveryOtherOutcome) {
    TempDirectory dir;
    dir.write("ten.txt", "0123456789");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/proc/self/mem", dir.path() / "io-error");
    std::filesystem::create_symlink("ten.txt", dir.path() / "link");
    std::filesystem::create_symlink("fifo", dir.path() / "link-to-fifo");
    struct Case {
        const char* why;
        std::filesystem::path path;
        std::uintmax_t limit;
        const char* error;  // "" when read
    };
    const Case cases[] = {
        {"exactly the limit", dir.path() / "ten.txt", 10, ""},
        {"one byte over", dir.path() / "ten.txt", 9, "larger than 9 bytes"},
        {"missing", dir.path() / "missing", 10, "cannot read: No such file or directory"},
        {"a FIFO is refused without waiting for a writer", dir.path() / "fifo", 10, "not a regular file (a FIFO)"},
        {"a folder", dir.path(), 10, "not a regular file (a folder)"},
        {"a device", "/dev/zero", 10, "not a regular file (a character device)"},
        {"a link to a regular file is read", dir.path() / "link", 10, ""},
        {"a link to a FIFO", dir.path() / "link-to-fifo", 10, "not a regular file (a FIFO)"},
        {"an I/O error while reading", dir.path() / "io-error", 10, "cannot read: Input/output error"},
        // Says it has 0 bytes and has more: read to its end, and cut off at the limit.
        {"a file longer than its stated size, over the limit", "/proc/self/status", 10, "larger than 10 bytes"},
        // No byte lies past the largest limit: asking for one must not wrap to nothing.
        {"the largest limit", dir.path() / "ten.txt", UINTMAX_MAX, ""},
        {"one byte under the largest limit", dir.path() / "ten.txt", UINTMAX_MAX - 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const BoundedFileRead read = readBoundedFile(c.path, c.limit);
        EXPECT_EQ(read.error, c.error);
        if (read.ok()) {
            EXPECT_EQ(read.text, "0123456789");
        }
    }
    for (const std::uintmax_t limit : {std::uintmax_t(1) << 20, UINTMAX_MAX}) {
        const BoundedFileRead status = readBoundedFile("/proc/self/status", limit);
        ASSERT_TRUE(status.ok()) << status.error;
        EXPECT_TRUE(status.text.starts_with("Name:")) << "read past its stated size of 0";
    }
}

// A file opened for reading blocks on reads as usual: only the open does not wait.
TEST(BoundedFile, ARegularFileOpensForBlockingReadsAndEveryOtherKindIsNamed) {
    TempDirectory dir;
    dir.write("a.txt", "abc");
    const RegularFileOpening opened = openRegularFile(dir.path() / "a.txt");
    ASSERT_TRUE(opened.ok()) << opened.reason();
    EXPECT_EQ(opened.file.size(), 3u);
    EXPECT_EQ(::fcntl(opened.file.fd(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(opened.file.fd(), F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(openRegularFile(dir.path() / "missing").reason(), "cannot read: No such file or directory");
    EXPECT_EQ(openRegularFile(dir.path()).reason(), "not a regular file (a folder)");
}

// Every reader of the game's own files meets a FIFO where a file should be, refuses it at once
// and says what stands there; the release keeps a reader that would wait for a writer from
// hanging the suite (it reads an empty file instead, which these expectations refuse).
TEST(BoundedFile, EveryReaderRefusesAFifoWithoutWaitingForAWriter) {
    TempDirectory dir;
    test_support::TraceCapture trace;
    const auto fifo = [&](const std::string& name) {
        const auto path = dir.path() / name;
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    };
    {
        SCOPED_TRACE("a sound recipe");
        const auto recipe = fifo("shot.json");
        const test_support::FifoRelease release(recipe);
        const RecipeParseResult parsed = parseRecipeFile(recipe);
        ASSERT_EQ(parsed.errors.size(), 1u);
        EXPECT_EQ(parsed.errors[0].message, "not a regular file (a FIFO)");
    }
    {
        SCOPED_TRACE("a save");
        SharedObject::setSaveDirectory(dir.path());
        const auto save = fifo(SharedObject::fileNameFor("savegame", ""));
        const test_support::FifoRelease release(save);
        trace.clear();
        EXPECT_TRUE(SharedObject::getLocal("savegame")->dataObject()->size() == 0);
        const bool named = trace.contains("is unreadable (not a regular file (a FIFO))");
        EXPECT_TRUE(named) << (trace.lines().empty() ? "no trace" : trace.lines().back());
        struct stat aside {};
        EXPECT_EQ(::lstat((save.string() + ".bad").c_str(), &aside), 0) << "set aside, as any unreadable save";
        EXPECT_TRUE(S_ISFIFO(aside.st_mode));
        SharedObject::closeAll();
        PlayerNotice::discardWaiting();
    }
}

}  // namespace
