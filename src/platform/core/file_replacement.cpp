#include "platform/core/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "platform/core/bounded_file.h"
#include "platform/core/file_faults.h"
#include "platform/core/file_identity.h"
#include "platform/core/trace.h"

namespace platform {

namespace {

// "<name>.mk-XXXXXX.tmp": the mark tells this writer's temporaries from a user's own
// "<name>.backup.tmp"; a store's longest name (240 bytes) still fits a file system's 255 with it.
constexpr std::string_view kTemporaryMark = ".mk-";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kTemporaryLetters = 6;

std::mt19937_64& temporaryRandom() {
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    return random;
}

std::string named(const std::filesystem::path& folder, std::string_view name) {
    return folder.empty() ? std::string(name) : (folder / name).string();
}

// Why a new file cannot be made in a folder held open. ENOENT there does not mean a missing
// file: the folder was removed, or it is one that takes no new files (/proc, /sys).
std::string whyNoNewFile(const FolderHandle& folder, int error) {
    if (error != ENOENT) return std::strerror(error);
    struct stat info {};
    if (::fstat(folder.fd(), &info) == 0 && info.st_nlink == 0)
        return std::string("the folder was removed (") + std::strerror(error) + ")";
    return std::string("the folder takes no new files (") + std::strerror(error) + ")";
}

// The folder of `file` did not open (errno says why).
FileWriteFailure cannotOpenFolder(const std::filesystem::path& file) {
    const int error = errno;
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    return {"cannot write " + file.string(), error,
            "the folder " + folder + " cannot be opened (" + std::strerror(error) + ")"};
}

}  // namespace

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderHandle FolderHandle::open(const std::filesystem::path& path) {
    const char* spelt = path.empty() ? "." : path.c_str();
    // O_RDONLY rather than O_PATH: the folder's descriptor is synced after a rename. A folder that
    // may be entered and written but not listed (mode 0333) still takes files through O_PATH.
    int fd = ::open(spelt, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::open(spelt, O_PATH | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be entered (mode 0600) opens, but no file in it can be reached.
    if (fd >= 0 && ::faccessat(fd, ".", X_OK, AT_EACCESS) != 0) {
        const int denied = errno;
        ::close(fd);
        fd = -1;
        errno = denied;
    }
    return FolderHandle(fd);
}

SamenessCheck FolderHandle::checkFolderAt(const std::filesystem::path& path) const {
    return sameFileAt(fd_, AT_FDCWD, path, true);
}

bool FolderHandle::isFolderAt(const std::filesystem::path& path) const { return checkFolderAt(path).same(); }

std::string FileWriteFailure::message() const {
    return doing + ": " + (reason.empty() ? std::string(std::strerror(error)) : reason);
}

int syncFile(int fd) {
    if (const int injected = FileFaults::take(FileCall::Sync)) return injected;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int writeAllBytes(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

ContentWriter textWriter(std::string_view text) {
    return [text](int fd) -> std::optional<FileWriteFailure> {
        if (const int error = writeAllBytes(fd, text.data(), text.size())) return FileWriteFailure{"", error};
        return std::nullopt;
    };
}

std::string TemporaryNames::next(std::string_view name) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    std::string temporary(name);
    temporary += kTemporaryMark;
    for (std::size_t i = 0; i < kTemporaryLetters; ++i) temporary += kLetters[letter(temporaryRandom())];
    temporary += kTemporaryEnd;
    return temporary;
}

void TemporaryNames::reseed(std::uint64_t seed) { temporaryRandom().seed(seed); }

bool TemporaryNames::isTemporary(std::string_view candidate, const std::function<bool(std::string_view)>& isName) {
    constexpr std::size_t kTail = kTemporaryMark.size() + kTemporaryLetters + kTemporaryEnd.size();
    if (candidate.size() <= kTail || !candidate.ends_with(kTemporaryEnd)) return false;
    const std::size_t mark = candidate.size() - kTail;
    if (candidate.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return false;
    for (std::size_t i = mark + kTemporaryMark.size(); i < mark + kTemporaryMark.size() + kTemporaryLetters; ++i)
        if (!std::isalnum(static_cast<unsigned char>(candidate[i]))) return false;
    return isName(candidate.substr(0, mark));
}

bool TemporaryNames::isTemporaryOf(std::string_view candidate, std::string_view name) {
    return isTemporary(candidate, [name](std::string_view base) { return base == name; });
}

int createTemporaryAt(const FolderHandle& folder, std::string_view name, std::string& temporary,
                      FileWriteFailure& failure) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryNames::next(name);
        const int fd = ::openat(folder.fd(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Locked while it is written, so a clean-up (of this run or another) leaves it alone. A
        // clean-up that locked it first, between its making and this, removes it: another name.
        // A file system without locks (ENOLCK) still takes the file, unlocked.
        if (fd >= 0) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return fd;
            ::close(fd);
            continue;
        }
        if (errno != EEXIST) {
            failure.error = errno;
            failure.reason = whyNoNewFile(folder, errno);
            return -1;
        }
    }
    failure.error = EEXIST;
    failure.reason = "every name tried is taken";
    return -1;
}

std::optional<FileWriteFailure> replaceFileAt(const FolderHandle& folder, std::string_view name,
                                              const ContentWriter& write, const ReplaceSteps& steps) {
    const std::string target = named(steps.folderName, name);
    std::string temporary;
    FileWriteFailure made{"cannot make a temporary file for " + target};
    const int fd = createTemporaryAt(folder, name, temporary, made);
    if (fd < 0) return made;
    const std::string temporaryName = named(steps.folderName, temporary);
    const auto removeTemporary = [&] { ::unlinkat(folder.fd(), temporary.c_str(), 0); };
    // The descriptor (and its lock) is held until the temporary has its final name.
    struct Closing {
        int fd;
        ~Closing() { ::close(fd); }
    } closing{fd};
    std::optional<FileWriteFailure> failure = write(fd);
    if (!failure)
        if (const int error = syncFile(fd)) failure = FileWriteFailure{"", error};
    if (failure) {
        if (failure->doing.empty()) failure->doing = "cannot write " + temporaryName;
        removeTemporary();
        return failure;
    }
    if (steps.beforeRename) {
        try {
            steps.beforeRename();
        } catch (const std::exception& e) {
            // Stands for a crash at this moment: the temporary file stays, as a crash leaves it.
            return FileWriteFailure{"interrupted before replacing " + target, 0, e.what()};
        }
    }
    if (::renameat(folder.fd(), temporary.c_str(), folder.fd(), std::string(name).c_str()) != 0) {
        const int error = errno;
        removeTemporary();
        return FileWriteFailure{"cannot replace " + target, error};
    }
    // The new name is in place: a failed sync of the folder (a file system that cannot sync
    // folders says EINVAL) leaves the file replaced, so it is not a failure of the write.
    ::fsync(folder.fd());
    return std::nullopt;
}

std::optional<FileWriteFailure> replaceFile(const std::filesystem::path& file, const ContentWriter& write) {
    const std::filesystem::path folderName = file.parent_path();
    const FolderHandle folder = FolderHandle::open(folderName);
    if (!folder.isOpen()) return cannotOpenFolder(file);
    return replaceFileAt(folder, file.filename().string(), write, {.folderName = folderName});
}

std::optional<FileWriteFailure> checkReplaceable(const std::filesystem::path& file) {
    const std::filesystem::path folderName = file.parent_path();
    const std::string shownFolder = folderName.empty() ? "." : folderName.string();
    if (file.filename().empty()) return FileWriteFailure{"cannot write " + file.string(), 0, "the name is a folder's"};
    const FolderHandle folder = FolderHandle::open(folderName);
    if (!folder.isOpen()) return cannotOpenFolder(file);
    const std::string name = file.filename().string();
    struct stat there {};
    if (::fstatat(folder.fd(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode) &&
        !S_ISLNK(there.st_mode)) {
        return FileWriteFailure{"cannot write " + file.string(), 0, "it is " + fileKindName(there.st_mode) + ", not a file"};
    }
    std::string temporary;
    FileWriteFailure failure{"cannot write " + file.string() + ": no new file can be made in " + shownFolder};
    const int fd = createTemporaryAt(folder, name, temporary, failure);
    if (fd < 0) return failure;
    ::close(fd);
    ::unlinkat(folder.fd(), temporary.c_str(), 0);
    return std::nullopt;
}

int removeStaleTemporaries(const FolderHandle& folder, const std::function<bool(std::string_view)>& isTemporary,
                           const std::string& who, const std::filesystem::path& folderName) {
    // A descriptor of its own: reading the folder moves the offset of the one it is read through.
    const int listing = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return 0;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (!isTemporary(name)) continue;
        // Never through a link, never a folder: only the regular files a replacement makes, and
        // of those only one no writer holds (a replacement locks its temporary until the rename).
        const int fd = ::openat(folder.fd(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        const bool stale = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           sameFileAt(fd, folder.fd(), entry->d_name, false).same();
        if (stale) {
            if (::unlinkat(folder.fd(), entry->d_name, 0) == 0) ++removed;
            else trace(who, "cannot remove the stale " + named(folderName, name) + ": " + std::strerror(errno));
        }
        ::close(fd);
    }
    ::closedir(entries);
    return removed;
}

}  // namespace platform
