/*
 * Opens a file, refuses what is not a regular one, and reads the rest into a string under a byte
 * limit. The path versions pass AT_FDCWD to the folder-relative ones. readBoundedFileAt takes its
 * descriptor from openRegularFileAt, whose result either owns that descriptor or says what went
 * wrong. The size taken at opening only sets the first buffer; the read loop finds the real end
 * itself. whatStandsAt opens nothing and shares only the naming of file kinds.
 */
#include "platform/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

BoundedFileRead failed(std::string reason, int errorNumber = 0) { return {{}, std::move(reason), errorNumber}; }

std::string tooLarge(std::uintmax_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

std::string fileKindName(unsigned int mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISLNK(mode)) return "a link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a file of an unknown kind";
}

std::string whatStandsAt(int at, const std::filesystem::path& name, bool followLink) {
    // Without AT_EMPTY_PATH, fstatat fails on an empty name with ENOENT, so the folder itself is
    // asked for as ".".
    const char* spelt = name.empty() ? "." : name.c_str();
    struct stat info {};
    if (::fstatat(at, spelt, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? "nothing" : std::string("what cannot be checked (") + std::strerror(errno) + ")";
    if (!followLink || !S_ISLNK(info.st_mode)) return fileKindName(info.st_mode);
    // Only a link gets this far. This check follows it, so ENOENT now means a missing target, not
    // a missing name.
    if (::fstatat(at, spelt, &info, 0) == 0) return fileKindName(info.st_mode);
    if (errno == ELOOP) return "a link that loops";
    if (errno == ENOENT) return "a link to nothing";
    return std::string("a link that cannot be followed (") + std::strerror(errno) + ")";
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left at -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

std::string RegularFileOpening::reason() const {
    if (ok()) return "";
    // Tested before errorNumber, which is 0 when the file was refused for its kind and would give
    // a meaningless strerror text.
    if (!standsThere.empty()) return "not a regular file (" + standsThere + ")";
    return std::string("cannot read: ") + std::strerror(errorNumber);
}

RegularFileOpening openRegularFile(const std::filesystem::path& path) { return openRegularFileAt(AT_FDCWD, path); }

RegularFileOpening openRegularFileAt(int at, const std::filesystem::path& name) {
    RegularFileOpening opening;
    // Non-blocking, so opening a FIFO without a writer returns at once and is refused below.
    const int fd = ::openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        opening.errorNumber = errno;
        return opening;
    }
    // No ReadableFile owns the descriptor yet, so each refusal must close it here. The errno comes
    // in by value, read before close can change it.
    const auto refused = [&](int errorNumber, std::string standsThere) {
        ::close(fd);
        opening.errorNumber = errorNumber;
        opening.standsThere = std::move(standsThere);
        return std::move(opening);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refused(errno, "");
    if (!S_ISREG(info.st_mode)) return refused(0, fileKindName(info.st_mode));
    // O_NONBLOCK was wanted only for the open. The current flags are fetched first so that the
    // others are kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refused(errno, "");
    opening.file = ReadableFile(fd, static_cast<std::uintmax_t>(info.st_size));
    return opening;
}

BoundedFileRead readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    return readBoundedFileAt(AT_FDCWD, path, maxBytes);
}

BoundedFileRead readBoundedFileAt(int at, const std::filesystem::path& name, std::uintmax_t maxBytes) {
    const RegularFileOpening opening = openRegularFileAt(at, name);
    if (!opening.ok()) return failed(opening.reason(), opening.standsThere.empty() ? opening.errorNumber : 0);
    const ReadableFile& file = opening.file;
    if (file.size() > maxBytes) return failed(tooLarge(maxBytes));

    // One byte past the limit is asked for, so a file that grew is seen to be too large; with the
    // largest limit there is no byte past it, and the string's own bound is the ceiling.
    const std::uintmax_t ceiling = std::min<std::uintmax_t>(maxBytes, std::string().max_size() - 1) + 1;
    BoundedFileRead result;
    // A file reporting size 0, as many under /proc do, starts with an empty buffer. The loop grows
    // it before the first read, because a read of 0 bytes would look like the end of the file.
    result.text.resize(static_cast<std::size_t>(file.size()));
    std::size_t filled = 0;
    for (;;) {
        // With a limit of 5000 and a file of 3000 bytes, the full buffer would double to 6000 but
        // is capped at 5001. If the file has grown to fill all 5001, the next pass refuses it;
        // otherwise a read returning 0 ends the loop.
        if (filled == result.text.size()) {
            if (filled > maxBytes) return failed(tooLarge(maxBytes));
            result.text.resize(static_cast<std::size_t>(
                std::min<std::uintmax_t>(std::max<std::uintmax_t>(2 * std::uintmax_t(filled), 4096), ceiling)));
        }
        const ssize_t n = ::read(file.fd(), result.text.data() + filled, result.text.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Copied first, since building the message may change errno.
            const int error = errno;
            return failed(std::string("cannot read: ") + std::strerror(error), error);
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled > maxBytes) return failed(tooLarge(maxBytes));
    // Cuts off the unfilled tail left by growing the buffer or by a file that shrank.
    result.text.resize(filled);
    return result;
}

}  // namespace platform
