// A recorded chain of ancestors holds exactly while its objects, their order, their transforms
// and the way it ends are unchanged, whatever was freed and made at the same addresses since.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/display/ancestor_chain.h"
#include "platform/display/sprite.h"
#include "support/one_slot_sprite.h"

namespace {

using platform::AncestorChain;
using platform::make;
using platform::Ref;
using platform::Sprite;

// top > middle > first, middle made at the one slot's address.
struct Chain {
    Ref<Sprite> top = make<Sprite>();
    Ref<Sprite> middle = make<test_support::OneSlotSprite>();
    Ref<Sprite> first = make<Sprite>();

    Chain() {
        middle->setX(10);
        top->addChild(middle);
        middle->addChild(first);
    }
    // middle freed and made again at its address with the same number of transform writes.
    void rebuildMiddle(double x) { ASSERT_TRUE(test_support::remakeInPlace(middle, *top, first, x)); }
};

TEST(AncestorChain, HoldsOnlyWhileItsObjectsTransformsAndEndStay) {
    struct Case {
        const char* change;
        std::function<void(Chain&)> apply;
        bool holdsToTop, holdsToRoot;
    };
    const Case cases[] = {
        {"nothing", [](Chain&) {}, true, true},
        {"a write of the same value", [](Chain& c) { c.middle->setX(10); }, true, true},
        {"the top moved (outside a chain up to it)", [](Chain& c) { c.top->setY(3); }, true, false},
        {"the first object moved", [](Chain& c) { c.first->setRotation(30); }, false, false},
        {"a middle object moved", [](Chain& c) { c.middle->setScaleX(2); }, false, false},
        {"the middle rebuilt at its address, moved alike", [](Chain& c) { c.rebuildMiddle(10); }, false, false},
        {"the middle rebuilt at its address, elsewhere", [](Chain& c) { c.rebuildMiddle(30); }, false, false},
        {"cut off from the top", [](Chain& c) { c.top->removeChild(c.middle); }, false, false},
        {"another object put in between",
         [](Chain& c) {
             auto between = make<Sprite>();
             c.top->addChild(between);
             between->addChild(c.middle);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Chain chain;
        AncestorChain toTop, toRoot;
        EXPECT_EQ(toTop.record(chain.first.get(), chain.top.get()), chain.middle.get());
        EXPECT_EQ(toRoot.record(chain.first.get()), chain.top.get());
        c.apply(chain);
        EXPECT_EQ(toTop.holds(chain.first.get(), chain.top.get()), c.holdsToTop);
        EXPECT_EQ(toRoot.holds(chain.first.get()), c.holdsToRoot);
    }
}

TEST(AncestorChain, NothingRecordedHoldsNothingAndAnEmptyChainHolds) {
    auto top = make<Sprite>();
    AncestorChain chain;
    EXPECT_FALSE(chain.holds(top.get(), top.get()));
    EXPECT_EQ(chain.record(top.get(), top.get()), nullptr);
    EXPECT_TRUE(chain.holds(top.get(), top.get()));
    chain.forget();
    EXPECT_FALSE(chain.holds(top.get(), top.get()));
}

}  // namespace
