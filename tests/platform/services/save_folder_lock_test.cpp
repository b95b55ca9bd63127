#include "platform/saves/save_folder_lock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/file_faults.h"
#include "platform/core/trace.h"
#include "platform/display/player_notice.h"
#include "platform/saves/save_report.h"
#include "platform/saves/shared_object.h"
#include "support/trace_capture.h"
#include "support/unprivileged_run.h"
#include "temp_directory.h"

using namespace platform;
using services_test::TempDirectory;

namespace {

// A second copy of the game in another process: it takes the lock of `folder` and holds it until
// it is ended (by a kill, as a crash would).
class HolderInAnotherProcess {
public:
    explicit HolderInAnotherProcess(const std::filesystem::path& folder) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            SaveFolderLock lock;
            std::string error;
            const char taken = lock.take(folder, error) ? 'y' : 'n';
            if (::write(ready[1], &taken, 1) != 1) ::_exit(2);
            for (;;) ::pause();  // held until killed
        }
        char taken = 0;
        took_ = pid_ > 0 && ::read(ready[0], &taken, 1) == 1 && taken == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    HolderInAnotherProcess(const HolderInAnotherProcess&) = delete;
    HolderInAnotherProcess& operator=(const HolderInAnotherProcess&) = delete;
    ~HolderInAnotherProcess() { kill(); }

    bool tookTheLock() const { return took_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool took_ = false;
};

// The names of what a folder holds.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename().string());
    return files;
}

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
    HolderInAnotherProcess holder(dir.path());
    EXPECT_TRUE(holder.tookTheLock());
    SaveFolderLock lock;
    std::string error;
    EXPECT_FALSE(lock.take(dir.path(), error));
    holder.kill();
    EXPECT_TRUE(lock.take(dir.path(), error)) << error;
}

// Whatever stands at the lock's name that the game cannot lock (a link, a folder, a FIFO), the
// start is refused with a message saying what and what to do: two copies never run on one folder
// unlocked.
TEST(SaveFolderLock, ALockThatCannotBeTakenRefusesTheStart) {
    struct Case {
        const char* why;
        void (*make)(const std::filesystem::path& lock);
        const char* what;
    };
    const Case cases[] = {
        {"a link to a file elsewhere", [](const std::filesystem::path& lock) { std::filesystem::create_symlink("/etc/hostname", lock); }, " is a link"},
        {"a dangling link", [](const std::filesystem::path& lock) { std::filesystem::create_symlink("nowhere", lock); }, " is a link"},
        {"a folder", [](const std::filesystem::path& lock) { std::filesystem::create_directory(lock); }, " is a folder"},
        {"a FIFO", [](const std::filesystem::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, " is a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDirectory dir;
        const auto lock = dir.path() / SaveFolderLock::kFileName;
        c.make(lock);
        SaveFolderLock first, second;
        std::string error;
        EXPECT_FALSE(first.take(dir.path(), error));
        EXPECT_EQ(error, "the save folder " + dir.path().string() + " cannot be locked: " + lock.string() + c.what +
                             "; a second copy of the game could write the same saves. Close any other copy, remove " +
                             lock.string() + " or choose another folder with --save-dir");
        error.clear();
        EXPECT_FALSE(second.take(dir.path(), error)) << "nor does a second copy run";
        EXPECT_FALSE(error.empty());
    }
}

class SaveFolderStart : public ::testing::Test {
protected:
    void SetUp() override {
        SharedObject::setSaveDirectory(dir.path());
        trace.emplace();
    }
    void TearDown() override {
        trace.reset();
        SharedObject::closeAll();
        PlayerNotice::discardWaiting();
    }
    // Saves go to `saves` from here on, the trace read from here on.
    std::filesystem::path saveIn(const std::filesystem::path& saves) {
        SharedObject::setSaveDirectory(saves);
        trace->clear();
        return saves;
    }
    // Saves go to a path where a file stands instead of a folder.
    std::filesystem::path saveInAFile() {
        dir.write("saves", "a file where the folder should be");
        SharedObject::setSaveDirectory(dir.path() / "saves");
        return dir.path() / "saves";
    }
    // The game's two stores, each written once to the save folder.
    void writeBothStores(Ref<SharedObject>& game, Ref<SharedObject>& options) {
        game = SharedObject::getLocal("savegame");
        options = SharedObject::getLocal("options");
        game->data().set("_money", Value(std::int32_t(100)));
        options->data().set("sound", Value(true));
        ASSERT_EQ(game->flush(), SharedObject::FLUSHED);
        ASSERT_EQ(options->flush(), SharedObject::FLUSHED);
    }
    // Runs `check` as a user who is not root (a folder's mode does not stop root, as whom the tests
    // often run); the test is skipped where no other user can be had.
    void asAnotherUser(const std::function<void(const std::filesystem::path& scratch)>& check) {
        std::string whyNot;
        if (!test_support::runUnprivileged(check, whyNot)) GTEST_SKIP() << whyNot;
    }
    std::vector<std::string> notices() const {
        std::vector<std::string> found;
        for (const auto& line : trace->lines())
            if (line.starts_with("[notice] ")) found.push_back(line.substr(9));
        return found;
    }

    TempDirectory dir;
    std::optional<test_support::TraceCapture> trace;
};

// A save path that is not a folder is named to the player at start, and nothing is written
// for the run: not even to a folder made at that path later, which no lock guards.
TEST_F(SaveFolderStart, ASavePathThatIsNotAFolderIsNamedAtStartAndNothingIsWritten) {
    const auto saves = saveInAFile();
    SaveFolderLock lock;
    std::string error;
    const auto taken = lock.take(saves, error);
    ASSERT_TRUE(taken) << error;
    EXPECT_EQ(taken.found, SaveFolderLock::Found::Unwritable);
    EXPECT_TRUE(notices().empty()) << "the lock decides locking only";
    SharedObject::followLock(taken);
    const std::string words = "Progress is not being saved: the save path is not a folder: " + saves.string();
    EXPECT_EQ(notices(), std::vector<std::string>{words});

    std::filesystem::remove(saves);
    std::filesystem::create_directory(saves);
    auto store = SharedObject::getLocal("savegame");
    store->data().set("_money", Value(std::int32_t(5)));
    EXPECT_EQ(store->flush(), SharedObject::FAILED);
    EXPECT_TRUE(std::filesystem::is_empty(saves)) << "written unlocked";
    EXPECT_EQ(notices(), std::vector<std::string>{words}) << "told once";
}

// What saving cannot do goes to the sink the application installs (which shows it), not to the trace.
TEST_F(SaveFolderStart, WhatSavingCannotDoGoesToTheSinkTheApplicationInstalls) {
    const auto saves = saveInAFile();
    std::vector<std::string> reported;
    const SaveReportSink previous = setSaveReportSink([&](const std::string& words) { reported.push_back(words); });
    SaveFolderLock lock;
    std::string error;
    SharedObject::followLock(lock.take(saves, error));
    setSaveReportSink(previous);
    EXPECT_EQ(reported, std::vector<std::string>{"Progress is not being saved: the save path is not a folder: " + saves.string()});
    EXPECT_TRUE(notices().empty());
}

// A folder's mode does not stop root, as whom the tests often run: the check runs as another user.
TEST_F(SaveFolderStart, AReadOnlySaveFolderIsNamedAtStart) {
    asAnotherUser([this](const std::filesystem::path& scratch) {
        for (const bool lockFileThere : {false, true}) {
            SCOPED_TRACE(lockFileThere ? "with a lock file" : "without one");
            const auto saves = scratch / (lockFileThere ? "with" : "without");
            ASSERT_TRUE(std::filesystem::create_directory(saves));
            if (lockFileThere) std::ofstream(saves / SaveFolderLock::kFileName) << "";
            saveIn(saves);
            ASSERT_EQ(::chmod(saves.c_str(), 0555), 0);
            SaveFolderLock lock, other;
            std::string error;
            const auto taken = lock.take(saves, error);
            EXPECT_TRUE(taken) << error;
            EXPECT_EQ(taken.found, lockFileThere ? SaveFolderLock::Found::ReadOnly : SaveFolderLock::Found::Unwritable);
            SharedObject::followLock(taken);
            EXPECT_EQ(notices(), std::vector<std::string>{"Progress is not being saved: the save folder is read-only: " +
                                                          saves.string()});
            if (lockFileThere) {
                EXPECT_FALSE(other.take(saves, error)) << "the lock file locks the folder still";
            }
            ::chmod(saves.c_str(), 0755);
        }
    });
}

// A save folder removed while the game runs takes its lock file with it, and a second copy may
// start on the folder made again. Before anything is written there the first copy makes the folder
// again and takes its lock again, and writes every open store to it anew; when a second copy holds
// the folder now, nothing more is written this run. The player is told either way.
TEST_F(SaveFolderStart, AFolderRemovedWhileTheGameRunsIsLockedAgainBeforeAnythingIsWrittenToIt) {
    enum class SecondCopy { None, ThisProcess, OtherProcess };
    struct Case {
        const char* why;
        SecondCopy second;
    };
    const Case cases[] = {
        {"no other copy starts on it", SecondCopy::None},
        {"a second copy starts on it (a second holder in this process)", SecondCopy::ThisProcess},
        {"a second copy starts on it in another process", SecondCopy::OtherProcess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDirectory root;
        const auto saves = saveIn(root.path() / "saves");
        SaveFolderLock first;
        std::string error;
        ASSERT_TRUE(first.take(saves, error)) << error;
        Ref<SharedObject> game, options;
        ASSERT_NO_FATAL_FAILURE(writeBothStores(game, options));

        std::filesystem::remove_all(saves);
        SaveFolderLock second;
        std::optional<HolderInAnotherProcess> other;
        if (c.second == SecondCopy::ThisProcess) {
            ASSERT_TRUE(second.take(saves, error)) << "the second copy starts";
        }
        if (c.second == SecondCopy::OtherProcess) {
            other.emplace(saves);
            ASSERT_TRUE(other->tookTheLock()) << "the second copy starts";
        }

        game->data().set("_money", Value(std::int32_t(250)));
        const auto gameFile = saves / SharedObject::fileNameFor("savegame", "");
        const auto optionsFile = saves / SharedObject::fileNameFor("options", "");
        if (c.second == SecondCopy::None) {
            EXPECT_EQ(game->flush(), SharedObject::FLUSHED);
            EXPECT_TRUE(std::filesystem::exists(gameFile));
            EXPECT_TRUE(std::filesystem::exists(optionsFile)) << "every open store is written to the folder made again";
            SaveFolderLock later;
            EXPECT_FALSE(later.take(saves, error)) << "the folder made again is not left unlocked";
            EXPECT_EQ(notices(), std::vector<std::string>{"The save folder was removed while the game ran; it is made "
                                                          "again and this run's progress is written to it: " +
                                                          saves.string()});
        } else {
            EXPECT_EQ(game->flush(), SharedObject::FAILED);
            EXPECT_EQ(options->flush(), SharedObject::FAILED);
            game->clear();
            SharedObject::flushAll();
            EXPECT_EQ(filesIn(saves), std::vector<std::string>{SaveFolderLock::kFileName})
                << "written into the second copy's folder";
            EXPECT_EQ(notices(), std::vector<std::string>{"Progress is not being saved: the save folder was removed while "
                                                          "the game ran, and another copy of the game uses it now: " +
                                                          saves.string()});
        }
    }
}

// The folder is held by its handle from the lock on: removed and made again by a second copy
// (which takes its lock) between the check before a write and the write itself, it receives
// nothing of the first copy's write, and the first copy's player is told.
TEST_F(SaveFolderStart, AFolderSwappedForAnotherAfterTheCheckNeverReceivesTheWrite) {
    TempDirectory root;
    const auto saves = root.path() / "saves";
    SharedObject::setSaveDirectory(saves);
    SaveFolderLock first, second;
    std::string error;
    ASSERT_TRUE(first.take(saves, error)) << error;
    auto game = SharedObject::getLocal("savegame");
    game->data().set("_money", Value(std::int32_t(650)));
    bool swapped = false;
    SaveFolderLock::setAfterCheckHook([&] {
        if (std::exchange(swapped, true)) return;
        std::filesystem::remove_all(saves);
        ASSERT_TRUE(second.take(saves, error)) << "the second copy starts on the folder made again";
    });
    EXPECT_EQ(game->flush(), SharedObject::FAILED);
    EXPECT_EQ(game->flush(), SharedObject::FAILED) << "the second copy holds the folder now";
    SaveFolderLock::setAfterCheckHook(nullptr);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(filesIn(saves), std::vector<std::string>{SaveFolderLock::kFileName}) << "written into the second copy's folder";
    EXPECT_EQ(notices(), std::vector<std::string>{"Progress is not being saved: the save folder was removed while the "
                                                  "game ran: " + saves.string()});
}

// Each killed flush leaves its own temporary file; the holder of the folder's lock removes them
// at start, and only them: not a user's file of a like name ("savegame.json.backup.tmp"), not
// another file, not a link, and nothing while another copy holds the folder (its flush may be
// writing one).
TEST_F(SaveFolderStart, TheLockHolderRemovesOnlyTheStaleTemporaryFilesOfFlushes) {
    TempDirectory elsewhere;
    elsewhere.write("victim.json.mk-AbC123.tmp", "kept");
    const std::vector<std::string> stale = {"savegame.json.mk-AbC123.tmp", "myAch@%2F.json.mk-zz9ZZ0.tmp"};
    const std::vector<std::string> kept = {"savegame.json", "savegame.json.bad", "savegame.json.backup.tmp",
                                           "savegame.json.AbC123.tmp", "savegame.json.mk-AbC12.tmp",
                                           "savegame.json.mk-AbC1234.tmp", "notes.txt.mk-AbC123.tmp",
                                           "savegame.json.mk-Ab-123.tmp", "link.json.mk-AbC123.tmp",
                                           "folder.json.mk-AbC123.tmp"};
    SaveFolderLock other, second;
    std::string error;
    ASSERT_TRUE(other.take(dir.path(), error));  // another copy, flushing
    for (const auto& name : stale) dir.write(name, std::string(1000, 'x'));
    for (const auto& name : kept) dir.write(name, "kept");
    dir.remove("link.json.mk-AbC123.tmp");
    std::filesystem::create_symlink(elsewhere.path() / "victim.json.mk-AbC123.tmp", dir.path() / "link.json.mk-AbC123.tmp");
    dir.remove("folder.json.mk-AbC123.tmp");
    std::filesystem::create_directory(dir.path() / "folder.json.mk-AbC123.tmp");

    EXPECT_FALSE(second.take(dir.path(), error));
    for (const auto& name : stale) EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << "a refused start removes nothing";
    other.release();
    ASSERT_TRUE(second.take(dir.path(), error)) << error;
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir.path() / name))) << name;
    EXPECT_EQ(elsewhere.read("victim.json.mk-AbC123.tmp"), "kept");
}

// A save folder whose path is near the system's limit: "folder/store" is longer than any path
// the system takes, and every store is still read back, written and cleared there.
TEST_F(SaveFolderStart, EveryStoreOfAFolderAtTheLengthLimitIsReadBack) {
    TempDirectory root;
    std::string tail(4090 - root.path().string().size(), 'd');
    for (std::size_t i = 0; i < tail.size(); i += 201) tail[i] = '/';
    if (tail.back() == '/') tail.back() = 'd';
    const std::filesystem::path saves = root.path().string() + tail;
    ASSERT_EQ(saves.string().size(), 4090u);
    SharedObject::setSaveDirectory(saves);
    SaveFolderLock lock;
    std::string error;
    ASSERT_EQ(lock.take(saves, error).found, SaveFolderLock::Found::Locked) << error;
    auto game = SharedObject::getLocal("savegame");
    game->data().set("_money", Value(std::int32_t(5000)));
    game->data().set("_levelPassed", Value(std::int32_t(12)));
    ASSERT_EQ(game->flush(), SharedObject::FLUSHED);
    auto options = SharedObject::getLocal("options");
    options->data().set("sound", Value(false));
    ASSERT_EQ(options->flush(), SharedObject::FLUSHED);

    SharedObject::closeAll();  // the next start
    game = SharedObject::getLocal("savegame");
    EXPECT_EQ(game->data()["_money"].toInt(), 5000) << "the store started empty";
    EXPECT_EQ(game->data()["_levelPassed"].toInt(), 12);
    game->data().set("_money", Value(std::int32_t(4700)));  // a purchase
    EXPECT_EQ(game->flush(), SharedObject::FLUSHED);
    SharedObject::getLocal("options")->clear();
    SharedObject::closeAll();
    EXPECT_EQ(SharedObject::getLocal("savegame")->data()["_money"].toInt(), 4700);
    EXPECT_EQ(SharedObject::getLocal("savegame")->data()["_levelPassed"].toInt(), 12);
    EXPECT_EQ(SharedObject::getLocal("options")->dataObject()->size(), 0u) << "the clear left the file as it was";
    EXPECT_TRUE(notices().empty()) << ::testing::PrintToString(notices());
}

// A check before a write that fails (a failing disk) says nothing of the folder: it is made
// again; failing still, that write is refused for what it is, and saving goes on. The game's own
// lock is never taken for another copy's.
TEST_F(SaveFolderStart, ACheckThatFailsBeforeAWriteIsMadeAgainAndNamedForWhatItIs) {
    TempDirectory root;
    const auto saves = saveIn(root.path() / "saves");
    SaveFolderLock lock;
    std::string error;
    ASSERT_TRUE(lock.take(saves, error)) << error;
    auto game = SharedObject::getLocal("savegame");
    game->data().set("_money", Value(std::int32_t(100)));
    FileFaults::failNext(FileCall::Stat, EIO, 1);
    EXPECT_EQ(game->flush(), SharedObject::FLUSHED) << "one failed check";
    EXPECT_TRUE(notices().empty()) << ::testing::PrintToString(notices());

    game->data().set("_money", Value(std::int32_t(250)));  // a race's win
    FileFaults::failNext(FileCall::Stat, EIO, 1000);
    EXPECT_EQ(game->flush(), SharedObject::FAILED);
    FileFaults::clear();
    EXPECT_EQ(notices(), std::vector<std::string>{"Progress is not being saved: the save folder cannot be checked before "
                                                  "writing (Input/output error): " + saves.string()});
    EXPECT_EQ(game->flush(), SharedObject::FLUSHED) << "saving goes on once the checks can be made";
    SharedObject::closeAll();
    EXPECT_EQ(SharedObject::getLocal("savegame")->data()["_money"].toInt(), 250);
    SaveFolderLock other;
    EXPECT_FALSE(other.take(saves, error)) << "the folder is locked still";
}

// A store whose file cannot even be checked for (a failing disk) says nothing of what it holds:
// the player is told, and the file is kept as it is, never written over this run.
TEST_F(SaveFolderStart, AStoreWhoseFileCannotBeCheckedForIsKeptAsItIs) {
    SaveFolderLock lock;
    std::string error;
    ASSERT_TRUE(lock.take(dir.path(), error)) << error;
    auto game = SharedObject::getLocal("savegame");
    game->data().set("_money", Value(std::int32_t(5000)));
    ASSERT_EQ(game->flush(), SharedObject::FLUSHED);
    const std::string before = dir.read(SharedObject::fileNameFor("savegame", ""));
    SharedObject::closeAll();
    FileFaults::failNext(FileCall::Stat, EIO, 1);
    game = SharedObject::getLocal("savegame");
    FileFaults::clear();
    EXPECT_EQ(game->dataObject()->size(), 0u);
    game->data().set("_money", Value(std::int32_t(300)));
    EXPECT_EQ(game->flush(), SharedObject::FAILED);
    game->clear();
    EXPECT_EQ(dir.read(SharedObject::fileNameFor("savegame", "")), before) << "written over";
    EXPECT_EQ(notices(), std::vector<std::string>{"Progress is not being saved: the save file cannot be read (Input/output "
                                                  "error), so it is kept as it is: " +
                                                  (dir.path() / SharedObject::fileNameFor("savegame", "")).string()});
}

// Under a running game its lock file alone is removed, or its folder renamed away, and a second
// copy starts on what now stands at the path: the first copy writes nothing there, and its player
// is told. With no second copy, the first takes the path again and writes every store there.
TEST_F(SaveFolderStart, ALockFileOrFolderReplacedUnderARunningGameIsNeverWrittenAsItsOwn) {
    struct Case {
        const char* why;
        bool folderRenamed;  // else only the lock file is removed
        bool secondCopy;
    };
    const Case cases[] = {
        {"the lock file removed, a second copy started", false, true},
        {"the folder renamed away and made again by a second copy", true, true},
        {"the lock file removed", false, false},
        {"the folder renamed away", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDirectory root;
        const auto saves = saveIn(root.path() / "saves");
        SaveFolderLock first, second;
        std::string error;
        ASSERT_TRUE(first.take(saves, error)) << error;
        Ref<SharedObject> game, options;
        ASSERT_NO_FATAL_FAILURE(writeBothStores(game, options));
        if (c.folderRenamed) std::filesystem::rename(saves, root.path() / "saves-old");
        else std::filesystem::remove(saves / SaveFolderLock::kFileName);
        if (c.secondCopy) {
            ASSERT_TRUE(second.take(saves, error)) << error;
        }
        const std::string gameFile = SharedObject::fileNameFor("savegame", "");
        const std::string secondsBefore = c.folderRenamed ? "" : TempDirectory::readAt(saves / gameFile);

        game->data().set("_money", Value(std::int32_t(250)));
        if (c.secondCopy) {
            EXPECT_EQ(game->flush(), SharedObject::FAILED);
            EXPECT_EQ(TempDirectory::readAt(saves / gameFile), secondsBefore) << "written into the second copy's folder";
            EXPECT_EQ(notices(), std::vector<std::string>{"Progress is not being saved: the save folder was removed while "
                                                          "the game ran, and another copy of the game uses it now: " +
                                                          saves.string()});
        } else {
            EXPECT_EQ(game->flush(), SharedObject::FLUSHED);
            SharedObject::closeAll();
            EXPECT_EQ(SharedObject::getLocal("savegame")->data()["_money"].toInt(), 250) << "not written at the path";
            EXPECT_TRUE(SharedObject::getLocal("options")->data()["sound"].toBoolean()) << "every store is written again";
            SaveFolderLock later;
            EXPECT_FALSE(later.take(saves, error)) << "the path is not left unlocked";
        }
    }
}

// A folder the game cannot open is named for what it is, with the system's reason; a folder it
// may write but not list (0333) is saved in. The modes do not stop root: run as another user.
TEST_F(SaveFolderStart, AFolderThatCannotBeOpenedIsNamedAndAWriteOnlyOneIsSavedIn) {
    asAnotherUser([this](const std::filesystem::path& scratch) {
        for (const auto mode : {0000, 0600}) {
            SCOPED_TRACE(mode);
            const auto saves = scratch / ("closed-" + std::to_string(mode));
            ASSERT_TRUE(std::filesystem::create_directory(saves));
            ASSERT_EQ(::chmod(saves.c_str(), static_cast<mode_t>(mode)), 0);
            saveIn(saves);
            SaveFolderLock lock;
            std::string error;
            const auto taken = lock.take(saves, error);
            EXPECT_EQ(taken.found, SaveFolderLock::Found::Unwritable) << error;
            SharedObject::followLock(taken);
            EXPECT_EQ(notices(), std::vector<std::string>{"Progress is not being saved: the save folder cannot be "
                                                          "opened (Permission denied): " + saves.string()});
            ::chmod(saves.c_str(), 0755);
        }
        const auto saves = scratch / "write-only";
        ASSERT_TRUE(std::filesystem::create_directory(saves));
        ASSERT_EQ(::chmod(saves.c_str(), 0333), 0);
        saveIn(saves);
        SaveFolderLock lock, other;
        std::string error;
        EXPECT_EQ(lock.take(saves, error).found, SaveFolderLock::Found::Locked) << error;
        auto game = SharedObject::getLocal("savegame");
        game->data().set("_money", Value(std::int32_t(5)));
        EXPECT_EQ(game->flush(), SharedObject::FLUSHED);
        SharedObject::closeAll();
        EXPECT_EQ(SharedObject::getLocal("savegame")->data()["_money"].toInt(), 5);
        EXPECT_FALSE(other.take(saves, error)) << "locked";
        EXPECT_TRUE(notices().empty()) << ::testing::PrintToString(notices());
        ::chmod(saves.c_str(), 0755);
    });
}

// The player's words quote paths from HOME, XDG_DATA_HOME and --save-dir, which may hold anything:
// what would move the cursor, ring the bell or show nothing is written out. Without a home folder
// the words say why there is none.
TEST_F(SaveFolderStart, ThePlayerIsToldPathsPrintableAndWhyThereIsNoHomeFolder) {
    std::vector<std::string> reported;
    const SaveReportSink previous = setSaveReportSink([&](const std::string& words) { reported.push_back(words); });
    reportToPlayer("the save folder is read-only: /home/a\x1b[2J\x07\nb\xef\xb8\x8f\xe2\x80\x8b/marksman");
    setSaveReportSink(previous);
    EXPECT_EQ(reported, std::vector<std::string>{"the save folder is read-only: /home/a\\x1b[2J\\x07\\nb<U+FE0F><U+200B>/marksman"});
    const auto odd = dir.path() / "a\x1b[2J\x07" "b";
    SaveFolderLock holder, other;
    std::string error;
    ASSERT_TRUE(holder.take(odd, error)) << error;
    EXPECT_FALSE(other.take(odd, error));
    EXPECT_EQ(error.rfind("the save folder " + dir.path().string() + "/a\\x1b[2J\\x07b is in use", 0), 0u) << error;

    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        std::string why;
    };
    const Case cases[] = {
        {nullptr, nullptr, "neither XDG_DATA_HOME nor HOME is set"},
        {nullptr, "", "XDG_DATA_HOME is not set and HOME is empty"},
        {"", "relative/home", "XDG_DATA_HOME is empty and HOME is not an absolute path (relative/home)"},
        {"data", "/home/a", ""},
        {"/data", "", ""},
    };
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        restore("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        EXPECT_EQ(SharedObject::whyNoHomeFolder(), c.why);
        EXPECT_EQ(SharedObject::defaultSaveDirectory().is_relative(), !c.why.empty());
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
