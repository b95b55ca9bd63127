#pragma once
// The one way files are written in place of others (saves, snapshots): a fresh temporary file
// beside the target, written, then renamed over it, so a reader sees the old file or the new one
// and never half of one.

#include <filesystem>

namespace platform {

// A new temporary file beside `file` with a name of its own ("<file>.<6 letters>.tmp"), made
// with O_EXCL and O_NOFOLLOW: never an existing file, never followed through a link planted at
// the name, never shared with another writer. Returns the descriptor (open for writing, closed on
// exec), or -1 with errno set; `temporary` is the name tried last.
int createTemporary(const std::filesystem::path& file, std::filesystem::path& temporary);

}  // namespace platform
