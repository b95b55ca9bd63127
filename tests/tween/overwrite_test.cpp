// The overwrite rules between tweens of one target (the extended tween enables AUTO mode).
#include "tween_fixture.h"

#include "tween/overwrite_manager.h"

namespace tween::test {
namespace {

using platform::make;
using platform::Ref;
using platform::Value;

class OverwriteTest : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        TweenPlus::initClass();
    }
};

// The older tween runs alone for one of its two seconds before the newer one is made, so it is
// initialised and halfway when the mode is applied.
TEST_F(OverwriteTest, ModesAtTheNewTweensFirstRender) {
    struct Case {
        const char* why;
        int mode;
        bool olderMovesY;  // the older tween drives x and y, else x only (or alpha, below)
        bool olderMovesAlpha;
        bool olderDisabled;
        // This is also false in the rows where the older tween moves only alpha, since it never
        // had x to keep.
        bool olderKeepsX;
    } cases[] = {
        {"AUTO takes x and leaves y", OverwriteManager::AUTO, true, false, false, false},
        {"AUTO disables a tween left without properties", OverwriteManager::AUTO, false, false, true, false},
        {"AUTO leaves other properties alone", OverwriteManager::AUTO, false, true, false, false},
        {"CONCURRENT disables an overlapping tween whole", OverwriteManager::CONCURRENT, false, true, true, false},
        {"ALL_ONSTART disables every other tween", OverwriteManager::ALL_ONSTART, false, true, true, false},
        {"NONE does nothing", OverwriteManager::NONE, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto box = make<Box>();
        auto recorder = make<Recorder>();
        auto olderVars = c.olderMovesAlpha ? vars({{"alpha", 0}}) : vars({{"x", 100}});
        if (c.olderMovesY) olderVars->set("y", 100);
        olderVars->set("onComplete", Value(callback(recorder.get(), &Recorder::first)));
        auto older = TweenPlus::to(box, 2, olderVars);
        frameAfter(1000);
        auto newer = TweenPlus::to(box, 2, vars({{"x", -50}, {"overwrite", c.mode}}));
        EXPECT_FALSE(older->gc) << "nothing happens before the new tween's first render";
        // The modes act when the new tween first renders, so one short frame is enough to see
        // which tweens or properties it took.
        frameAfter(100);
        EXPECT_EQ(older->gc, c.olderDisabled);
        EXPECT_EQ(older->propTweenLookup.has("x"), c.olderKeepsX);
        // By now both tweens are past their ends, so a missing onComplete call means the older one
        // was disabled and not just unfinished.
        frameAfter(5000);
        EXPECT_EQ(recorder->calls.empty(), c.olderDisabled) << "a disabled tween never completes";
        // When the older tween keeps x, both tweens write it and the last value depends on their
        // order, so it is not checked.
        if (!c.olderKeepsX) {
            EXPECT_DOUBLE_EQ(box->x, -50);
        }
    }
}

TEST_F(OverwriteTest, TakenPropertyIsRememberedUntilInvalidate) {
    auto box = make<Box>();
    auto older = TweenPlus::to(box, 2, vars({{"x", 100}, {"y", 100}}));
    frameAfter(500);
    TweenPlus::to(box, 1, vars({{"x", 0}}));
    frameAfter(100);
    ASSERT_TRUE(older->_overwrittenProps);
    EXPECT_TRUE(older->_overwrittenProps->has("x"));
    // A restart alone must not win x back: the tween keeps a record of lost properties and skips
    // them. Only invalidate clears that record, after which the next start takes x up again.
    older->restart();
    frameAfter(100);
    EXPECT_FALSE(older->propTweenLookup.has("x"));
    older->invalidate();
    older->restart();
    frameAfter(100);
    EXPECT_TRUE(older->propTweenLookup.has("x"));
}

TEST_F(OverwriteTest, TweensThatHaveNotStartedOrHaveEndedAreNotOverlaps) {
    auto box = make<Box>();
    auto ended = TweenPlus::to(box, 0.5, vars({{"x", 10}}));
    // The later tween starts at 3000 ms, while the new one runs from 1000 to 2000 ms, so the two
    // never meet. The ended tween was over at 500 ms.
    auto later = TweenPlus::to(box, 1, vars({{"x", 20}, {"delay", 3}}));
    frameAfter(1000);
    auto newer = TweenPlus::to(box, 1, vars({{"x", 30}}));
    frameAfter(100);
    EXPECT_TRUE(later->propTweenLookup.empty()) << "not initialised yet";
    EXPECT_FALSE(later->gc) << "starts after the new tween: left alone";
    frameAfter(1000);
    EXPECT_EQ(box->x, 30);
    // This reaches 4100 ms, just past the later tween's end at 4000 ms.
    frameAfter(2000);
    EXPECT_EQ(box->x, 20) << "the later tween still runs";
}

TEST_F(OverwriteTest, NewestOfTweensMadeInTheSameFrameTakesThePropertyOver) {
    auto sound = make<platform::PlainObject>();
    sound->set("volume", 0.5);
    std::vector<Ref<TweenPlus>> made;
    for (int i = 0; i < 3; ++i) {
        // Only the last tween aims at 1, so the final volume tells which one survived. All three
        // are first rendered in the same frame, so order of creation has to decide.
        made.push_back(TweenPlus::to(sound, 1, vars({{"volume", i == 2 ? 1 : 0}})));
    }
    frameAfter(100);
    EXPECT_TRUE(made[0]->gc);
    EXPECT_TRUE(made[1]->gc);
    EXPECT_FALSE(made[2]->gc);
    frameAfter(1000);
    EXPECT_EQ(sound->get("volume").toNumber(), 1);
}

TEST_F(OverwriteTest, PausedTweensAreNeverTrimmed) {
    auto box = make<Box>();
    auto paused = TweenPlus::to(box, 2, vars({{"x", 100}}));
    frameAfter(500);
    paused->pause();
    TweenPlus::to(box, 1, vars({{"x", 0}}));
    frameAfter(100);
    EXPECT_TRUE(paused->propTweenLookup.has("x"));
}

TEST_F(OverwriteTest, PreexistingSparesTweensMadeAfterTheNewOne) {
    auto box = make<Box>();
    auto before = TweenPlus::to(box, 2, vars({{"alpha", 0}}));
    // The delay puts this tween's first render at 500 ms, after the third tween was made. What
    // counts is the moment of creation: the older tween is disabled whole although it moves only
    // alpha, and the third is left alone.
    auto newer = TweenPlus::to(box, 1, vars({{"x", 10}, {"overwrite", OverwriteManager::PREEXISTING}, {"delay", 0.5}}));
    auto after = TweenPlus::to(box, 2, vars({{"y", 10}, {"overwrite", 0}}));
    frameAfter(600);
    EXPECT_TRUE(before->gc);
    EXPECT_FALSE(after->gc);
}

TEST_F(OverwriteTest, ZeroLengthNewTweenSparesATweenStartingWithIt) {
    auto box = make<Box>();
    frameAfter(100);
    auto running = TweenPlus::from(box, 1, vars({{"x", 100}}));  // initialised at once, starts now
    // A zero-length tween acts at once, with no frame in between. It shares its start time with
    // the running one here, and an equal start does not count as an overlap.
    TweenPlus::to(box, 0, vars({{"x", 3}}));
    EXPECT_TRUE(running->propTweenLookup.has("x")) << "starts with the zero-length tween";
    frameAfter(100);
    TweenPlus::to(box, 0, vars({{"x", 4}}));
    // One frame later the running tween has the earlier start, so x is taken; that was its only
    // property, so the whole tween is disabled.
    EXPECT_TRUE(running->gc) << "started a frame before the zero-length tween";
}

}  // namespace
}  // namespace tween::test
