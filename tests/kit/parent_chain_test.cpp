// A body clip's chain of parents up to its world: the cached matrices are worked out again for
// a rig made where a freed one lay with as many transform writes, and for a rig taken out of
// the world, instead of being kept from what was there before.
#include <gtest/gtest.h>


#include "kit/parent_chain.h"
#include "platform/display/sprite.h"
#include "support/one_slot_sprite.h"

namespace {

using platform::make;
using platform::Ref;
using platform::Sprite;

TEST(ParentChain, IsWorkedOutAgainForARigRebuiltAtTheSameAddressOrTakenOut) {
    struct Case {
        const char* change;
        bool rebuild;      // the rig freed and made again at its address, at x 300
        bool leaveWorld;   // the rig taken out of the world
        double tx;         // the chain's matrix after
        bool reachesTop;
    };
    const Case cases[] = {
        {"rebuilt", true, false, 300, true},
        {"taken out", false, true, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto world = make<Sprite>();
        auto body = make<Sprite>();
        Ref<Sprite> rig = make<test_support::OneSlotSprite>();
        rig->setX(100);
        world->addChild(rig);
        rig->addChild(body);
        kit::ParentChain chain;
        ASSERT_TRUE(chain.refresh(rig.get(), world.get()));
        ASSERT_TRUE(chain.reachesTop());
        if (c.rebuild) {
            ASSERT_TRUE(test_support::remakeInPlace(rig, *world, body, 300));
        }
        if (c.leaveWorld) world->removeChild(rig);
        EXPECT_FALSE(chain.holds(rig.get(), world.get()));
        EXPECT_TRUE(chain.refresh(rig.get(), world.get()));
        EXPECT_EQ(chain.forward().tx, c.tx);
        EXPECT_EQ(chain.inverse().tx, -c.tx);
        EXPECT_EQ(chain.reachesTop(), c.reachesTop);
        EXPECT_TRUE(chain.holds(rig.get(), world.get()));
        EXPECT_FALSE(chain.refresh(rig.get(), world.get()));
        rig->removeChild(body);
    }
}

}  // namespace
