#pragma once
// The one way the game writes a file (saves, snapshots, the layout rows): the whole sequence that
// replaces a file in one step, so a reader sees the old file or the new one and never half of one.
//
//   make a fresh temporary file beside the target, exclusively (never an existing file, never
//   followed through a link planted at its name), write all of it, sync it, rename it over the
//   target, sync the folder; on any failure the temporary file is removed again.
//
// Every step works relative to a folder held open by its descriptor, so a folder swapped for
// another at the same path while a file is written never receives it. Every failure keeps the
// errno behind it, and its message says which step failed, on which file, and why.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/file_identity.h"

namespace platform {

// A folder open by its descriptor (closed with the object), or none.
class FolderHandle {
public:
    FolderHandle() = default;
    explicit FolderHandle(int fd) : fd_(fd) {}
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The folder at `path` (a link to one is followed), or none with errno set. A folder that can
// be written but not listed (mode 0333) is opened too, without reading (O_PATH).
    static FolderHandle open(const std::filesystem::path& path);

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Whether `path` names this very folder now (not one made again in its place), or why that
    // cannot be told.
    SamenessCheck checkFolderAt(const std::filesystem::path& path) const;
    bool isFolderAt(const std::filesystem::path& path) const;

private:
    int fd_ = -1;
};

// What went wrong writing a file: the step and the file ("cannot make a temporary file in
// /x"), the errno behind it (0 when none), and the reason in words where the errno's own text
// would not say it (it then includes that text).
struct FileWriteFailure {
    std::string doing;
    int error = 0;
    std::string reason = {};
    // "<doing>: <reason>", or "<doing>: <strerror(error)>" when there are no words.
    std::string message() const;
};

// Writes a file's content to the descriptor it is given; returns the failure, or nullopt.
using ContentWriter = std::function<std::optional<FileWriteFailure>(int fd)>;
// The writer of a text.
ContentWriter textWriter(std::string_view text);
// Syncs what was written to `fd` to the disk; 0 or the errno (FileFaults may stand for a disk
// that fails).
int syncFile(int fd);
// Writes all of `size` bytes to `fd`, retrying after a signal; 0 or the errno.
int writeAllBytes(int fd, const void* data, std::size_t size);

// The name a temporary file beside `name` takes: "<name>.mk-XXXXXX.tmp", six random letters or
// digits; the mark tells it from a user's own "<name>.backup.tmp".
class TemporaryNames {
public:
    // The next name to try.
    static std::string next(std::string_view name);
    // Tests: the names that follow are the ones this seed gives, in order.
    static void reseed(std::uint64_t seed);
    // Whether `candidate` is a temporary name beside `name`, as next() makes them.
    static bool isTemporaryOf(std::string_view candidate, std::string_view name);
    // "<name>.mk-XXXXXX.tmp" for any name `isName` accepts: the name of the target's temporary.
    static bool isTemporary(std::string_view candidate, const std::function<bool(std::string_view name)>& isName);
};

// A new temporary file beside `name` in `folder`, made with O_EXCL and O_NOFOLLOW: never an
// existing file, never followed through a link, never shared with another writer. The
// descriptor (open for writing, closed on exec, holding the file's flock so no clean-up removes
// it), or -1 with the failure; `temporary` is the name tried last.
int createTemporaryAt(const FolderHandle& folder, std::string_view name, std::string& temporary,
                      FileWriteFailure& failure);

struct ReplaceSteps {
    // Called once the temporary file is whole and synced, before it replaces the target; what
    // it throws stops the replacement there (tests use it to stand for a crash at that moment).
    std::function<void()> beforeRename = {};
    // Where the folder is named in messages (the handle has no name of its own).
    std::filesystem::path folderName = {};
};

// Replaces the file `name` in `folder` with what `write` writes. nullopt when it is done.
std::optional<FileWriteFailure> replaceFileAt(const FolderHandle& folder, std::string_view name,
                                              const ContentWriter& write, const ReplaceSteps& steps = {});
// The same for a path: its folder is opened once and held for the whole sequence.
std::optional<FileWriteFailure> replaceFile(const std::filesystem::path& file, const ContentWriter& write);

// Whether `file` can be replaced, asked before the work that makes its content (a run): its
// folder opens, and takes a new file, and what stands at the name is a file or a link (a folder,
// a FIFO or a device is refused). nullopt when it can.
std::optional<FileWriteFailure> checkReplaceable(const std::filesystem::path& file);

// Removes from `folder` the regular files (never links or folders) named as `isTemporary`
// says and locked by no writer: the temporaries a replacement killed midway left, never one
// another writer (of this process or another) is writing. Returns how many went; a file that
// cannot be removed is traced under `who`.
int removeStaleTemporaries(const FolderHandle& folder, const std::function<bool(std::string_view name)>& isTemporary,
                           const std::string& who, const std::filesystem::path& folderName);

}  // namespace platform
