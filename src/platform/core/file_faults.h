#pragma once
// Where tests make a file-system call fail as a failing disk would: a check of what stands at a
// path (stat) or the sync of a file written (fsync). The calls that go through here ask first;
// nothing is armed outside tests, and asking then costs one load.

namespace platform {

enum class FileCall {
    Stat,  // a check of what stands at a path, or whether it is still the file held
    Sync,  // the sync of a file's content before it replaces another
};

class FileFaults {
public:
    // Tests: the next `times` calls of `call` fail with `error` (an errno) without being made.
    static void failNext(FileCall call, int error, int times = 1);
    // Tests: nothing fails any more.
    static void clear();
    // The errno the call is to fail with now, or 0 when it is to be made.
    static int take(FileCall call);
};

}  // namespace platform
