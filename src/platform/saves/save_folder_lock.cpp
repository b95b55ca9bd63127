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
std::string describe(const std::filesystem::path& file, int openError) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    if (std::filesystem::is_symlink(status)) return "is a link";
    if (std::filesystem::is_directory(status)) return "is a folder";
    if (openError == 0) return "is not a regular file";
    return std::string("cannot be opened (") + std::strerror(openError) + ")";
}

// The holder whose lock guards the writes of this process, or null.
SaveFolderLock*& guard() {
    static SaveFolderLock* holder = nullptr;
    return holder;
}

// `folder` spelt one way: "saves", "saves/" and "./saves" are one folder.
std::filesystem::path spelt(const std::filesystem::path& folder) { return (folder / "x").lexically_normal().parent_path(); }

// The descriptor of the lock file `file`, opened without following a link or blocking and
// locked for this holder alone; -1 with `error` (EWOULDBLOCK: another holder has it).
int openAndLock(const std::filesystem::path& file, int& error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = EINVAL;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// Whether the descriptor `fd` is the file at `file` (not followed through a link).
bool isFileAt(int fd, const std::filesystem::path& file) {
    struct stat held {}, there {};
    return ::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
}

}  // namespace

SaveFolderLock::Taken SaveFolderLock::take(const std::filesystem::path& folder, std::string& error) {
    release();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
        // Nothing can be written there, so no other copy can write there either: the game may
        // run, with saving off for the run (were the folder made later, nothing would be
        // written to it unlocked).
        return {Found::Unwritable, (std::filesystem::exists(folder, ignored) ? "the save path is not a folder: "
                                                                             : "the save folder cannot be made (" + made.message() + "): ") +
                                       folder.string()};
    }
    const std::filesystem::path file = folder / kFileName;
    // Never followed through a link: the lock is this folder's own file. Non-blocking, so a
    // FIFO at the name never hangs the start.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    int openError = fd < 0 ? errno : 0;
    bool readOnly = false;
    if (fd < 0 && deniesWriting(openError)) {
        // A folder that cannot be written: an existing lock file still locks it (flock needs
        // no write access); without one, nothing can be written there by any copy.
        fd = ::open(file.c_str(), O_RDONLY | kFlags);
        if (fd < 0 && errno == ENOENT) {
            return {Found::Unwritable, "the save folder is read-only: " + folder.string()};
        }
        openError = fd < 0 ? errno : 0;
        readOnly = true;
    }
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    const auto refuse = [&](const std::string& what) {
        error = "the save folder " + folder.string() + " cannot be locked: " + what +
                "; a second copy of the game could write the same saves. Close any other copy, remove " +
                file.string() + " or choose another folder with --save-dir";
        return Taken{};
    };
    if (fd < 0) return refuse(file.string() + " " + describe(file, openError));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "the save folder " + folder.string() + " is in use by another copy of the game (" + kFileName +
                    " is locked); close that copy or choose another folder with --save-dir";
            return Taken{};
        }
        return refuse(std::string("locking ") + file.string() + " failed (" + std::strerror(why) + ")");
    }
    fd_ = fd;
    folder_ = folder;
    if (!guard()) guard() = this;
    // Held: what interrupted flushes of earlier runs left is this holder's to remove.
    SharedObject::removeStaleTemporaries(folder);
    if (readOnly || ::access(folder.c_str(), W_OK) != 0) return {Found::ReadOnly, "the save folder is read-only: " + folder.string()};
    return {Found::Locked, ""};
}

void SaveFolderLock::release() {
    if (guard() == this) guard() = nullptr;
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the open file ends its lock
    fd_ = -1;
}

SaveFolderLock::Hold SaveFolderLock::holdBeforeWriting(const std::filesystem::path& folder, std::string& reason) {
    SaveFolderLock* holder = guard();
    if (!holder || spelt(holder->folder_) != spelt(folder)) return Hold::Unguarded;
    return holder->keep(reason);
}

SaveFolderLock::Hold SaveFolderLock::keep(std::string& reason) {
    MARKSMAN_ASSERT(guard() == this && fd_ >= 0);
    const std::filesystem::path file = folder_ / kFileName;
    if (isFileAt(fd_, file)) return Hold::Held;
    // The lock file held is no longer the folder's: the folder (or the file) was removed, and
    // another copy may have made it again since. Nothing is written there before its lock is ours.
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (!std::filesystem::is_directory(folder_, error)) {
        reason = "the save folder was removed while the game ran and cannot be made again: " + folder_.string();
        return Hold::Lost;
    }
    int why = 0;
    const int fd = openAndLock(file, why);
    if (fd < 0) {
        reason = why == EWOULDBLOCK
                     ? "the save folder was removed while the game ran, and another copy of the game uses it now: "
                     : "the save folder was removed while the game ran, and its lock cannot be taken again (" +
                           std::string(std::strerror(why)) + "): ";
        reason += folder_.string();
        return Hold::Lost;
    }
    ::close(fd_);
    fd_ = fd;
    trace("SharedObject", "the save folder " + folder_.string() + " was removed while the game ran; made again and locked again");
    return Hold::MadeAgain;
}

}  // namespace platform
