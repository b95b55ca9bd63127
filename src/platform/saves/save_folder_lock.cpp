#include "platform/saves/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/assert.h"
#include "platform/core/trace.h"
#include "platform/saves/shared_object.h"

namespace platform {

namespace {

bool deniesWriting(int error) { return error == EACCES || error == EROFS || error == EPERM; }

// What stands at the lock's name when it is not a file the game can lock.
std::string describe(const FolderHandle& folder, int openError) {
    struct stat there {};
    if (::fstatat(folder.fd(), SaveFolderLock::kFileName, &there, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(there.st_mode)) return "is a link";
        if (S_ISDIR(there.st_mode)) return "is a folder";
    }
    if (openError == 0) return "is not a regular file";
    return std::string("cannot be opened (") + std::strerror(openError) + ")";
}

// The holder whose lock guards the writes of this process, or null.
SaveFolderLock*& guard() {
    static SaveFolderLock* holder = nullptr;
    return holder;
}

std::function<void()>& afterCheckHook() {
    static std::function<void()> hook;
    return hook;
}

// `folder` spelt one way: "saves", "saves/" and "./saves" are one folder.
std::filesystem::path spelt(const std::filesystem::path& folder) { return (folder / "x").lexically_normal().parent_path(); }

// The lock file of `folder`, opened without following a link or blocking (a FIFO at the name
// never hangs the start) and locked for this holder alone.
struct LockOpening {
    int fd = -1;
    int error = 0;          // why it is not open or not locked (EWOULDBLOCK: another holder has it)
    bool locking = false;   // it opened as a regular file; `error` is then locking's
    bool readOnly = false;  // opened read-only: the folder cannot be written
    bool absent = false;    // the folder cannot be written and has no lock file
};

LockOpening openAndLock(const FolderHandle& folder) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    LockOpening opening;
    int fd = ::openat(folder.fd(), SaveFolderLock::kFileName, O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && deniesWriting(errno)) {
        // A folder that cannot be written: an existing lock file still locks it (flock needs
        // no write access); without one, nothing can be written there by any copy.
        fd = ::openat(folder.fd(), SaveFolderLock::kFileName, O_RDONLY | kFlags);
        opening.readOnly = true;
        opening.absent = fd < 0 && errno == ENOENT;
    }
    if (fd < 0) {
        opening.error = errno;
        return opening;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return opening;
    }
    opening.locking = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        opening.error = errno;
        ::close(fd);
        return opening;
    }
    opening.fd = fd;
    return opening;
}

// Whether the lock file in `folder` is still the descriptor `fd` (not followed through a link).
bool isLockFileOf(int fd, const FolderHandle& folder) {
    struct stat held {}, there {};
    return ::fstat(fd, &held) == 0 &&
           ::fstatat(folder.fd(), SaveFolderLock::kFileName, &there, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

}  // namespace

SaveFolderLock::Taken SaveFolderLock::take(const std::filesystem::path& folder, std::string& error) {
    release();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    FolderHandle handle = FolderHandle::open(folder);
    std::error_code ignored;
    if (!handle.isOpen()) {
        // Nothing can be written there, so no other copy can write there either: the game may
        // run, with saving off for the run (were the folder made later, nothing would be
        // written to it unlocked).
        return {Found::Unwritable, (std::filesystem::exists(folder, ignored) ? "the save path is not a folder: "
                                                                             : "the save folder cannot be made (" + made.message() + "): ") +
                                       folder.string()};
    }
    const std::filesystem::path file = folder / kFileName;
    const LockOpening opening = openAndLock(handle);
    if (opening.absent) return {Found::Unwritable, "the save folder is read-only: " + folder.string()};
    const auto refuse = [&](const std::string& what) {
        error = "the save folder " + folder.string() + " cannot be locked: " + what +
                "; a second copy of the game could write the same saves. Close any other copy, remove " +
                file.string() + " or choose another folder with --save-dir";
        return Taken{};
    };
    if (opening.fd < 0 && opening.locking && opening.error == EWOULDBLOCK) {
        error = "the save folder " + folder.string() + " is in use by another copy of the game (" + kFileName +
                " is locked); close that copy or choose another folder with --save-dir";
        return Taken{};
    }
    if (opening.fd < 0 && opening.locking)
        return refuse(std::string("locking ") + file.string() + " failed (" + std::strerror(opening.error) + ")");
    if (opening.fd < 0) return refuse(file.string() + " " + describe(handle, opening.error));
    fd_ = opening.fd;
    handle_ = std::move(handle);
    folder_ = folder;
    if (!guard()) guard() = this;
    // Held: what interrupted flushes of earlier runs left is this holder's to remove.
    SharedObject::removeStaleTemporaries(handle_, folder);
    if (opening.readOnly || ::faccessat(handle_.fd(), ".", W_OK, 0) != 0)
        return {Found::ReadOnly, "the save folder is read-only: " + folder.string()};
    return {Found::Locked, ""};
}

void SaveFolderLock::release() {
    if (guard() == this) guard() = nullptr;
    handle_ = FolderHandle();
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the open file ends its lock
    fd_ = -1;
}

void SaveFolderLock::setAfterCheckHook(std::function<void()> hook) { afterCheckHook() = std::move(hook); }

SaveFolderLock::Hold SaveFolderLock::holdBeforeWriting(const std::filesystem::path& folder, std::string& reason,
                                                       const FolderHandle*& handle) {
    SaveFolderLock* holder = guard();
    if (!holder || spelt(holder->folder_) != spelt(folder)) return Hold::Unguarded;
    const Hold hold = holder->keep(reason);
    if (hold == Hold::Held || hold == Hold::MadeAgain) {
        handle = &holder->handle_;
        if (afterCheckHook()) afterCheckHook()();
    }
    return hold;
}

SaveFolderLock::Hold SaveFolderLock::keep(std::string& reason) {
    MARKSMAN_ASSERT(guard() == this && fd_ >= 0);
    if (handle_.isFolderAt(folder_) && isLockFileOf(fd_, handle_)) return Hold::Held;
    // The folder at the path is no longer the one held open, or its lock file is no longer the
    // one held: the folder (or the file) was removed, and another copy may have made it again
    // since. Nothing is written there before its lock is ours.
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    FolderHandle handle = FolderHandle::open(folder_);
    if (!handle.isOpen()) {
        reason = "the save folder was removed while the game ran and cannot be made again (" +
                 std::string(std::strerror(errno)) + "): " + folder_.string();
        return Hold::Lost;
    }
    const LockOpening opening = openAndLock(handle);
    if (opening.fd < 0 || opening.readOnly) {
        if (opening.fd >= 0) ::close(opening.fd);
        const int why = opening.readOnly ? EROFS : opening.error != 0 ? opening.error : EINVAL;
        reason = opening.locking && why == EWOULDBLOCK
                     ? "the save folder was removed while the game ran, and another copy of the game uses it now: "
                     : "the save folder was removed while the game ran, and its lock cannot be taken again (" +
                           std::string(std::strerror(why)) + "): ";
        reason += folder_.string();
        return Hold::Lost;
    }
    ::close(fd_);
    fd_ = opening.fd;
    handle_ = std::move(handle);
    trace("SharedObject", "the save folder " + folder_.string() + " was removed while the game ran; made again and locked again");
    return Hold::MadeAgain;
}

}  // namespace platform
