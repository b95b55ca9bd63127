/*
 * Pins down how a store travels between memory and its JSON file, and what happens when either
 * direction fails. One live store exists per name and path; a flush writes a temporary file and
 * renames it into place; reopening drops the live stores so that the next read comes from disk. A
 * file with bad content is set aside under a .bad name, one that cannot be read or moved is left
 * alone, and a failed flush keeps the values in memory. Save folder, hook and live stores are
 * process-wide, so the fixture resets them around its tests.
 */
#include "platform/saves/shared_object.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/trace.h"
#include "platform/display/player_notice.h"
#include "support/trace_capture.h"
#include "support/unprivileged_run.h"
#include "temp_directory.h"

using namespace platform;
using services_test::TempDirectory;

namespace {

class SharedObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedObject::setSaveDirectory(saves.path());
        trace.emplace();
    }
    // The hook is removed here as well as in the tests, because a test that ends early would leave
    // one that throws, possibly with references to dead locals. Waiting notices are dropped so
    // that the next test does not count them as its own.
    void TearDown() override {
        trace.reset();
        SharedObject::setBeforeReplaceHook(nullptr);
        SharedObject::closeAll();
        PlayerNotice::discardWaiting();
    }
    // A new run: nothing in memory, only what is on disk.
    Ref<SharedObject> reopen(const std::string& name, const std::string& path = "") {
        // Closing does not write: values not yet flushed are lost here, which is what lets a test
        // tell saved from unsaved. A Ref taken earlier stays usable but is no longer the live
        // store.
        SharedObject::closeAll();
        return SharedObject::getLocal(name, path);
    }
    // The words the player was shown.
    std::vector<std::string> notices() const {
        std::vector<std::string> found;
        // Notices are read from the trace, where they carry a prefix of nine characters, the space
        // included; substr(9) leaves the bare words. Clearing the trace therefore also resets what
        // is counted here.
        for (const auto& line : trace->lines())
            if (line.starts_with("[notice] ")) found.push_back(line.substr(9));
        return found;
    }
    bool traced(const std::string& part) const { return trace->contains(part); }

    TempDirectory saves;
    std::optional<test_support::TraceCapture> trace;
};

TEST_F(SharedObjectTest, ValuesKeepTheirKindAndValueThroughSaveAndLoad) {
    auto nested = make<PlainObject>();
    nested->set("inner", Value(std::int32_t(7)));
    nested->set("list", Value(make<Array>(std::vector<Value>{Value(1.25), Value("x"), Value(nullptr)})));
    struct Row {
        const char* key;
        Value value;
    };
    // The rows sit where a kind or value is easily lost in JSON: 4000000000 is too large for a
    // signed 32-bit int, 400.0 could come back as an int, and infinity has no JSON literal at all.
    const std::vector<Row> rows = {
        {"number", Value(0.1)},
        {"wholeNumber", Value(400.0)},  // a Number that looks like an int stays a Number
        {"int", Value(std::int32_t(-5))},
        {"intMax", Value(std::int32_t(2147483647))},
        {"uint", Value(std::uint32_t(4000000000u))},
        {"string", Value("quote \" and \xC3\xA9")},
        {"emptyString", Value("")},
        {"true", Value(true)},
        {"false", Value(false)},
        {"null", Value(nullptr)},
        {"negativeInfinity", Value(-HUGE_VAL)},
        {"nested", Value(nested)},
    };
    auto store = SharedObject::getLocal("roundTrip");
    for (const Row& row : rows) store->data().set(row.key, row.value);
    // NaN is kept out of the rows because it never equals itself, so strictEquals would fail even
    // after a perfect round trip.
    store->data().set("nan", Value(std::nan("")));
    ASSERT_EQ(store->flush(), SharedObject::FLUSHED);

    auto loaded = reopen("roundTrip");
    // The old store is still held, so its address cannot be reused: a different pointer proves
    // that the values were read from disk and not handed over in memory.
    ASSERT_NE(loaded.get(), store.get());
    for (const Row& row : rows) {
        const Value v = loaded->data()[row.key];
        EXPECT_EQ(v.kind(), row.value.kind()) << row.key;
        // An object read back is a new one, so strict equality, which compares objects by
        // identity, cannot hold; its contents are checked one by one below.
        if (!row.value.isObject()) {
            EXPECT_TRUE(v.strictEquals(row.value)) << row.key << ": " << v.toString();
        }
    }
    EXPECT_TRUE(std::isnan(loaded->data()["nan"].toNumber()));
    EXPECT_EQ(loaded->data()["nan"].kind(), Value::Kind::Number);
    const Value inner = loaded->data()["nested"];
    EXPECT_EQ(inner["inner"].kind(), Value::Kind::Int);
    EXPECT_EQ(inner["inner"].toInt(), 7);
    EXPECT_EQ(inner["list"].at(0).toNumber(), 1.25);
    EXPECT_EQ(inner["list"].at(1).toString(), "x");
    EXPECT_TRUE(inner["list"].at(2).isNull());
    // Key order survives too: the runtime enumerates in insertion order.
    std::vector<std::string> expectedKeys;
    for (const Row& row : rows) expectedKeys.emplace_back(row.key);
    // The NaN key was set after all the rows, so it has to come last.
    expectedKeys.emplace_back("nan");
    EXPECT_EQ(loaded->dataObject()->keys(), expectedKeys);
}

TEST_F(SharedObjectTest, EveryHolderOfOneNameAndPathSharesOneLiveStore) {
    auto first = SharedObject::getLocal("savegame");
    auto second = SharedObject::getLocal("savegame");
    // The path is part of a store's identity: the same name under another path is a separate store
    // and does not see the money set below.
    auto otherPath = SharedObject::getLocal("savegame", "/");
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(first.get(), otherPath.get());
    first->data().set("_money", Value(std::int32_t(400)));
    EXPECT_EQ(second->data()["_money"].toInt(), 400);
    EXPECT_TRUE(otherPath->data()["_money"].isUndefined());
    EXPECT_TRUE(first->data()["missing"].isUndefined());
}

TEST_F(SharedObjectTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string file = SharedObject::fileNameFor("savegame", "");
    // The samples fail in different ways: cut off in the middle, not JSON, an int with a fraction,
    // and valid JSON that is an array where an object is needed.
    const std::vector<std::string> broken = {"{\"marksmanSharedObject\":1,\"data\":{\"a\":", "not json at all",
                                             "{\"marksmanSharedObject\":1,\"data\":{\"a\":{\"int\":1.5}}}",
                                             "[1,2,3]",
                                             // nested far deeper than any save: refused, without running out of stack
                                             "{\"marksmanSharedObject\":1,\"data\":{\"a\":" + std::string(100000, '[') +
                                                 std::string(100000, ']') + "}}"};
    for (std::size_t i = 0; i < broken.size(); ++i) {
        saves.write(file, broken[i]);
        auto store = reopen("savegame");
        EXPECT_EQ(store->dataObject()->size(), 0u) << broken[i];
        // The folder is not emptied between rounds, so names add up: round 0 takes savegame's
        // plain .bad name, round 1 takes .1.bad, and round 4 ends at .4.bad.
        const std::string kept = i == 0 ? file + ".bad" : file + "." + std::to_string(i) + ".bad";
        EXPECT_EQ(saves.read(kept), broken[i]) << "an earlier .bad file is never overwritten";
        EXPECT_TRUE(traced(kept));
        // The game goes on: the store works and writes a fresh file.
        store->data().set("_levelPassed", Value(std::int32_t(1)));
        EXPECT_EQ(store->flush(), SharedObject::FLUSHED);
        // Reopening shows that the fresh file replaced the broken one under the original name and
        // is itself readable.
        EXPECT_EQ(reopen("savegame")->data()["_levelPassed"].toInt(), 1);
    }
}

// A key given twice in one object of a store, however spelt, would keep one value and lose the
// other at the next rewrite: the file is set aside whole, and the line names it and the key.
TEST_F(SharedObjectTest, AStoreWithAKeyGivenTwiceIsSetAsideAsBad) {
    const std::string file = SharedObject::fileNameFor("savegame", "");
    struct Case {
        const char* why;
        std::string text;
        std::string key;
    };
    const std::vector<Case> cases{
        {"two data members", R"({"marksmanSharedObject":1,"data":{"_money":{"int":5}},"data":{}})", "data"},
        {"a value given twice", R"({"marksmanSharedObject":1,"data":{"_money":{"int":5},"_money":{"int":9}}})", "_money"},
        {"spelt with an escape", R"({"marksmanSharedObject":1,"data":{"_money":{"int":5},"\u005fmoney":{"int":9}}})", "_money"},
        {"inside a nested object", R"({"marksmanSharedObject":1,"data":{"m":{"object":{"a":1,"a":2}}}})", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SharedObject::setSaveDirectory(saves.path());  // a fresh folder state for each case
        // Emptying the folder frees the plain .bad name, so the checks below need no number in it.
        for (const auto& name : saves.files()) saves.remove(name);
        trace->clear();
        saves.write(file, c.text);
        auto store = reopen("savegame");
        EXPECT_EQ(store->dataObject()->size(), 0u);
        EXPECT_EQ(saves.read(file + ".bad"), c.text);
        // The expected text stops after the word column, since the column differs from case to
        // case; the next check picks up the rest of the same message from the key onward.
        EXPECT_TRUE(traced((saves.path() / file).string() + " is unreadable (line 1, column ")) << (trace->lines().empty() ? "" : trace->lines().front());
        EXPECT_TRUE(traced("key \"" + c.key + "\" given twice in one object); kept as " + (saves.path() / file).string() + ".bad"));
    }
}

// A save set aside is the player's progress gone from the game: the player is told once, on
// screen, that it could not be read and where it is kept; nothing else (saving goes on).
TEST_F(SharedObjectTest, ThePlayerIsToldOnceWhereASaveThatCouldNotBeReadIsKept) {
    const std::string file = SharedObject::fileNameFor("savegame", "");
    struct Case {
        const char* why;
        std::string text;
        bool badNameTaken;
    };
    const std::vector<Case> cases{
        {"a corrupt file", "{\"marksmanSharedObject\":1,\"data\":{\"_money\":", false},
        {"a key given twice", R"({"marksmanSharedObject":1,"data":{"_money":{"int":5},"_money":{"int":9}}})", false},
        {"with an earlier .bad file", "not a save", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SharedObject::setSaveDirectory(saves.path());
        for (const auto& name : saves.files()) saves.remove(name);
        // With the plain name taken the file goes to .1.bad, and the notice has to give that name,
        // not the usual one.
        if (c.badNameTaken) saves.write(file + ".bad", "earlier");
        saves.write(file, c.text);
        trace->clear();
        auto store = reopen("savegame");
        const std::string kept = (saves.path() / (file + (c.badNameTaken ? ".1.bad" : ".bad"))).string();
        EXPECT_EQ(notices(), std::vector<std::string>{
                                 "Saved progress could not be read and starts afresh; the unreadable file is kept as: " + kept});
        store->data().set("_levelPassed", Value(std::int32_t(1)));
        EXPECT_EQ(store->flush(), SharedObject::FLUSHED);
        // The lookup returns the live store without reading the file again, so neither it nor the
        // successful flush gives cause for a second notice.
        EXPECT_EQ(SharedObject::getLocal("savegame"), store);
        EXPECT_EQ(notices().size(), 1u) << "told once";
    }
}

// A save that cannot be read (an I/O error, no permission) says nothing of what it holds: it is
// kept as it is, never set aside nor written over this run, and the player is told why; nothing
// escapes to the game. /proc/self/mem opens but fails on reading its first byte.
TEST_F(SharedObjectTest, ASaveThatCannotBeReadIsKeptAsItIsAndNeverWrittenOver) {
    const std::string file = SharedObject::fileNameFor("savegame", "");
    std::filesystem::create_symlink("/proc/self/mem", saves.path() / file);
    Ref<SharedObject> store;
    // The store is declared outside because the macro runs its statement in a block of its own,
    // and the checks below need the result.
    ASSERT_NO_THROW(store = reopen("savegame"));
    EXPECT_EQ(store->dataObject()->size(), 0u);
    EXPECT_TRUE(std::filesystem::is_symlink(saves.path() / file)) << "the file is kept where it is";
    // symlink_status looks at the entry itself without following it, so a link moved to the .bad
    // name would be noticed even if its target could not be opened.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(saves.path() / (file + ".bad"))));
    EXPECT_EQ(notices(), std::vector<std::string>{"Progress is not being saved: the save file cannot be read (Input/output "
                                                  "error), so it is kept as it is: " + (saves.path() / file).string()});
    store->data().set("_levelPassed", Value(std::int32_t(2)));
    EXPECT_EQ(store->flush(), SharedObject::FAILED);
    // Clearing normally writes an empty store at once. The rename would put a regular file where
    // the link is, so a surviving link proves that nothing was written.
    store->clear();
    EXPECT_TRUE(std::filesystem::is_symlink(saves.path() / file)) << "written over";
}

// With every aside name taken the broken file is the one copy of what the player had: it stays
// where it is, and that store is never written over it this run (a New game's flush or clear
// would); the player is told.
TEST_F(SharedObjectTest, WithEveryAsideNameTakenTheCorruptFileStaysAndIsNeverOverwritten) {
    const std::string file = SharedObject::fileNameFor("savegame", "");
    saves.write(file + ".bad", "earliest");
    // Together with the plain .bad name this takes 1000 names, .1.bad to .999.bad being the
    // numbered ones. Each file holds its own number, so an overwritten one would show.
    for (int n = 1; n < 1000; ++n) saves.write(file + "." + std::to_string(n) + ".bad", std::to_string(n));
    saves.write(file, "corrupt");
    auto store = reopen("savegame");
    EXPECT_EQ(store->dataObject()->size(), 0u);
    EXPECT_EQ(saves.read(file), "corrupt") << "kept in place";
    EXPECT_EQ(saves.read(file + ".bad"), "earliest");
    EXPECT_EQ(saves.read(file + ".999.bad"), "999") << "the last name is not overwritten either";
    EXPECT_TRUE(traced("left in place"));

    store->data().set("_money", Value(std::int32_t(100)));
    // Three ways of writing are tried on the blocked store: a flush, a clear, and the flushAll
    // that ends a run. None may touch the file, and together they may produce only one notice.
    EXPECT_EQ(store->flush(), SharedObject::FAILED);
    store->clear();
    SharedObject::flushAll();
    EXPECT_EQ(saves.read(file), "corrupt") << "the one copy of the player's data is not overwritten";
    EXPECT_EQ(notices(), std::vector<std::string>{"Progress is not being saved: the save file cannot be read and could "
                                                  "not be set aside (no free .bad name), so it is kept as it is: " +
                                                  (saves.path() / file).string()});
    // The block belongs to the one store whose file could not be moved, not to the whole folder.
    auto other = SharedObject::getLocal("options");
    other->data().set("sound", Value(true));
    EXPECT_EQ(other->flush(), SharedObject::FLUSHED) << "the other stores are written";
}

TEST_F(SharedObjectTest, NestingIsRefusedWhileParsingWithThePlaceOfTheFault) {
    const std::string file = SharedObject::fileNameFor("deep", "");
    // 8 MB of brackets would build a tree of hundreds of megabytes if depth were checked after parsing.
    const std::string text = "{\"marksmanSharedObject\":1,\"data\":{\"a\":" + std::string(4u << 20, '[') + std::string(4u << 20, ']') + "}}";
    saves.write(file, text);
    auto store = reopen("deep");
    EXPECT_EQ(store->dataObject()->size(), 0u);
    // The text before the first bracket is 38 characters, so bracket n stands in column 38 + n.
    // Two objects are already open there, which puts bracket n at level n + 2: bracket 135, in
    // column 173, is the first at level 137. A check made after parsing could not name this
    // column.
    EXPECT_TRUE(traced("line 1, column 173: nested deeper than 136 levels")) << (trace->lines().empty() ? "no trace" : trace->lines().back());
}

TEST_F(SharedObjectTest, AFlushInterruptedBeforeTheRenameLeavesTheOldFileIntact) {
    auto store = SharedObject::getLocal("savegame");
    store->data().set("_money", Value(std::int32_t(400)));
    ASSERT_EQ(store->flush(), SharedObject::FLUSHED);
    // The bytes are kept, not just the value, so that the check after the failed flush also
    // catches a file rewritten with the same content in another form.
    const std::string before = saves.read(SharedObject::fileNameFor("savegame", ""));

    store->data().set("_money", Value(std::int32_t(900)));
    // The hook runs when the new content is ready but has not yet replaced the old file. Its
    // exception must be caught inside flush, turned into FAILED and traced, not passed on to the
    // game.
    SharedObject::setBeforeReplaceHook([] { throw std::runtime_error("power cut"); });
    EXPECT_EQ(store->flush(), SharedObject::FAILED);
    EXPECT_TRUE(traced("power cut"));
    EXPECT_EQ(store->data()["_money"].toInt(), 900) << "the values stay in memory";
    EXPECT_EQ(saves.read(SharedObject::fileNameFor("savegame", "")), before);

    SharedObject::setBeforeReplaceHook(nullptr);
    // It reads 400, not 900: the failed value lived only in memory and reopening dropped it
    // without writing.
    EXPECT_EQ(reopen("savegame")->data()["_money"].toInt(), 400);
}

// The temporary file of a flush is always a new file: a file or link already in the folder under
// a temporary-looking name is never written through, nor does it take the store's place.
TEST_F(SharedObjectTest, AFlushNeverWritesThroughAnExistingTemporaryName) {
    TempDirectory elsewhere;
    elsewhere.write("victim", "not the game's");
    const std::string file = SharedObject::fileNameFor("savegame", "");
    // Writing through this link would change the victim in the other folder, and renaming it would
    // leave a link in the store's place. The two checks after the flush cover one danger each.
    std::filesystem::create_symlink(elsewhere.path() / "victim", saves.path() / (file + ".tmp"));
    auto store = SharedObject::getLocal("savegame");
    store->data().set("_money", Value(std::int32_t(400)));
    ASSERT_EQ(store->flush(), SharedObject::FLUSHED);
    EXPECT_EQ(elsewhere.read("victim"), "not the game's");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(saves.path() / file)));
    EXPECT_EQ(reopen("savegame")->data()["_money"].toInt(), 400);
}

TEST_F(SharedObjectTest, NamesAndPathsNeverReachOutsideTheSaveFolder) {
    struct Row {
        std::string name;
        std::string path;
    };
    // Beside attempts to climb out of the folder, some rows would share a file if special
    // characters were not escaped: a/b against a%2Fb, and the name a@b against the name a with
    // path b.
    const std::vector<Row> rows = {
        {"../escape", ""}, {"a/b", ""}, {"..", ""}, {".", ""}, {"ok", "/../../etc"},
        {"ok", "/"}, {"a@b", ""}, {"a", "b"}, {"a%2Fb", ""}, {"~", ""}, {"back\\slash", ""},
    };
    std::vector<std::string> files;
    for (const Row& row : rows) {
        auto store = SharedObject::getLocal(row.name, row.path);
        EXPECT_EQ(store->filePath().parent_path(), saves.path()) << row.name << " " << row.path;
        store->data().set("k", Value(1.0));
        EXPECT_EQ(store->flush(), SharedObject::FLUSHED);
        files.push_back(store->filePath().filename().string());
    }
    // The files are counted on disk, so two rows that shared a name would make the total fall
    // short of the rows even though each flush had succeeded.
    EXPECT_EQ(saves.files().size(), rows.size()) << "every (name, path) has its own file, all in the folder";
    for (const std::string& f : files) EXPECT_EQ(f.find('/'), std::string::npos);
    EXPECT_THROW(SharedObject::getLocal(""), ArgumentError);
    // A name that cannot be used is refused with an error instead of being cut short, which could
    // let two long names meet in one file.
    EXPECT_THROW(SharedObject::getLocal(std::string(200, '.')), ArgumentError);
}

TEST_F(SharedObjectTest, ClearRemovesEveryKeyFromTheStoreAndItsFile) {
    auto store = SharedObject::getLocal("myAch", "/");
    EXPECT_EQ(store->size(), 0u);
    store->data().set("cookie", Value::object());
    // The value read from the store refers to the same object, not to a copy, so a key set on it
    // becomes part of what is saved.
    store->data()["cookie"].set("key_lev3", Value(std::int32_t(1)));
    EXPECT_GT(store->size(), 0u);
    store->flush();
    ASSERT_TRUE(std::filesystem::exists(store->filePath()));
    // Cleared through a second holder, so the check on the first shows that both see the one live
    // store.
    auto holder = SharedObject::getLocal("myAch", "/");
    holder->clear();
    EXPECT_EQ(store->size(), 0u);
    EXPECT_TRUE(store->data()["cookie"].isUndefined());
    EXPECT_EQ(reopen("myAch", "/")->size(), 0u);
    // The message after the check is only built when the check fails, so front is not called on an
    // empty list.
    EXPECT_TRUE(trace->lines().empty()) << "an empty store, not a bad file: " << trace->lines().front();
}

// Clearing replaces the file at once with an empty store, never leaving a moment without a
// file: interrupted before the rename, the old file is still whole.
TEST_F(SharedObjectTest, AClearInterruptedBeforeTheRenameLeavesTheOldFileIntact) {
    const std::string file = SharedObject::fileNameFor("savegame", "");
    auto store = SharedObject::getLocal("savegame");
    store->data().set("_levelPassed", Value(std::int32_t(5)));
    ASSERT_EQ(store->flush(), SharedObject::FLUSHED);
    const std::string before = saves.read(file);

    std::vector<std::string> filesAtReplace;
    // The list is captured by reference, so the hook must be gone before this test's locals are.
    // It records the folder at the moment of replacement and then throws, which stops the rename.
    SharedObject::setBeforeReplaceHook([&] {
        filesAtReplace = saves.files();
        throw std::runtime_error("power cut");
    });
    store->clear();
    EXPECT_TRUE(store->data()["_levelPassed"].isUndefined()) << "cleared in memory";
    // An empty list would mean that the hook never ran, and the checks that follow would then say
    // nothing about the order of the steps.
    ASSERT_FALSE(filesAtReplace.empty()) << "the empty store is written through a temporary file";
    EXPECT_NE(std::find(filesAtReplace.begin(), filesAtReplace.end(), file), filesAtReplace.end())
        << "the old file is still there while the new one is written";
    EXPECT_EQ(saves.read(file), before);
    EXPECT_TRUE(traced("power cut"));

    SharedObject::setBeforeReplaceHook(nullptr);
    // The interrupted clear must still count as an unsaved change, or flushAll would pass the
    // store by and the old level would return at the next start.
    SharedObject::flushAll();  // the end of the run writes the cleared store
    EXPECT_EQ(reopen("savegame")->dataObject()->size(), 0u);
}

TEST_F(SharedObjectTest, AStoreThatCannotBeWrittenKeepsItsValuesAndSaysSo) {
    const auto blocked = saves.path() / "blocked";
    saves.write("blocked", "a file where the folder should be");
    // The path names an existing file, so no folder can be made there. The failure shows at the
    // flush; setting the directory and opening the store still succeed.
    SharedObject::setSaveDirectory(blocked);
    auto store = SharedObject::getLocal("options");
    store->data().set("pellowScope", Value(true));
    EXPECT_EQ(store->flush(), SharedObject::FAILED);
    EXPECT_TRUE(traced("flush of \"options\" failed"));
    EXPECT_TRUE(store->data()["pellowScope"].toBoolean());
}

TEST_F(SharedObjectTest, FlushAllWritesOnlyStoresWithUnsavedChanges) {
    auto written = SharedObject::getLocal("a");
    written->data().set("x", Value(1.0));
    written->flush();
    auto pending = SharedObject::getLocal("b");
    pending->data().set("y", Value(2.0));
    // The first store has no change after its flush, so its file time must stay the same. The
    // second was never flushed on its own, so its value can reach disk only through flushAll.
    const auto stamp = std::filesystem::last_write_time(written->filePath());
    SharedObject::flushAll();
    EXPECT_EQ(std::filesystem::last_write_time(written->filePath()), stamp);
    EXPECT_EQ(reopen("b")->data()["y"].toNumber(), 2.0);
}

TEST_F(SharedObjectTest, AValueInsideItselfIsSavedWithoutHanging) {
    auto store = SharedObject::getLocal("loop");
    auto object = make<PlainObject>();
    object->set("self", Value(object));
    store->data().set("o", Value(object));
    EXPECT_EQ(store->flush(), SharedObject::FLUSHED);
    // The writer puts null where a value meets itself again, so the outer object survives the
    // round trip and only the reference back is lost.
    EXPECT_TRUE(reopen("loop")->data()["o"]["self"].isNull());
    object->erase("self");  // break the cycle so the object can be freed
}

// A stored file of `keys` top-level keys "k0".. (ints), then `tail` inside "data" if given.
std::string wideStoreText(std::size_t keys, const std::string& tail = "") {
    std::string text = "{\"marksmanSharedObject\":1,\"data\":{";
    for (std::size_t i = 0; i < keys; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"int\":" + std::to_string(i) + "}";
    return text + tail + "}}";
}

TEST_F(SharedObjectTest, AStoreHoldsAtMostItsKeyBudgetCountedInsideNestedObjects) {
    const std::size_t budget = SharedObject::kMaxKeys;
    struct Case {
        const char* why;
        std::string text;
        bool loads;
    };
    // The second case adds up to the budget less one, plus nested, plus inner: one too many. The
    // int and object members that mark a value's kind are not counted, or the first case would not
    // load.
    const std::vector<Case> cases{
        {"exactly the budget", wideStoreText(budget), true},
        {"one key more, inside a nested object",
         wideStoreText(budget - 1, R"(,"nested":{"object":{"inner":null}})"), false},
    };
    const std::string file = SharedObject::fileNameFor("wide", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The name is freed first, so a file refused in a later round again lands on the plain
        // .bad name.
        saves.remove(file + ".bad");
        saves.write(file, c.text);
        auto store = reopen("wide");
        if (c.loads) {
            const auto keys = store->dataObject()->keys();
            ASSERT_EQ(keys.size(), budget);
            EXPECT_EQ(keys.front(), "k0");
            EXPECT_EQ(keys[budget / 2], "k" + std::to_string(budget / 2)) << "key order is kept";
            EXPECT_EQ(store->data()[keys.back()].toInt(), static_cast<int>(budget - 1));
            // A load alone does not rewrite the file, even when it sits exactly at the limit.
            EXPECT_EQ(saves.read(file), c.text);
        } else {
            EXPECT_EQ(store->dataObject()->size(), 0u);
            EXPECT_EQ(saves.read(file + ".bad"), c.text) << "set aside, not lost";
            EXPECT_TRUE(traced("more than " + std::to_string(budget) + " keys"));
        }
    }
}

TEST_F(SharedObjectTest, AFlushOfMoreKeysThanTheBudgetFailsAndKeepsTheFile) {
    auto store = SharedObject::getLocal("wide");
    store->data().set("_money", Value(std::int32_t(400)));
    ASSERT_EQ(store->flush(), SharedObject::FLUSHED);
    const std::string before = saves.read(SharedObject::fileNameFor("wide", ""));
    auto nested = make<PlainObject>();
    auto& entries = nested->ensureDynamicProperties().entries;  // new keys: appended without a search each
    // The nested object alone holds the full budget, so with _money and nested itself the store is
    // two keys over. No single object exceeds the limit, which shows that the writer counts over
    // all levels as the reader does.
    for (std::size_t i = 0; i < SharedObject::kMaxKeys; ++i) entries.emplace_back("k" + std::to_string(i), Value(1.0));
    store->data().set("nested", Value(nested));
    EXPECT_EQ(store->flush(), SharedObject::FAILED);
    EXPECT_TRUE(traced("flush of \"wide\" failed: more than"));
    // Had the flush gone through, the next start would have refused the whole file and the money
    // already saved would be gone from the game with it.
    EXPECT_EQ(saves.read(SharedObject::fileNameFor("wide", "")), before) << "no file a later start would set aside";
    EXPECT_EQ(store->data()["nested"]["k0"].toNumber(), 1.0) << "the values stay in memory";
}

// `innermost` inside arrays so that it sits at `depth` (a key of the store's data is at depth 1).
Value nestedAt(Value innermost, int depth) {
    // Wraps depth - 1 times: for depth 64 that makes 63 arrays with the innermost value at level
    // 64, and for depth 1 the value is returned as it is.
    for (int d = depth; d > 1; --d) innermost = Value(make<Array>(std::vector<Value>{innermost}));
    return innermost;
}

// Whatever a flush writes, the next start reads back unchanged; what it would not read back is
// not written: the flush fails, says why, and the file keeps what it had.
TEST_F(SharedObjectTest, AFlushWritesOnlyWhatTheReaderTakesBack) {
    struct Case {
        const char* why;
        Value value;
        const char* refusal;  // "" when written
    };
    // The limit counts values, not brackets. An empty array at level 64 is allowed, while the same
    // array holding a number puts that number at level 65 and is refused.
    const Case cases[] = {
        {"an empty array at the deepest level", nestedAt(Value(make<Array>()), 64), ""},
        {"an empty object at the deepest level", nestedAt(Value::object(), 64), ""},
        {"a number at the deepest level", nestedAt(Value(0.5), 64), ""},
        {"an array at the deepest level holding a value", nestedAt(Value(make<Array>(std::vector<Value>{Value(1.0)})), 64),
         "values nested more than 64 deep"},
    };
    const std::string file = SharedObject::fileNameFor("deep", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto store = reopen("deep");
        // The store just reopened still holds the chain of the case before, so it is emptied and
        // saved with only the money, which gives each case the same starting file.
        store->dataObject()->clear();
        store->data().set("_money", Value(std::int32_t(400)));
        ASSERT_EQ(store->flush(), SharedObject::FLUSHED);
        const std::string before = saves.read(file);
        store->data().set("chain", c.value);
        trace->clear();
        if (*c.refusal) {
            EXPECT_EQ(store->flush(), SharedObject::FAILED);
            EXPECT_TRUE(traced(std::string("flush of \"deep\" failed: ") + c.refusal));
            EXPECT_EQ(saves.read(file), before);
            continue;
        }
        ASSERT_EQ(store->flush(), SharedObject::FLUSHED);
        Value original = c.value, loaded = reopen("deep")->data()["chain"];
        // Takes off the 63 arrays that nestedAt put around the value, on both sides in step, so
        // that only the innermost values are left to compare.
        for (int depth = 1; depth < 64; ++depth) {
            original = original.at(0);
            loaded = loaded.at(0);
        }
        // An empty array and an empty object must not be confused on the way through the file,
        // hence the kind first and then the emptiness.
        EXPECT_EQ(loaded.kind(), original.kind());
        if (Ref<Array> array = loaded.asArray()) {
            EXPECT_EQ(array->items.size(), 0u);
        } else if (Ref<PlainObject> object = loaded.asPlainObject()) {
            EXPECT_EQ(object->size(), 0u);
        } else {
            EXPECT_TRUE(loaded.strictEquals(original));
        }
        // A reader that refused the file would have set it aside, so the missing .bad file shows
        // that it was accepted as written.
        EXPECT_FALSE(std::filesystem::exists(saves.path() / (file + ".bad")));
    }
}

// A store near the cap is written compact; one whose compact form passes it fails, and the file
// keeps what it had.
TEST_F(SharedObjectTest, AFlushOverTheReadersSizeCapFailsAndKeepsTheFile) {
    const std::uintmax_t cap = 16u << 20;
    const std::string file = SharedObject::fileNameFor("big", "");
    auto store = SharedObject::getLocal("big");
    store->data().set("s", Value(""));
    ASSERT_EQ(store->flush(), SharedObject::FLUSHED);
    // Measures what the compact form needs around an empty string. The file is parsed and dumped
    // again because a small store may be laid out with whitespace that would spoil the count.
    const std::uintmax_t frame = nlohmann::ordered_json::parse(saves.read(file)).dump().size();

    // The letter a needs no escaping and takes one byte, so cap - frame of them fill the file to
    // exactly 16777216 bytes. One letter more, tried below, is already too large.
    store->data().set("s", Value(std::string(cap - frame, 'a')));
    ASSERT_EQ(store->flush(), SharedObject::FLUSHED) << "compact, it fits";
    ASSERT_EQ(std::filesystem::file_size(saves.path() / file), cap);
    EXPECT_EQ(reopen("big")->data()["s"].toString().size(), cap - frame) << "a file of exactly the cap is read back";

    // The reopening above closed the earlier store, so the live one has to be fetched before it is
    // changed.
    store = SharedObject::getLocal("big");
    store->data().set("s", Value(std::string(cap - frame + 1, 'a')));
    EXPECT_EQ(store->flush(), SharedObject::FAILED);
    EXPECT_TRUE(traced("flush of \"big\" failed: the file would be larger than 16777216 bytes"));
    EXPECT_EQ(std::filesystem::file_size(saves.path() / file), cap) << "the file keeps what it had";
    EXPECT_EQ(reopen("big")->data()["s"].toString().size(), cap - frame);
}

// A store inside every limit of the reader (95,000 keys of 160 characters, 16.4 MB compact) is
// one the writer can write again, however often: its indented form would pass the cap.
TEST_F(SharedObjectTest, AStoreTheReaderTakesCanBeWrittenAgain) {
    const std::string file = SharedObject::fileNameFor("savegame", "");
    std::string text = R"({"marksmanSharedObject":1,"data":{)";
    for (int i = 0; i < 95'000; ++i) {
        std::string key = std::to_string(i);
        // Filling up from the left with k gives every key the same length, while the digits at its
        // end keep the keys distinct.
        key.insert(0, 160 - key.size(), 'k');
        text += (i ? ",\"" : "\"") + key + R"(":{"int":1})";
    }
    text += "}}";
    // An entry is 173 bytes: comma, quote, 160 for the key and 11 for the rest. Times 95,000 that
    // is about 16,435,000, which leaves under four bytes a key below the cap, too few for line
    // breaks and indentation.
    ASSERT_LT(text.size(), 16u << 20);
    saves.write(file, text);
    auto store = reopen("savegame");
    ASSERT_EQ(store->dataObject()->size(), 95'000u);
    // The second round starts from a file the writer made itself, and it replaces _money instead
    // of adding a key, so the count stays at 95,001.
    for (const std::int32_t money : {7, 8}) {
        store->data().set("_money", Value(money));
        ASSERT_EQ(store->flush(), SharedObject::FLUSHED) << (trace->lines().empty() ? "" : trace->lines().back());
        EXPECT_LE(std::filesystem::file_size(saves.path() / file), 16u << 20);
        store = reopen("savegame");
        EXPECT_EQ(store->data()["_money"].toInt(), money);
        EXPECT_EQ(store->dataObject()->size(), 95'001u);
    }
    EXPECT_TRUE(notices().empty());
}

// Whatever stops a flush, the player is told once, in words, that progress is not being saved
// and why; the values stay in memory.
TEST_F(SharedObjectTest, AFailingFlushTellsThePlayerOnceWhy) {
    struct Case {
        const char* why;
        // Receives a path that does not exist yet but whose parent does, and brings about the
        // fault there before the store is opened.
        std::function<void(const std::filesystem::path& folder)> breakIt;  // folder: the save folder to be
        std::function<std::string(const std::filesystem::path& folder)> words;
        bool asRoot = true;  // shows as root too (else it runs as a user who is not root)
    };
    const std::vector<Case> cases{
        {"the save folder is a file",
         [](const std::filesystem::path& folder) { std::ofstream(folder) << "a file"; },
         [](const std::filesystem::path& folder) { return "the save path is not a folder: " + folder.string(); }},
        {"the save folder sits inside a file",
         [](const std::filesystem::path& folder) {
             // The parent was made just before and is still empty, so a plain remove is enough to
             // put a file in its place.
             std::filesystem::remove(folder.parent_path());
             std::ofstream(folder.parent_path()) << "a file";
         },
         [](const std::filesystem::path& folder) { return "the save path is not a folder: " + folder.string(); }},
        {"the save folder is read-only",
         [](const std::filesystem::path& folder) {
             // Mode 0555 lets the folder be entered and listed but no file be created in it. The
             // mode is opened up again after the checks.
             std::filesystem::create_directories(folder);
             ::chmod(folder.c_str(), 0555);
         },
         [](const std::filesystem::path& folder) { return "the save folder is read-only: " + folder.string(); },
         false},
        {"the store is too large",
         [](const std::filesystem::path& folder) { std::filesystem::create_directories(folder); },
         [](const std::filesystem::path&) {
             return std::string("the save \"options\" cannot be written: the file would be larger than 16777216 bytes");
         }},
    };
    int n = 0;
    std::string whyNot;  // a case that root passes was skipped, and why
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Takes the base folder as a parameter because the run as another user supplies its own. A
        // fresh number for each call keeps the damage of one case away from the next.
        const auto check = [&](const std::filesystem::path& base) {
            const auto folder = base / std::to_string(++n) / "saves";
            std::filesystem::create_directories(folder.parent_path());
            c.breakIt(folder);
            SharedObject::setSaveDirectory(folder);
            trace->clear();
            auto store = SharedObject::getLocal("options");
            store->data().set("pellowScope", Value(true));
            // The string alone is as large as the cap, so the JSON around it makes the file too
            // large even in its compact form.
            if (std::string(c.why) == "the store is too large") store->data().set("s", Value(std::string(16u << 20, 'a')));
            EXPECT_EQ(store->flush(), SharedObject::FAILED);
            // The second failure is the point of the repeat: it must fail again without adding
            // another notice.
            EXPECT_EQ(store->flush(), SharedObject::FAILED);
            EXPECT_TRUE(store->data()["pellowScope"].toBoolean());
            EXPECT_EQ(notices(), std::vector<std::string>{"Progress is not being saved: " + c.words(folder)});
            // The reason is the notice without its opening words, so both must come from the same
            // text.
            EXPECT_EQ(SharedObject::notSavingReason(), c.words(folder));
            ::chmod(folder.c_str(), 0755);
        };
        // A folder's mode does not stop root, as whom the tests often run: such a case runs as another user.
        if (c.asRoot) {
            check(saves.path());
        } else if (std::string why; !test_support::runUnprivileged(check, why)) {
            // Only remembered here, because skipping at once would leave the loop and the
            // remaining case would not run.
            whyNot = std::string(c.why) + ": " + why;
        }
    }
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;
}

// Members of a store file beside the ones the game knows are kept through a rewrite.
TEST_F(SharedObjectTest, UnknownMembersOfAStoreFileSurviveARewrite) {
    const std::string file = SharedObject::fileNameFor("savegame", "");
    // The unknown members stand before and after the known ones and include a nested value, so it
    // is not enough to keep what follows the data or to copy plain strings.
    saves.write(file, R"({"cloud": {"id": [7, "x"]}, "marksmanSharedObject": 1, "data": {"a": {"int": 1}}, "note": "kept"})");
    auto store = reopen("savegame");
    ASSERT_EQ(store->data()["a"].toInt(), 1);
    store->data().set("b", Value(std::int32_t(2)));
    ASSERT_EQ(store->flush(), SharedObject::FLUSHED);
    // Compared as parsed JSON, since a rewrite may change spacing without losing anything.
    const auto written = nlohmann::json::parse(saves.read(file));
    EXPECT_EQ(written["cloud"], nlohmann::json::parse(R"({"id": [7, "x"]})"));
    EXPECT_EQ(written["note"], "kept");
    EXPECT_EQ(written["data"]["b"]["int"], 2);
    // The second rewrite starts from the file the first one produced, so members kept only on the
    // first pass would be missing here.
    auto again = reopen("savegame");
    again->data().set("c", Value(true));
    ASSERT_EQ(again->flush(), SharedObject::FLUSHED);
    EXPECT_EQ(nlohmann::json::parse(saves.read(file))["note"], "kept") << "and through every later one";
}

// A number a double cannot hold exactly is never rounded on load: the file is set aside.
TEST_F(SharedObjectTest, AWholeNumberADoubleCannotHoldSetsTheFileAside) {
    struct Case {
        const char* number;
        bool loads;
        double value;
    };
    // Above 2^53 a double can no longer tell neighbouring whole numbers apart: 2^53 + 1 would
    // round to 2^53, and 2^64 - 1 to 2^64. Size alone is no reason to refuse, as 2^63 is larger
    // than 2^53 and still exact.
    const Case cases[] = {
        {"9007199254740992", true, 9007199254740992.0},     // 2^53
        {"-9007199254740992", true, -9007199254740992.0},
        {"9223372036854775808", true, 9223372036854775808.0},  // 2^63, a power of two
        {"9007199254740993", false, 0},                     // 2^53 + 1
        {"-9007199254740993", false, 0},
        {"18446744073709551615", false, 0},                 // 2^64 - 1
    };
    const std::string file = SharedObject::fileNameFor("numbers", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string text = std::string(R"({"marksmanSharedObject": 1, "data": {"n": {"number": )") + c.number + "}}}";
        saves.remove(file + ".bad");
        saves.write(file, text);
        auto store = reopen("numbers");
        if (c.loads) {
            EXPECT_EQ(store->data()["n"].toNumber(), c.value);
        } else {
            // Not even the rounded number may show up: the key is absent and the original digits
            // survive in the .bad file.
            EXPECT_TRUE(store->data()["n"].isUndefined());
            EXPECT_EQ(saves.read(file + ".bad"), text);
            EXPECT_TRUE(traced("a number a double cannot hold exactly"));
        }
    }
}

}  // namespace
