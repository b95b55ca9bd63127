// The rigs of level 17 in their scene: who meets whom, what sleeps until it is woken, and how far
// the minivan's door opens.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>

#include <cmath>

#include "kit/fixture_record.h"
#include "levels/level17.h"
#include "sniper_story_fixture.h"

namespace levels::testing {
namespace {

class Level17RigsTest : public SniperStoryTest {
protected:
    // The body clip at a path below the level ("carChryslerVoyagMC.carChryslerDoor").
    kit::BodyShape& clip(Level17& level, const std::string& path) {
        platform::Ref<platform::DisplayObject> at(&level);
        std::size_t from = 0;
        while (at && from <= path.size()) {
            const std::size_t dot = std::min(path.find('.', from), path.size());
            at = platform::as<platform::DisplayObjectContainer>(at)->getChildByName(path.substr(from, dot - from));
            from = dot + 1;
        }
        auto body = platform::as<kit::BodyShape>(at);
        if (!body) throw std::runtime_error("no body clip " + path);
        return *body;
    }
    // Every fixture of the clip's body whose user data is the clip or one of its shape clips.
    static std::vector<b2Fixture*> fixtures(kit::BodyShape& body) {
        std::vector<b2Fixture*> all;
        for (b2Fixture* f = body.b2body()->GetFixtureList(); f; f = f->GetNext()) all.push_back(f);
        return all;
    }
    static bool meet(kit::BodyShape& a, kit::BodyShape& b) {
        for (b2Fixture* fa : fixtures(a))
            for (b2Fixture* fb : fixtures(b)) {
                const b2Filter& x = fa->GetFilterData();
                const b2Filter& y = fb->GetFilterData();
                if ((x.categoryBits & y.maskBits) && (y.categoryBits & x.maskBits)) return true;
            }
        return false;
    }
    static bool reports(kit::BodyShape& a) {
        for (b2Fixture* f : fixtures(a)) {
            const kit::FixtureRecord* record = kit::recordOf(f);
            if (record && record->m_reportBeginContact) return true;
        }
        return false;
    }
};

TEST_F(Level17RigsTest, CollisionPairsOfTheManTheCarsAndTheScene) {
    auto level = loadStory<Level17>(17, false);
    frames(1);  // the hulls' outlines arrive with their frame scripts
    struct Pair {
        const char* a;
        const char* b;
        bool meet;
    };
    const Pair pairs[] = {
        {"animMan.armB1", "animMan.footB2", false},   // the two groups of the man pass through each other
        {"animMan.head", "animMan.body", false},
        {"animMan.foot1", "animMan.armT2", false},
        {"animMan.head", "carChryslerVoyagMC.carChryslerWheel1", true},  // the wheel that bursts his head
        {"animMan.footT1", "carChryslerVoyagMC.carChrysler", true},      // 0x0111 holds both groups
        {"animMan.body", "carChryslerVoyagMC.carChrysler", true},
        {"animMan.body", "carOnAvtovoz.carOnAvtov", true},
        {"animMan.head", "__id974_", true},                               // the ground
        {"carOnAvtovoz.carOnAvtovWheel1", "carChryslerVoyagMC.carChryslerDoor", true},
        {"carOnAvtovoz.carOnAvtovWheel1", "barrierForShoot", true},
        {"carOnAvtovoz.carOnAvtovWheel1", "__id975_.__id970_", true},    // the transporter's ramp
        {"carOnAvtovoz.carOnAvtov", "carChryslerVoyagMC.carChrysler", true},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.a) + " / " + pair.b);
        EXPECT_EQ(meet(clip(*level, pair.a), clip(*level, pair.b)), pair.meet);
    }
    // Only the head, the car body and the door's shapes report contacts: the car resting on the
    // ramp and the chock raises no car hit.
    struct Report {
        const char* path;
        bool reports;
    };
    const Report reporters[] = {{"animMan.head", true},
                                {"animMan.body", false},
                                {"carOnAvtovoz.carOnAvtov", true},
                                {"carOnAvtovoz.carOnAvtovWheel1", false},
                                {"carChryslerVoyagMC.carChryslerDoor", true},
                                {"carChryslerVoyagMC.carChryslerWheel1", false},
                                {"barrierForShoot", false},
                                {"__id975_.__id970_", false}};
    for (const Report& r : reporters) EXPECT_EQ(reports(clip(*level, r.path)), r.reports) << r.path;
    frames(96);
    EXPECT_FALSE(level->CAR_HIT);
    EXPECT_EQ(plays("carHit"), 0);
    EXPECT_LT(clip(*level, "carOnAvtovoz.carOnAvtov").b2body()->GetLinearVelocity().Length(), 0.05f)
        << "the car rests against the chock";
}

TEST_F(Level17RigsTest, TheManAndTheMinivanStayStillUntilWokenAndTheDoorOpensAtMostTo142) {
    auto level = loadStory<Level17>(17, false);
    const char* const still[] = {"animMan.body", "animMan.head", "animMan.foot2", "carChryslerVoyagMC.carChrysler",
                                 "carChryslerVoyagMC.carChryslerDoor", "carChryslerVoyagMC.carChryslerWheel2"};
    std::vector<b2Vec2> placed;
    for (const char* path : still) placed.push_back(clip(*level, path).b2body()->GetPosition());
    frames(96);
    for (std::size_t i = 0; i < std::size(still); ++i) {
        b2Body* body = clip(*level, still[i]).b2body().get();
        EXPECT_EQ(body->GetPosition().x, placed[i].x) << still[i];
        EXPECT_EQ(body->GetPosition().y, placed[i].y) << still[i];
    }
    EXPECT_FALSE(clip(*level, "animMan.head").b2body()->IsEnabled()) << "dormant: outside the simulation";
    EXPECT_FALSE(clip(*level, "carChryslerVoyagMC.carChrysler").b2body()->IsAwake());

    auto* door = static_cast<b2RevoluteJoint*>(
        level->carChryslerVoyagBody->child<kit::Joint>("__id973_")->b2joint().get());
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->IsLimitEnabled());
    EXPECT_FLOAT_EQ(door->GetLowerLimit(), 0);
    EXPECT_FLOAT_EQ(door->GetUpperLimit(), 1.42f);
    // Freed, the car strikes the door; the door turns only within its limits (Box2D's slop).
    shootAt(*level, level->autovosWall->localToGlobal(platform::Point()));
    double lowest = 0, highest = 0;
    for (int i = 0; i < 168; ++i) {
        frames(1);
        lowest = std::min(lowest, static_cast<double>(door->GetJointAngle()));
        highest = std::max(highest, static_cast<double>(door->GetJointAngle()));
    }
    EXPECT_TRUE(level->CAR_HIT);
    EXPECT_GE(lowest, -0.05);
    EXPECT_LE(highest, 1.42 + 0.05);
}

}  // namespace
}  // namespace levels::testing
