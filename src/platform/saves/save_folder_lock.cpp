#include "platform/saves/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/assert.h"
#include "platform/core/bounded_file.h"
#include "platform/core/file_identity.h"
#include "platform/core/printable_text.h"
#include "platform/core/trace.h"
#include "platform/saves/save_folder.h"
#include "platform/saves/shared_object.h"

namespace platform {

namespace {

bool deniesWriting(int error) { return error == EACCES || error == EROFS || error == EPERM; }

// What stands at the lock's name when it is not a file the game can lock.
std::string describe(const FolderHandle& folder, int openError) {
    const std::string there = whatStandsAt(folder.fd(), SaveFolderLock::kFileName, false);
    if (openError == 0 || there == "a link" || there == "a folder") return "is " + there;
    return std::string("cannot be opened (") + std::strerror(openError) + ")";
}

// Checks that could not be made (an I/O error) are made again this many times before a write
// is refused for them.
constexpr int kCheckTries = 3;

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
    bool ownLock = false;   // the lock file is the one `held` locks already: this holder's own
};

// `held`: the lock file this holder has locked, or -1. Found again at the name, it is this
// holder's lock, never another copy's.
LockOpening openAndLock(const FolderHandle& folder, int held = -1) {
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
    if (held >= 0 && sameFileAt(held, folder.fd(), SaveFolderLock::kFileName, false).same()) {
        ::close(fd);
        opening.ownLock = true;
        return opening;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        opening.error = errno;
        ::close(fd);
        return opening;
    }
    opening.fd = fd;
    return opening;
}

}  // namespace

SaveFolderLock::Taken SaveFolderLock::take(const std::filesystem::path& folder, std::string& error) {
    release();
    SaveFolderOpening folderOpening = makeAndOpenSaveFolder(folder);
    // Nothing can be written there, so no other copy can write there either: the game may run,
    // with saving off for the run (were the folder made later, nothing would be written to it
    // unlocked).
    if (!folderOpening.isOpen()) return {Found::Unwritable, folderOpening.whyNot};
    FolderHandle handle = std::move(folderOpening.handle);
    const std::filesystem::path file = folder / kFileName;
    const LockOpening opening = openAndLock(handle);
    if (opening.absent) return {Found::Unwritable, "the save folder is read-only: " + folder.string()};
    // The words quote the path (from HOME, XDG_DATA_HOME or --save-dir), which may hold anything.
    const auto refuse = [&](const std::string& what) {
        error = printableText("the save folder " + folder.string() + " cannot be locked: " + what +
                              "; a second copy of the game could write the same saves. Close any other copy, remove " +
                              file.string() + " or choose another folder with --save-dir");
        return Taken{};
    };
    if (opening.fd < 0 && opening.locking && opening.error == EWOULDBLOCK) {
        error = printableText("the save folder " + folder.string() + " is in use by another copy of the game (" +
                              kFileName + " is locked); close that copy or choose another folder with --save-dir");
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

const FolderHandle* SaveFolderLock::heldFolder(const std::filesystem::path& folder) {
    const SaveFolderLock* holder = guard();
    return holder && spelt(holder->folder_) == spelt(folder) ? &holder->handle_ : nullptr;
}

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
    // The folder at the path must be the one held open, and its lock file the one held. A check
    // that cannot be made says neither, so it is made again; still failing, this write is refused
    // for what it is, and the next one asks again.
    SamenessCheck held;  // the folder's check, then its lock file's
    for (int attempt = 0; attempt < kCheckTries; ++attempt) {
        held = handle_.checkFolderAt(folder_);
        if (held.same()) held = sameFileAt(fd_, handle_.fd(), kFileName, false);
        if (held.sameness != Sameness::Unknown) break;
    }
    if (held.same()) return Hold::Held;
    if (held.sameness == Sameness::Unknown) {
        reason = "the save folder cannot be checked before writing (" + std::string(std::strerror(held.error)) +
                 "): " + folder_.string();
        return Hold::Unsure;
    }
    // The folder at the path is no longer the one held open, or its lock file is no longer the
    // one held: the folder (or the file) was removed, and another copy may have made it again
    // since. Nothing is written there before its lock is ours.
    SaveFolderOpening made = makeAndOpenSaveFolder(folder_);
    if (!made.isOpen()) {
        reason = "the save folder was removed while the game ran, and " + made.whyNot;
        return Hold::Lost;
    }
    const LockOpening opening = openAndLock(made.handle, fd_);
    if (opening.ownLock) {
        // The lock file at the path is the one held: the folder is this holder's still.
        handle_ = std::move(made.handle);
        return Hold::Held;
    }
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
    handle_ = std::move(made.handle);
    trace("SharedObject", "the save folder " + folder_.string() + " was removed while the game ran; made again and locked again");
    return Hold::MadeAgain;
}

}  // namespace platform
