#include "platform/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/shared_object.h"
#include "platform/trace.h"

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

}  // namespace

bool SaveFolderLock::take(const std::filesystem::path& folder, std::string& error) {
    release();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
        // Nothing can be written there, so no other copy can write there either: the game runs,
        // with saving off for the run (were the folder made later, nothing would be written
        // to it unlocked).
        SharedObject::stopSaving("the save folder " + folder.string() +
                                 (std::filesystem::exists(folder, ignored) ? " is not a folder" : " cannot be made (" + made.message() + ")"));
        return true;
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
            SharedObject::stopSaving("the save folder " + folder.string() + " is read-only");
            return true;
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
        return false;
    };
    if (fd < 0) return refuse(file.string() + " " + describe(file, openError));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "the save folder " + folder.string() + " is in use by another copy of the game (" + kFileName +
                    " is locked); close that copy or choose another folder with --save-dir";
            return false;
        }
        return refuse(std::string("locking ") + file.string() + " failed (" + std::strerror(why) + ")");
    }
    fd_ = fd;
    // Held: what interrupted flushes of earlier runs left is this holder's to remove.
    SharedObject::removeStaleTemporaries(folder);
    if (readOnly || ::access(folder.c_str(), W_OK) != 0)
        SharedObject::tellPlayerNotSaving("the save folder " + folder.string() + " is read-only");
    return true;
}

void SaveFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the open file ends its lock
    fd_ = -1;
}

}  // namespace platform
