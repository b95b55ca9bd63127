// Containers: child order, errors, and the order of the stage events.

#include <string>
#include <vector>

#include "display_fixture.h"
#include "platform/display/sprite.h"

namespace display_test {
namespace {

// Sprites made by logged() write to one shared log, so the order of entries shows the order of
// events across objects.
class DisplayListTest : public DisplayTest {
protected:
    std::vector<std::string> log;

    // A sprite that logs "<name>:<event>[:stage][:parent]" for the four stage events.
    Ref<Sprite> logged(const std::string& name) {
        auto sprite = make<Sprite>();
        sprite->setName(name);
        for (const char* type : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
            // The sprite is captured as a raw pointer: a Ref inside its own listener would form a
            // cycle and keep the sprite alive for good. Its address also serves as the listener's
            // identity.
            sprite->addEventListener(type, Listener([this, name, s = sprite.get()](Event& e) {
                // Added and removed bubble, so a container's listener also receives those of its
                // descendants; without this check they would be logged under the wrong name.
                if (e.target() != s) return;  // bubbled from a child
                std::string entry = name + ":" + e.type();
                // Parent and stage are read during the dispatch, so the entry records what a
                // handler can see at that moment.
                if (s->stage()) entry += ":stage";
                if (s->parent()) entry += ":parent";
                log.push_back(entry);
            }, sprite.get()));
        }
        return sprite;
    }
};

TEST_F(DisplayListTest, StageEventsReachAContainerBeforeItsDescendants) {
    auto outer = logged("outer");
    auto inner = logged("inner");
    outer->addChild(inner);
    // Drops the entry from adding inner to outer, leaving just what reaching the stage causes.
    log.clear();
    stage->addChild(outer);
    // Inner gets no "added" entry, since its own parent did not change; it merely came onto the
    // stage along with outer.
    EXPECT_EQ(log, (std::vector<std::string>{"outer:added:stage:parent", "outer:addedToStage:stage:parent",
                                             "inner:addedToStage:stage:parent"}));
    log.clear();
    stage->removeChild(outer);
    // parent and stage are still set during removedFromStage.
    EXPECT_EQ(log, (std::vector<std::string>{"outer:removed:stage:parent", "outer:removedFromStage:stage:parent",
                                             "inner:removedFromStage:stage:parent"}));
    // Once the events are over, outer has lost its parent. Inner still sits in outer but is no
    // longer on a stage.
    EXPECT_FALSE(outer->parent());
    EXPECT_FALSE(inner->stage());
}

TEST_F(DisplayListTest, AddingAChildOfAnotherParentRemovesItThereFirst) {
    auto a = logged("a");
    auto b = logged("b");
    auto child = logged("child");
    stage->addChild(a);
    stage->addChild(b);
    a->addChild(child);
    log.clear();
    b->addChild(child);
    // A move is a full removal followed by a full addition. The child leaves and re-enters the
    // stage in the events even though both parents are on the same one.
    EXPECT_EQ(log, (std::vector<std::string>{"child:removed:stage:parent", "child:removedFromStage:stage:parent",
                                             "child:added:stage:parent", "child:addedToStage:stage:parent"}));
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(child->parent(), b);
}

// The list's notices are reused from one change to the next: one a handler keeps stays its own,
// as it was dispatched, whatever is added or removed afterwards.
TEST_F(DisplayListTest, ANoticeAHandlerKeepsIsNeverReusedForTheNextChange) {
    auto first = make<Sprite>();
    auto second = make<Sprite>();
    // Holding a Ref keeps the notice alive beyond its dispatch, which is the case the list must
    // detect before using a notice again.
    std::vector<Ref<Event>> kept;
    // Targets are copied during the dispatch because the event's own target is null once it is
    // over, as checked below.
    std::vector<platform::EventDispatcher*> targets;  // as the handler saw them
    for (const char* type : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
        first->addEventListener(type, Listener([&](Event& e) {
                                    kept.emplace_back(&e);
                                    targets.push_back(e.target());
                                }, &kept));
    }
    stage->addChild(first);
    stage->removeChild(first);
    for (int i = 0; i < 3; ++i) {  // changes that would take a reused notice
        stage->addChild(second);
        stage->removeChild(second);
    }
    // The indexing below pairs kept and targets with four expected entries, so a different count
    // has to end the test here.
    ASSERT_EQ(kept.size(), 4u);
    const std::vector<std::pair<std::string, bool>> expected{
        {Event::ADDED, true}, {Event::ADDED_TO_STAGE, false}, {Event::REMOVED, true}, {Event::REMOVED_FROM_STAGE, false}};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(kept[i]->type(), expected[i].first);
        EXPECT_EQ(kept[i]->bubbles(), expected[i].second);
        EXPECT_EQ(targets[i], first.get());
        EXPECT_EQ(kept[i]->target(), nullptr) << "its dispatch over";
        // Compares each notice with those before it, so the four kept ones are proved to be four
        // separate objects.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(kept[i].get(), kept[j].get());
    }
}

TEST_F(DisplayListTest, ChildOrderOperations) {
    auto box = make<Sprite>();
    std::vector<Ref<Sprite>> s;
    for (int i = 0; i < 4; ++i) {
        s.push_back(make<Sprite>());
        s.back()->setName("s" + std::to_string(i));
        box->addChild(s.back());
    }
    // Lists the names from bottom to top with a space after each, hence the trailing space in the
    // expected strings.
    auto names = [&] {
        std::string out;
        for (int i = 0; i < box->numChildren(); ++i) out += box->getChildAt(i)->name() + " ";
        return out;
    };
    box->addChild(s[0]);  // an existing child moves to the top
    EXPECT_EQ(names(), "s1 s2 s3 s0 ");
    box->setChildIndex(s[0], 0);
    EXPECT_EQ(names(), "s0 s1 s2 s3 ");
    // The two exchange places and the children between them stay put.
    box->swapChildren(s[0], s[3]);
    EXPECT_EQ(names(), "s3 s1 s2 s0 ");
    // The child is taken out before the index is applied: from s3 s1 s2 s0, removing s0 leaves s3
    // s1 s2, and inserting at 1 gives s3 s0 s1 s2.
    box->addChildAt(s[0], 1);
    EXPECT_EQ(names(), "s3 s0 s1 s2 ");
    box->removeChildAt(0);
    EXPECT_EQ(names(), "s0 s1 s2 ");
    EXPECT_EQ(box->getChildIndex(s[2]), 2);
    EXPECT_TRUE(box->contains(s[1]));
    // A container counts as containing itself.
    EXPECT_TRUE(box->contains(box));
    EXPECT_FALSE(box->contains(s[3]));
}

TEST_F(DisplayListTest, BadArgumentsThrowTheRuntimesErrors) {
    auto box = make<Sprite>();
    auto child = make<Sprite>();
    auto stranger = make<Sprite>();
    box->addChild(child);
    // The box has one child, so index 1 is already past the end. A bad index gives RangeError, an
    // object that is not a child or would close a loop gives ArgumentError, and null gives
    // TypeError.
    EXPECT_THROW(box->getChildAt(1), RangeError);
    EXPECT_THROW(box->getChildAt(-1), RangeError);
    EXPECT_THROW(box->addChildAt(stranger, 3), RangeError);
    EXPECT_THROW(box->removeChildAt(5), RangeError);
    EXPECT_THROW(box->setChildIndex(child, 1), RangeError);
    EXPECT_THROW(box->removeChild(stranger), ArgumentError);
    EXPECT_THROW(box->getChildIndex(stranger), ArgumentError);
    EXPECT_THROW(child->addChild(box), ArgumentError);  // a container into its own child
    EXPECT_THROW(box->addChild(nullptr), TypeError);
    // None of the refused calls may have changed the list.
    EXPECT_EQ(box->numChildren(), 1);
}

TEST_F(DisplayListTest, RemovingAChildInsideItsOwnRemovedFromStageIsSafe) {
    auto outer = make<Sprite>();
    auto inner = make<Sprite>();
    outer->addChild(inner);
    stage->addChild(outer);
    // Outer is still being taken off the stage when this handler alters its child list, so the
    // walk that notifies descendants must tolerate a child vanishing under it.
    inner->addEventListener(Event::REMOVED_FROM_STAGE, Listener([&](Event&) { outer->removeChild(inner); }, &inner));
    stage->removeChild(outer);
    EXPECT_EQ(outer->numChildren(), 0);
    EXPECT_FALSE(inner->parent());
}

TEST_F(DisplayListTest, ParentAndStageOfDestroyedContainersAreCleared) {
    auto child = make<Sprite>();
    {
        // The block holds the only reference to the container, so it is destroyed at the closing
        // brace while the child lives on through its own Ref.
        auto holder = make<Sprite>();
        holder->addChild(child);
    }
    EXPECT_FALSE(child->parent());
    // The parent is a null reference rather than a dangling one, so using it throws instead of
    // touching freed memory.
    EXPECT_THROW(child->parent()->numChildren(), NullReferenceError);
}

TEST_F(DisplayListTest, RootAndStage) {
    auto level = make<Sprite>();
    auto body = make<Sprite>();
    level->addChild(body);
    // Off the stage the root is the topmost ancestor. On the stage it is still level, the stage's
    // child, and not the stage itself.
    EXPECT_EQ(body->root(), level);
    stage->addChild(level);
    EXPECT_EQ(body->root(), level);
    EXPECT_EQ(body->stage(), stage);
    EXPECT_EQ(Stage::current(), stage);
}

// An unnamed object is "instanceN" in the order objects were made, however late it is first
// asked; a name given, even an empty one, replaces it for good.
TEST_F(DisplayListTest, UnnamedObjectsAreNumberedInTheOrderTheyWereMade) {
    auto first = make<Sprite>();
    auto named = make<Sprite>();
    auto emptied = make<Sprite>();
    auto last = make<Sprite>();
    named->setName("door");
    emptied->setName("");
    // The numbering runs on across the whole process, so no fixed number can be expected. The test
    // reads it from the last object and counts back: three objects were made after first, which
    // makes it n - 3. Objects with a given name use up a number too.
    const int n = std::stoi(last->name().substr(std::string("instance").size()));
    EXPECT_EQ(first->name(), "instance" + std::to_string(n - 3));
    EXPECT_EQ(named->name(), "door");
    EXPECT_EQ(emptied->name(), "");
    // A given name also replaces a generated one that has already been read.
    last->setName("late");
    EXPECT_EQ(last->name(), "late");
}

}  // namespace
}  // namespace display_test
