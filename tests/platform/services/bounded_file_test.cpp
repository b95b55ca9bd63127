#include "platform/bounded_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "temp_directory.h"

using namespace platform;
using services_test::TempDirectory;

namespace {

TEST(BoundedFile, ReadsWholeFilesWithinTheLimitAndNamesEveryOtherOutcome) {
    TempDirectory dir;
    dir.write("ten.txt", "0123456789");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/proc/self/mem", dir.path() / "io-error");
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
        {"a FIFO is refused without waiting for a writer", dir.path() / "fifo", 10, "not a regular file"},
        {"a folder", dir.path(), 10, "not a regular file"},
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

}  // namespace
