#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/step_followers.h"
#include "platform/errors.h"
#include "platform/trace.h"

namespace kit {
namespace {

// Clips that write their name into the step's log when they follow; what a clip does besides
// is set per test.
class Clip : public misc::Entity {
public:
    explicit Clip(std::string name) : name(std::move(name)) { created = true; }
    std::string name;
    const void* world = nullptr;
    std::function<void()> alsoDo;
};

std::vector<std::string> followed;

void follow(misc::Entity& clip, StepEvent&) {
    auto& c = static_cast<Clip&>(clip);
    followed.push_back(c.name);
    if (c.alsoDo) c.alsoDo();
}
bool belongs(const misc::Entity& clip, const void* world) { return static_cast<const Clip&>(clip).world == world; }

class StepFollowersTest : public ::testing::Test {
protected:
    const int worldTag = 0;
    StepFollowers followers{&worldTag};
    int stepTime = 0;

    platform::Ref<Clip> clip(const std::string& name) {
        auto c = platform::make<Clip>(name);
        c->world = &worldTag;
        return c;
    }
    void add(Clip& c) { followers.add(c, follow, belongs, stepTime); }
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
    add(*a);  // a clip that chooses how it follows again starts anew
    EXPECT_EQ(step(), (std::vector<std::string>{"b", "c", "a"}));
    followers.remove(*b);
    EXPECT_EQ(step(), (std::vector<std::string>{"c", "a"}));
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
    std::vector<std::string> lines;
    platform::TraceSink previous = platform::setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    auto a = clip("a"), b = clip("b");
    add(*a);
    add(*b);
    a->alsoDo = [] { platform::throwNullReference(); };
    EXPECT_EQ(step(), (std::vector<std::string>{"a", "b"}));
    platform::setTraceSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("listener for \"onStep\""), std::string::npos) << lines[0];
}

TEST_F(StepFollowersTest, GoneDestroyedOrMovedClipsAreDroppedForGood) {
    auto kept = clip("kept"), destroyed = clip("destroyed"), moved = clip("moved");
    add(*kept);
    add(*destroyed);
    add(*moved);
    {
        auto gone = clip("gone");
        add(*gone);
    }
    destroyed->created = false;
    const int otherWorld = 0;
    moved->world = &otherWorld;
    EXPECT_EQ(step(), (std::vector<std::string>{"kept"}));
    // Back as they were, without starting again: they stay dropped, as their listeners were.
    destroyed->created = true;
    moved->world = &worldTag;
    EXPECT_EQ(step(), (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace kit
