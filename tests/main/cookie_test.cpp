/*
 * Checks a key-value store that keeps its values in one map inside a shared object on disk. The
 * tests write through Cookie, then look either through a second Cookie of the same name or beneath
 * it, straight at the shared object. Calling restart() on the save folder stands for ending the
 * program: afterwards a store shows what had reached its file. A hook on file replacement counts
 * writes where their number matters, and captured trace lines show what is reported about damaged
 * data.
 */
#include "main/cookie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/trace.h"
#include "save_fixture.h"
#include "support/trace_capture.h"

using main::Cookie;
using platform::Value;

namespace {

// A new fixture object is made for each test, so the save folder and the write counter start
// afresh every time.
class CookieTest : public ::testing::Test {
protected:
    main::testing::SaveFolder saves;

    // The map of values as the store holds it.
    static Value storedMap(const std::string& store) {
        // Goes past Cookie to the shared object, so a test can check the stored layout itself.
        // Before the first write the result is undefined.
        return platform::SharedObject::getLocal(store, "/")->data().get("cookie");
    }

    // Counts the writes of store files from now on.
    int* countFlushes() {
        flushes = 0;
        // The hook captures this and adds to the member, so the returned pointer shows later
        // writes without another call.
        platform::SharedObject::setBeforeReplaceHook([this] { ++flushes; });
        return &flushes;
    }
    // The hook outlives the test unless it is taken away, and would then count into a fixture that
    // has been destroyed.
    void TearDown() override { platform::SharedObject::setBeforeReplaceHook(nullptr); }

    int flushes = 0;
};

}  // namespace

TEST_F(CookieTest, PutsGoIntoOneMapUnderPrefixedKeys) {
    Cookie store("countForAch");
    EXPECT_TRUE(storedMap("countForAch").isUndefined()) << "no map before the first write";
    store.put("lev3", 1);
    Value map = storedMap("countForAch");
    ASSERT_TRUE(map.isPlainObject());
    EXPECT_EQ(map.asPlainObject()->keys(), std::vector<std::string>{"key_lev3"});
    EXPECT_EQ(map.get("key_lev3"), Value(1));
    store.put("tutorCoin", 1);
    // The map was fetched before the second put. That the new key shows up in it means put adds to
    // the same map object and does not build a new one.
    EXPECT_EQ(map.asPlainObject()->keys(), (std::vector<std::string>{"key_lev3", "key_tutorCoin"}));
}

TEST_F(CookieTest, ValuesSurviveARestart) {
    // The stores here are temporaries, gone at the end of the statement, so the values have to
    // reach the file without any explicit flush.
    Cookie("myAch").put("lev1_active", true);
    Cookie("myAch").put("killCitiz_cntCur", std::int32_t(7));
    saves.restart();
    Cookie reopened("myAch");
    EXPECT_TRUE(reopened.isKeyExist("lev1_active"));
    EXPECT_EQ(reopened.get("lev1_active"), Value(true));
    EXPECT_EQ(reopened.get("killCitiz_cntCur").toInt(), 7);
    EXPECT_TRUE(reopened.get("killCitiz_cntCur").isNumber());
    EXPECT_EQ(storedMap("myAch").get("key_lev1_active"), Value(true)) << "the layout is kept on disk";
}

TEST_F(CookieTest, StoresOfOneNameShareTheirDataAndOthersDoNot) {
    Cookie a("rate");
    Cookie b("rate");
    Cookie other("countForDLC");
    // Both stores named "rate" were opened before this write, so b sees it through shared data and
    // not by reading a file again.
    a.put("rateAppYes", 1);
    EXPECT_TRUE(b.isKeyExist("rateAppYes"));
    EXPECT_FALSE(other.isKeyExist("rateAppYes"));
    EXPECT_TRUE(other.get("rateAppYes").isNull());
}

// A key holding null or undefined counts as missing, just like one never written, so isKeyExist
// cannot be used to learn whether put was called.
TEST_F(CookieTest, NullishValuesReadAsAbsent) {
    Cookie store("rate");
    EXPECT_FALSE(store.isKeyExist("rateApp")) << "a store never written has nothing";
    EXPECT_TRUE(store.get("rateApp").isNull());
    store.put("rateApp", Value::null());
    EXPECT_FALSE(store.isKeyExist("rateApp"));
    EXPECT_TRUE(store.get("rateApp").isNull());
    store.put("rateAppNo", Value());
    EXPECT_FALSE(store.isKeyExist("rateAppNo"));
}

TEST_F(CookieTest, RemoveWritesOnlyWhenTheKeyExists) {
    Cookie store("countForAch");
    store.put("cutscene1", 1);
    // Counting begins after the put above, so that its write is not included.
    int* writes = countFlushes();
    store.remove("cutscene2");
    EXPECT_EQ(*writes, 0) << "removing a missing key writes nothing";
    store.remove("cutscene1");
    EXPECT_EQ(*writes, 1);
    saves.restart();
    // The restart shows that the one counted write really carried the removal to disk.
    EXPECT_FALSE(Cookie("countForAch").isKeyExist("cutscene1"));
}

TEST_F(CookieTest, PutNoFlushStaysInMemoryUntilTheNextFlush) {
    Cookie store("myAch");
    store.putNoFlush("lev1_active", true);
    EXPECT_TRUE(store.isKeyExist("lev1_active"));
    saves.restart();
    EXPECT_FALSE(Cookie("myAch").isKeyExist("lev1_active")) << "never flushed: lost with the run";

    Cookie again("myAch");
    again.putNoFlush("hunt_active", true);
    again.putNoFlush("hunt_cntCur", std::int32_t(0));
    int* writes = countFlushes();
    // Two values were set in memory, yet one write stores both; this is what putNoFlush is for
    // when several keys change together.
    again.flushData();
    EXPECT_EQ(*writes, 1);
    saves.restart();
    EXPECT_TRUE(Cookie("myAch").isKeyExist("hunt_active"));
}

TEST_F(CookieTest, ClearEmptiesTheStoreAndItsFile) {
    Cookie store("rate");
    EXPECT_FALSE(store.isExist());
    EXPECT_EQ(store.getSize(), 0u);
    store.put("rateAppDLC", 1);
    EXPECT_TRUE(store.isExist());
    EXPECT_GT(store.getSize(), 0u);
    // Checked twice below: at once, for the data in memory, and after a restart, for the file.
    store.clear();
    EXPECT_FALSE(store.isKeyExist("rateAppDLC"));
    EXPECT_FALSE(store.isExist());
    saves.restart();
    EXPECT_FALSE(Cookie("rate").isKeyExist("rateAppDLC"));
}

TEST_F(CookieTest, DefaultStoreIsTempCookie) {
    Cookie store;
    EXPECT_EQ(store.getName(), "tempCookie");
    store.put("x", 2);
    EXPECT_EQ(Cookie("tempCookie").get("x"), Value(2));
}

TEST_F(CookieTest, AStoredValueThatIsNotAMapIsReplacedOnWrite) {
    auto so = platform::SharedObject::getLocal("countForAch", "/");
    // Puts a plain number where the map belongs and flushes it, so the restarted store finds it on
    // disk.
    so->data().set("cookie", 5);
    so->flush();
    saves.restart();

    // Reading the odd value gives "absent" without a report; the single captured line comes from
    // the write that replaces it.
    test_support::TraceCapture trace;
    Cookie store("countForAch");
    EXPECT_FALSE(store.isKeyExist("lev3"));
    store.put("lev3", 1);
    trace.restore();
    EXPECT_TRUE(store.isKeyExist("lev3"));
    ASSERT_EQ(trace.lines().size(), 1u) << "the replacement is reported";
    EXPECT_NE(trace.lines()[0].find("countForAch"), std::string::npos);
}

// A store whose file is broken and cannot be set aside (every .bad name taken) is the one copy of
// the player's data: neither a write nor a clear (a New game) goes over it, and the player is
// told why progress is not being saved. A store with a key given twice is set aside like any
// broken one, so the game starts clean instead of losing one of the two values at its next write.
TEST_F(CookieTest, ABrokenStoreThatCannotBeSetAsideIsNeverWrittenOver) {
    test_support::TraceCapture trace;
    const auto file = saves.path() / platform::SharedObject::fileNameFor("myAch", "/");
    const std::string broken = R"({"marksmanSharedObject":1,"data":{"cookie":{"object":{"key_a":{"int":1},"key_\u0061":{"int":2}}}}})";
    std::ofstream(file) << broken;
    // Takes the names ending in .bad, .1.bad and so on up to .999.bad, which leaves no name for
    // setting the broken file aside.
    for (int n = 0; n < 1000; ++n)
        std::ofstream(file.string() + (n == 0 ? "" : "." + std::to_string(n)) + ".bad") << "taken";
    {
        // The inner scope ends the store before flushAll, so the comparison below covers the
        // calls, the store's destruction and the final flush.
        Cookie store("myAch");
        store.put("lev1", 1);
        store.clear();
        store.put("lev2", 1);
    }
    platform::SharedObject::flushAll();
    std::ifstream in(file);
    // Compared byte for byte: even rewriting the same data in another form would fail.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
    // Two puts, a clear and a flush were attempted, but the player gets the notice once.
    EXPECT_EQ(std::count_if(trace.lines().begin(), trace.lines().end(),
                            [](const std::string& line) { return line.starts_with("[notice] Progress is not being saved: "); }),
              1);

    saves.restart();
    // One free name is enough: after the restart the broken file can be moved there and the store
    // becomes writable again.
    std::filesystem::remove(file.string() + ".bad");
    Cookie again("myAch");
    EXPECT_FALSE(again.isExist()) << "set aside, the store starts empty";
    again.put("lev3", 1);
    saves.restart();
    EXPECT_TRUE(Cookie("myAch").isKeyExist("lev3"));
}
