#pragma once
// Reads a whole file of at most a given size for a reader of untrusted files (saves, sound
// recipes). Every failure comes back as a reason, never as an exception: a file that opens but
// fails on reading (an I/O error) is refused like a missing or oversized one. Only regular files
// are read, so a FIFO or device never blocks or streams without end, and a file that grows while
// it is read is still cut off at the limit.

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

struct BoundedFileRead {
    std::string text;
    std::string error;  // empty when the whole file was read
    bool ok() const { return error.empty(); }
};

// The text of `path`, or one of: "cannot read: <reason>", "not a regular file",
// "larger than <maxBytes> bytes".
BoundedFileRead readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace platform
