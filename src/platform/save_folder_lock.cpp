#include "platform/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/trace.h"

namespace platform {

bool SaveFolderLock::take(const std::filesystem::path& folder, std::string& error) {
    release();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path file = folder / kFileName;
    // Never followed through a link: the lock is this folder's own file.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        trace("SharedObject", "cannot lock the save folder (" + file.string() + ": " + std::strerror(errno) +
                                  "); the game runs without the lock");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "the save folder " + folder.string() + " is in use by another copy of the game (" + kFileName +
                    " is locked); close that copy or choose another folder with --save-dir";
            return false;
        }
        trace("SharedObject", "cannot lock the save folder (" + file.string() + ": " + std::strerror(why) +
                                  "); the game runs without the lock");
        return true;
    }
    fd_ = fd;
    return true;
}

void SaveFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the open file ends its lock
    fd_ = -1;
}

}  // namespace platform
