#pragma once
// The save folder made when missing and opened by its handle, or the reason it cannot be, in the
// player's words: the one sequence the lock (at start, and again when the folder was removed)
// and an unguarded write both go through.

#include <filesystem>
#include <string>

#include "platform/core/file_replacement.h"

namespace platform {

struct SaveFolderOpening {
    FolderHandle handle;
    int error = 0;       // the errno behind `whyNot`
    std::string whyNot;  // "" once open; else "the save path is not a folder: <path>",
                         // "the save folder cannot be made (<reason>): <path>" or
                         // "the save folder cannot be opened (<reason>): <path>"
    bool isOpen() const { return handle.isOpen(); }
};

SaveFolderOpening makeAndOpenSaveFolder(const std::filesystem::path& folder);

}  // namespace platform
