#include "platform/save_folder_lock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "temp_directory.h"

using namespace platform;
using services_test::TempDirectory;

namespace {

TEST(SaveFolderLock, ASecondHolderOfAFolderInUseIsRefusedUntilTheFirstLetsGo) {
    TempDirectory dir;
    const auto saves = dir.path() / "not yet made";
    SaveFolderLock first, second, elsewhere;
    std::string error;
    ASSERT_TRUE(first.take(saves, error));
    EXPECT_TRUE(first.take(saves, error)) << "taking the folder it holds again";
    EXPECT_FALSE(second.take(saves, error));
    EXPECT_EQ(error, "the save folder " + saves.string() +
                         " is in use by another copy of the game (marksman.lock is locked); close that copy or "
                         "choose another folder with --save-dir");
    EXPECT_TRUE(elsewhere.take(dir.path() / "other", error)) << "another folder is free";
    first.release();
    EXPECT_TRUE(second.take(saves, error));
}

// The lock belongs to the process: another process cannot take it, and a process killed while
// holding it leaves the folder free.
TEST(SaveFolderLock, AnotherProcessIsRefusedAndAKilledHolderLeavesTheFolderFree) {
    TempDirectory dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        SaveFolderLock lock;
        std::string error;
        const char taken = lock.take(dir.path(), error) ? 'y' : 'n';
        if (::write(ready[1], &taken, 1) != 1) ::_exit(2);
        for (;;) ::pause();  // held until killed
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y');
    SaveFolderLock lock;
    std::string error;
    EXPECT_FALSE(lock.take(dir.path(), error));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(lock.take(dir.path(), error)) << error;
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
