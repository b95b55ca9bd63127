#include "platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Closes the descriptor when the read ends, however it ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

BoundedFileRead failed(std::string reason) { return {{}, std::move(reason)}; }

std::string tooLarge(std::uintmax_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

BoundedFileRead readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    // Non-blocking, so opening a FIFO returns at once and is refused below.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return failed(std::string("cannot read: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return failed(std::string("cannot read: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return failed("not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return failed(tooLarge(maxBytes));

    // One byte past the limit is asked for, so a file that grew is seen to be too large; with the
    // largest limit there is no byte past it, and the string's own bound is the ceiling.
    const std::uintmax_t ceiling = std::min<std::uintmax_t>(maxBytes, std::string().max_size() - 1) + 1;
    BoundedFileRead result;
    result.text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == result.text.size()) {
            if (filled > maxBytes) return failed(tooLarge(maxBytes));
            result.text.resize(static_cast<std::size_t>(
                std::min<std::uintmax_t>(std::max<std::uintmax_t>(2 * std::uintmax_t(filled), 4096), ceiling)));
        }
        const ssize_t n = ::read(file.get(), result.text.data() + filled, result.text.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(std::string("cannot read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled > maxBytes) return failed(tooLarge(maxBytes));
    result.text.resize(filled);
    return result;
}

}  // namespace platform
