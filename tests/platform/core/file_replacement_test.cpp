// The one writer of files: a fresh temporary file of its own beside the target, renamed over it.

#include "platform/core/file_replacement.h"
#include "platform/core/file_faults.h"

#include <gtest/gtest.h>

#include "support/file_text.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileReplacement : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / ("file_replacement_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path folder;
};

// The names the writer will try are taken: another writer's temporary file, then a link to a
// victim. Neither is opened: the writer makes a file of its own under the next free name.
TEST_F(FileReplacement, ATemporaryNameTakenByAFileOrALinkIsNeverOpened) {
    const fs::path target = folder / "rows.txt", victim = folder / "victim.txt";
    std::ofstream(victim) << "kept";
    TemporaryNames::reseed(7);
    const std::string first = TemporaryNames::next("rows.txt"), second = TemporaryNames::next("rows.txt");
    std::ofstream(folder / first) << "another writer's";
    fs::create_symlink(victim, folder / second);

    TemporaryNames::reseed(7);
    const auto failure = replaceFile(target, textWriter("new rows"));
    ASSERT_FALSE(failure) << failure->message();
    EXPECT_EQ(test_support::fileText(target), "new rows");
    EXPECT_EQ(test_support::fileText(folder / first), "another writer's");
    EXPECT_EQ(test_support::fileText(victim), "kept");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / second)));
    std::vector<std::string> expected{first, second, "rows.txt", "victim.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected) << "no temporary left";
}

// Every failure names the step, the file and the reason, and leaves no temporary file.
TEST_F(FileReplacement, AFailureSaysWhichStepFailedAndWhy) {
    fs::create_directories(folder / "a-folder");
    const auto refusing = [](int) -> std::optional<FileWriteFailure> { return FileWriteFailure{"", ENOSPC}; };
    struct Case {
        fs::path target;
        ContentWriter write;
        std::string message;  // its start
    };
    const Case cases[] = {
        {folder / "a-folder", textWriter("x"), "cannot replace " + (folder / "a-folder").string() + ": Is a directory"},
        {folder / "full.txt", refusing, "cannot write " + (folder / "full.txt").string() + "."},
        {folder / "no" / "x.txt", textWriter("x"),
         "cannot write " + (folder / "no" / "x.txt").string() + ": the folder " + (folder / "no").string() +
             " cannot be opened (No such file or directory)"},
        {"/proc/x.txt", textWriter("x"),
         "cannot make a temporary file for /proc/x.txt: the folder takes no new files (No such file or directory)"},
    };
    for (const auto& c : cases) {
        const auto failure = replaceFile(c.target, c.write);
        ASSERT_TRUE(failure) << c.target;
        EXPECT_EQ(failure->message().rfind(c.message, 0), 0u) << failure->message();
    }
    EXPECT_NE(replaceFile(folder / "full.txt", refusing)->message().find(": No space left on device"), std::string::npos);
    EXPECT_EQ(entries(), std::vector<std::string>{"a-folder"}) << "no temporary left";
}

// The temporary file is synced before it replaces the target: a disk that fails the sync fails
// the write, and the target keeps what it had (renamed over unsynced, a crash could leave it empty).
TEST_F(FileReplacement, ATemporaryThatCannotBeSyncedNeverReplacesTheTarget) {
    const fs::path target = folder / "savegame.json";
    std::ofstream(target) << "what the player had";
    FileFaults::failNext(FileCall::Sync, EIO);
    const auto failure = replaceFile(target, textWriter("new"));
    FileFaults::clear();
    ASSERT_TRUE(failure) << "the sync was never asked for";
    EXPECT_EQ(failure->error, EIO);
    EXPECT_NE(failure->message().find(": Input/output error"), std::string::npos) << failure->message();
    EXPECT_EQ(test_support::fileText(target), "what the player had");
    EXPECT_EQ(entries(), std::vector<std::string>{"savegame.json"}) << "no temporary left";
}

}  // namespace
}  // namespace platform
