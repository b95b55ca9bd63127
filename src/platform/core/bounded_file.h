#pragma once
// The one way the game opens a file to read it (content, manifests, saves, sound recipes, input
// scripts): only a regular file is read, so a FIFO or a device never blocks the start or streams
// without end. The open itself does not block (a FIFO with no writer returns at once); what
// stands at the path is checked on the open descriptor, so nothing can be swapped in between the
// check and the read. A link to a regular file is read like the file.
//
// readBoundedFile reads a whole file of at most a given size for a reader of untrusted files.
// Every failure comes back as a reason, never as an exception: a file that opens but fails on
// reading (an I/O error) is refused like a missing or oversized one, and a file that grows while
// it is read is still cut off at the limit.

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// What stands at a path of this st_mode, in words: "a FIFO", "a folder", "a link", ...
std::string fileKindName(unsigned int mode);

// What stands at `name`, relative to the folder open as `at` (AT_FDCWD: `name` is a path), in
// words: fileKindName's, "nothing" where nothing is. With `followLink` a link is followed, and
// one that leads nowhere is told as such: "a link that loops", "a link to nothing", "a link
// that cannot be followed (<reason>)". A check that fails otherwise: "what cannot be checked
// (<reason>)".
std::string whatStandsAt(int at, const std::filesystem::path& name, bool followLink);

// A descriptor open for reading, closed with the object.
class ReadableFile {
public:
    ReadableFile() = default;
    ReadableFile(int fd, std::uintmax_t size) : fd_(fd), size_(size) {}
    ~ReadableFile();
    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The size the file had when it was opened; it may grow or shrink while it is read.
    std::uintmax_t size() const { return size_; }

private:
    int fd_ = -1;
    std::uintmax_t size_ = 0;
};

struct RegularFileOpening {
    ReadableFile file;
    int errorNumber = 0;      // the errno of a failed open, 0 when it opened
    std::string standsThere;  // what stands at the path when it is no regular file: "a FIFO", "a folder", ...
    bool ok() const { return file.isOpen(); }
    // "cannot read: <reason>" or "not a regular file (<what stands there>)"; "" when it opened.
    std::string reason() const;
};

// Opens `path` for reading when it is a regular file (blocking reads from then on).
RegularFileOpening openRegularFile(const std::filesystem::path& path);
// The same for `name` relative to the folder open as `at`: a name in a folder held open is read
// whatever the length of the folder's path.
RegularFileOpening openRegularFileAt(int at, const std::filesystem::path& name);

struct BoundedFileRead {
    std::string text;
    std::string error;    // empty when the whole file was read
    int errorNumber = 0;  // the errno when a regular file (or what is there) could not be opened or read
    bool ok() const { return error.empty(); }
};

// The text of `path`, or one of: "cannot read: <reason>", "not a regular file (<what stands
// there>)", "larger than <maxBytes> bytes".
BoundedFileRead readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
// The same for `name` relative to the folder open as `at`.
BoundedFileRead readBoundedFileAt(int at, const std::filesystem::path& name, std::uintmax_t maxBytes);

}  // namespace platform
