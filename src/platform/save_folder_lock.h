#pragma once
// One copy of the game per save folder: a running game holds an exclusive lock on the file
// "marksman.lock" in its save folder, so a second copy started on the same folder is refused
// instead of both writing the same stores. The lock is the operating system's (flock): it ends
// with the process however the process ends, so a crash never leaves the folder taken.

#include <filesystem>
#include <string>

namespace platform {

class SaveFolderLock {
public:
    static constexpr const char* kFileName = "marksman.lock";

    SaveFolderLock() = default;
    ~SaveFolderLock() { release(); }
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // Takes `folder` (made when missing) for this holder, letting go of what it held before.
    // False, with a message naming the folder, when another holder has it. When the lock cannot
    // be made at all (a folder that cannot be written) it says so in a trace line and returns
    // true: the game runs, and its saves report their own failures.
    bool take(const std::filesystem::path& folder, std::string& error);
    void release();

private:
    int fd_ = -1;
};

}  // namespace platform
