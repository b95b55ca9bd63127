/*
 * Makes the folder if need be and opens it; only when opening fails does it work out which reason
 * to give.
 */
#include "platform/saves/save_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

SaveFolderOpening makeAndOpenSaveFolder(const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    SaveFolderOpening opening;
    opening.handle = FolderHandle::open(folder);
    if (opening.handle.isOpen()) return opening;
    // Kept before stat, which may overwrite errno.
    opening.error = errno;
    struct stat there {};
    const bool standing = ::stat(folder.empty() ? "." : folder.c_str(), &there) == 0;
    // ENOTDIR also covers a file standing higher up the path, where stat itself fails.
    if ((standing && !S_ISDIR(there.st_mode)) || opening.error == ENOTDIR) {
        opening.error = ENOTDIR;
        opening.whyNot = "the save path is not a folder: " + folder.string();
    } else if (!standing && made) {
        // The error from making the folder tells more than the failed open that followed it.
        opening.error = made.value();
        opening.whyNot = "the save folder cannot be made (" + made.message() + "): " + folder.string();
    } else {
        opening.whyNot = "the save folder cannot be opened (" + std::string(std::strerror(opening.error)) + "): " +
                         folder.string();
    }
    return opening;
}

}  // namespace platform
