#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/step_followers_walk.h"
#include "misc/entity.h"
#include "platform/core/errors.h"
#include "platform/core/trace.h"
#include "support/trace_capture.h"

namespace kit {
namespace {

std::vector<std::string> followed;

// Clips that write their name (and the way they follow, when not 0) into the step's log when
// they follow; what a clip does besides, and whether it has nothing to do, is set per test.
class Clip : public misc::Entity {
public:
    explicit Clip(std::string name) : name(std::move(name)) { created = true; }
    std::string name;
    const void* world = nullptr;
    bool still = false;
    std::function<void()> alsoDo;

    bool followsIn(const void* w) const { return world == w; }
    bool followedAlready(std::uint8_t) const { return still; }
    void follow(std::uint8_t way, StepEvent&) {
        followed.push_back(way ? name + std::to_string(way) : name);
        if (alsoDo) alsoDo();
    }
};

class StepFollowersTest : public ::testing::Test {
protected:
    const int worldTag = 0;
    StepFollowers<Clip> followers{&worldTag};
    int stepTime = 0;

    platform::Ref<Clip> clip(const std::string& name) {
        auto c = platform::make<Clip>(name);
        c->world = &worldTag;
        return c;
    }
    void add(Clip& c, std::uint8_t way = 0) { followers.add(c, way, stepTime); }
    // One step: the counter moves on before the walk, as the world's step does.
    std::vector<std::string> step() {
        followed.clear();
        StepEvent event(0.05, 10, 10, ++stepTime);
        followers.run(event);
        return followed;
    }
};

TEST_F(StepFollowersTest, ClipsFollowInTheOrderTheyStartedAndAStartAgainGoesLast) {
    auto a = clip("a"), b = clip("b"), c = clip("c");
    add(*a);
    add(*b);
    add(*c);
    EXPECT_EQ(step(), (std::vector<std::string>{"a", "b", "c"}));
    add(*a, 1);  // a clip that chooses how it follows again starts anew, and follows that way
    EXPECT_EQ(step(), (std::vector<std::string>{"b", "c", "a1"}));
    followers.remove(*b);
    EXPECT_EQ(step(), (std::vector<std::string>{"c", "a1"}));
}

TEST_F(StepFollowersTest, AClipWithNothingToDoIsPassedOverThatStepOnly) {
    auto a = clip("a"), b = clip("b");
    add(*a);
    add(*b);
    a->still = true;
    EXPECT_EQ(step(), (std::vector<std::string>{"b"}));
    a->still = false;
    EXPECT_EQ(step(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(StepFollowersTest, AClipStartedDuringAStepFirstFollowsInTheNextOne) {
    auto a = clip("a"), late = clip("late");
    add(*a);
    a->alsoDo = [&] {
        if (followed.size() == 1) add(*late);
    };
    EXPECT_EQ(step(), (std::vector<std::string>{"a"}));
    a->alsoDo = nullptr;
    EXPECT_EQ(step(), (std::vector<std::string>{"a", "late"}));
}

TEST_F(StepFollowersTest, AClipStoppedDuringTheWalkDoesNotFollowAfterwards) {
    auto a = clip("a"), b = clip("b"), c = clip("c");
    add(*a);
    add(*b);
    add(*c);
    a->alsoDo = [&] { followers.remove(*c); };
    EXPECT_EQ(step(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(step(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(StepFollowersTest, AFailingClipIsTracedAndTheOthersStillFollow) {
    test_support::TraceCapture trace;
    auto a = clip("a"), b = clip("b");
    add(*a);
    add(*b);
    a->alsoDo = [] { platform::throwNullReference(); };
    EXPECT_EQ(step(), (std::vector<std::string>{"a", "b"}));
    trace.restore();
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_NE(trace.lines()[0].find("listener for \"onStep\""), std::string::npos) << trace.lines()[0];
}

TEST_F(StepFollowersTest, GoneDestroyedOrMovedClipsAreDroppedForGood) {
    // Whether or not they had anything to do when they left.
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still ? "still" : "moving");
        followers.clear();
        auto kept = clip("kept"), destroyed = clip("destroyed"), moved = clip("moved");
        add(*kept);
        add(*destroyed);
        add(*moved);
        {
            auto gone = clip("gone");
            add(*gone);
        }
        destroyed->created = false;
        destroyed->still = moved->still = still;
        const int otherWorld = 0;
        moved->world = &otherWorld;
        EXPECT_EQ(step(), (std::vector<std::string>{"kept"}));
        // Back as they were, without starting again: they stay dropped, as their listeners were.
        destroyed->created = true;
        destroyed->still = moved->still = false;
        moved->world = &worldTag;
        EXPECT_EQ(step(), (std::vector<std::string>{"kept"}));
    }
}

}  // namespace
}  // namespace kit
