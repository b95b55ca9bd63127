#pragma once
// One copy of the game per save folder: a running game holds an exclusive lock on the file
// "marksman.lock" in its save folder, so a second copy started on the same folder is refused
// instead of both writing the same stores. The lock is the operating system's (flock): it ends
// with the process however the process ends, so a crash never leaves the folder taken.
//
// The lock guards every write, not only the start: the first holder of a run (until it lets go)
// guards its folder, and SharedObject asks it before each write (holdBeforeWriting). The holder
// opens the folder once, when it takes the lock, and every file of the folder is made, written,
// renamed and removed relative to that handle, never by path: a folder swapped for another at the
// same path (removed, and made again by another copy) never receives a write meant for the one
// locked. A folder removed while the game runs takes its lock file with it, and another copy
// could then make it again and lock a file of its own: so before writing, the guard checks that
// the folder at the path is still the one it holds open and its lock file still the one it holds,
// and when not, makes the folder again, opens it and takes the new lock file. When another copy
// holds that one, nothing more is written this run. A check that cannot be made (a failing disk)
// says neither: it is made again, and failing still, only that write is refused; the holder's own
// lock file, found again, is never taken for another copy's.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/file_replacement.h"

namespace platform {

class SaveFolderLock {
public:
    static constexpr const char* kFileName = "marksman.lock";

    SaveFolderLock() = default;
    ~SaveFolderLock() { release(); }
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // What take() found in the folder. It decides locking only; what saving does then is the
    // session's to decide (SharedObject::followLock).
    enum class Found {
        Locked,      // held by this holder
        ReadOnly,    // held, but the folder cannot be written (`words` names it)
        Unwritable,  // not a folder, or read-only without a lock file: no copy can write there,
                     // so none needs the lock (`words` names it)
        Refused,     // another holder has it, or the lock cannot be taken
    };
    struct Taken {
        Found found = Found::Refused;
        std::string words;  // for the player, for ReadOnly and Unwritable
        // Whether the game may run on the folder.
        explicit operator bool() const { return found != Found::Refused; }
    };

    // Takes `folder` (made when missing) for this holder, letting go of what it held before,
    // opens it, and removes the temporary files interrupted flushes left there. Refused, with `error`
    // naming the folder, when another holder has it or when the lock cannot be taken (the
    // lock's name is a link, a folder, not a file, or locking fails): the game never runs
    // unlocked on a folder it could write. A path that is not a folder, or a read-only folder
    // without a lock file, cannot be written by any copy: Unwritable.
    Taken take(const std::filesystem::path& folder, std::string& error);
    void release();

    // What a write into `folder` may do, asked just before it (the folder is made when missing):
    enum class Hold {
        Unguarded,  // no holder guards that folder in this process
        Held,       // the guard holds the folder's lock
        MadeAgain,  // the folder or its lock file had gone: made again, and its lock taken again
        Lost,       // the lock cannot be taken again (`reason`, in the player's words): write nothing
                    // more this run
        Unsure,     // whether the folder is still the one held cannot be told now (a failing
                    // disk; `reason`): this write is refused, the next one asks again
    };
    // For Held and MadeAgain, `handle` is the folder held (valid until the next call); every
    // file of the write is made relative to it.
    static Hold holdBeforeWriting(const std::filesystem::path& folder, std::string& reason,
                                  const FolderHandle*& handle);

    // The folder a holder guards at `folder` (for reading its files), or null.
    static const FolderHandle* heldFolder(const std::filesystem::path& folder);

    // Tests: called each time a write found the folder held, before anything is written.
    static void setAfterCheckHook(std::function<void()> hook);

private:
    Hold keep(std::string& reason);

    int fd_ = -1;
    FolderHandle handle_;
    std::filesystem::path folder_;
};

}  // namespace platform
