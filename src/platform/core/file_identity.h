#pragma once
// Whether a name still stands for a file held open: asked before writing through a descriptor
// held since the start (the save folder, its lock file), so a file removed, or swapped for
// another at the same name, is told from the one held. A check that cannot be made (an I/O
// error, a name past the system's length) is told apart from either answer: it says nothing
// about the file, and is never taken for one gone.

#include <sys/stat.h>

#include <filesystem>

namespace platform {

enum class Sameness {
    Same,      // the name stands for the file held
    Replaced,  // another file stands at the name
    Gone,      // nothing stands at the name (or a folder on its way is gone)
    Unknown,   // the check could not be made (`error`)
};

struct SamenessCheck {
    Sameness sameness = Sameness::Unknown;
    int error = 0;  // the errno of a check that could not be made
    bool same() const { return sameness == Sameness::Same; }
};

// fstatat(at, name, info, flags), a check a failing disk can fail (FileFaults, FileCall::Stat):
// 0, or the errno.
int statAt(int at, const std::filesystem::path& name, struct ::stat& info, int flags);

// Whether `name`, relative to the folder open as `at` (AT_FDCWD: `name` is a path), is the file
// open as `held`; a link at the name is followed only with `followLink`.
SamenessCheck sameFileAt(int held, int at, const std::filesystem::path& name, bool followLink);

}  // namespace platform
