/*
 * Compares a file held open with what a name leads to now. statAt() returns the errno as its
 * result, or an armed fault in place of the call, and sameFileAt() sorts that into an answer.
 */
#include "platform/core/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/core/file_faults.h"

namespace platform {

int statAt(int at, const std::filesystem::path& name, struct ::stat& info, int flags) {
    if (const int injected = FileFaults::take(FileCall::Stat)) return injected;
    return ::fstatat(at, name.empty() ? "." : name.c_str(), &info, flags) == 0 ? 0 : errno;
}

SamenessCheck sameFileAt(int held, int at, const std::filesystem::path& name, bool followLink) {
    struct stat heldInfo {}, there {};
    if (held < 0) return {Sameness::Unknown, EBADF};
    if (::fstat(held, &heldInfo) != 0) return {Sameness::Unknown, errno};
    if (const int error = statAt(at, name, there, followLink ? 0 : AT_SYMLINK_NOFOLLOW)) {
        // ENOTDIR means a part of the way is no longer a folder, so the name leads nowhere.
        if (error == ENOENT || error == ENOTDIR) return {Sameness::Gone, error};
        return {Sameness::Unknown, error};
    }
    // Inode numbers repeat across file systems, so the device must match too.
    if (heldInfo.st_dev == there.st_dev && heldInfo.st_ino == there.st_ino) return {Sameness::Same, 0};
    return {Sameness::Replaced, 0};
}

}  // namespace platform
