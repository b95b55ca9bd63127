// The four bikers of level 12 built from the content package: every clip carries the row of
// its rig's tables (tools/rigs/miss12Main*MC.json), the ragdoll and its motorcycle sleep
// where the drawing stands, and once woken the joints hold what the tables say.

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_revolute_joint.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "kit/body_parameters.h"
#include "kit/body_shape.h"
#include "kit/joint.h"
#include "kit/joint_parameters.h"
#include "kit/world.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "support/game_content.h"

namespace {

// One biker's row: the number picks its JSON table, the symbol its clip, and joints is the count
// expected both in the table and among the joints built.
struct Biker {
    int number;
    const char* symbol;
    int joints;
};
// Keep these in number order: the limit test finds a biker at index number - 1.
const Biker kBikers[] = {{1, "Tamsel2CS6_fla::miss12Main1MC_832", 13},
                         {2, "Tamsel2CS6_fla::miss12Main2MC_834", 13},
                         {3, "Tamsel2CS6_fla::miss12Main3MC_836", 14},
                         {4, "Tamsel2CS6_fla::miss12Main4MC_838", 12}};

// A file that cannot be opened reads as empty input, on which the parser throws, so the test fails
// instead of passing with no rows.
nlohmann::json rigSource(int biker) {
    std::ifstream in(std::string(MARKSMAN_SOURCE_DIR) + "/tools/rigs/miss12Main" + std::to_string(biker) + "MC.json");
    return nlohmann::json::parse(in);
}

// Handles the three kinds of value the tables may hold. Whole and fractional numbers both become
// doubles; a null, list or object throws at the string conversion.
platform::Value valueOf(const nlohmann::json& v) {
    if (v.is_boolean()) return platform::Value(v.get<bool>());
    if (v.is_number()) return platform::Value(v.get<double>());
    return platform::Value(v.get<std::string>());
}

void expectSameValue(const platform::Value& actual, const platform::Value& expected, const std::string& what) {
    // The tolerance grows with the expected number: 1e-6 around 0, about 1e-4 around 100. That
    // leaves room for single-precision rounding. Anything that is not a pair of numbers is
    // compared as text.
    if (actual.isNumber() && expected.isNumber())
        EXPECT_NEAR(actual.toNumber(), expected.toNumber(), 1e-6 * (1 + std::abs(expected.toNumber()))) << what;
    else
        EXPECT_EQ(actual.toString(), expected.toString()) << what;
}

// Holds a stage, a world and the ground. Two tests go through several bikers in one body and call
// TearDown, replace the world and call SetUp by hand, so both must stay repeatable.
class BikerRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion leaves only the current function. When gtest runs SetUp the test body
        // is then skipped, but after a call by hand the loop goes on.
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        // 30 display units make one metre in Box2D.
        world->scale = 30;
        stage->addChild(world);
        // The ground of level 12 under the wheels: it meets every filter group of the rigs.
        ground = platform::as<kit::BodyShape>(platform::createSymbol("boxStatic"));
        // The type and the filter bits are set before the clip joins the world, so the body is
        // built with them.
        ground->setParameter("type", std::string("Static"));
        ground->setParameter("categoryBits", std::string("0x1111"));
        ground->setParameter("maskBits", std::string("0x1111"));
        ground->setX(240);
        ground->setY(305);
        ground->setScaleX(30);
        ground->setScaleY(1.5);
        world->addChild(ground);
    }
    void TearDown() override { stage->removeChild(world); }
    // Puts the rig's origin 44 units above the ground clip's, the place from which its motorcycle
    // should settle with hardly any drop.
    platform::Ref<platform::MovieClip> place(const Biker& biker) {
        auto rig = platform::as<platform::MovieClip>(platform::createSymbol(biker.symbol));
        rig->setX(240);
        rig->setY(261);
        world->addChild(rig);
        return rig;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    // Collects direct children only, in display order, so two calls on an unchanged rig give
    // matching indices. Joint clips and drawings fail the cast and are left out.
    static std::vector<platform::Ref<kit::BodyShape>> bodies(platform::MovieClip& rig) {
        std::vector<platform::Ref<kit::BodyShape>> out;
        for (int i = 0; i < rig.numChildren(); ++i)
            if (auto body = platform::as<kit::BodyShape>(rig.getChildAt(i))) out.push_back(body);
        return out;
    }
    // Both calls are needed: the bodies are built disabled, and Box2D does not simulate a disabled
    // body even if it is awake.
    static void wake(platform::MovieClip& rig) {
        for (const auto& body : bodies(rig)) {
            body->setActive(true);
            body->setAwake(true);
        }
    }
    static double relativeAngle(const platform::MovieClip& rig, const std::string& joint) {
        // The cast is unchecked, so the name must belong to a revolute joint that has been built.
        // The angle is in radians, of the second body against the first.
        auto* revolute = static_cast<b2RevoluteJoint*>(rig.child<kit::Joint>(joint)->b2joint().get());
        return revolute->GetJointAngle();
    }

    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<kit::World> world = platform::make<kit::World>();
    platform::Ref<kit::BodyShape> ground;
};

TEST_F(BikerRigTest, EveryClipCarriesItsTableRow) {
    for (const Biker& biker : kBikers) {
        SCOPED_TRACE(biker.symbol);
        const nlohmann::json source = rigSource(biker.number);
        // This copy is never put into a world, so the clips still carry their values as
        // constructed.
        auto built = platform::as<platform::MovieClip>(platform::createSymbol(biker.symbol));
        ASSERT_TRUE(built);
        for (const auto& row : source["bodies"]) {
            auto clip = built->child<kit::BodyShape>(row["instance"].get<std::string>());
            ASSERT_TRUE(clip) << row["instance"];
            EXPECT_EQ(clip->className(), row["class"].get<std::string>());
            for (const auto& entry : kit::bodyParameterTable().entries()) {
                // A fresh set of defaults for each entry, with at most that entry overwritten.
                // Parameters the row does not list are thereby checked against the defaults too,
                // which catches a stray value the table never mentions.
                kit::BodyParameters expected;
                if (row["differs"].contains(entry.name)) entry.set(expected, valueOf(row["differs"][entry.name]));
                expectSameValue(entry.get(*clip), entry.get(expected), row["instance"].get<std::string>() + "." + entry.name);
            }
        }
        for (const auto& row : source["joints"]) {
            auto clip = built->child<kit::Joint>(row["instance"].get<std::string>());
            ASSERT_TRUE(clip) << row["instance"];
            kit::JointParameters expected;
            expected.type = row["type"].get<std::string>();
            expected.target1Name = row["target1Name"].get<std::string>();
            expected.target2Name = row["target2Name"].get<std::string>();
            // A joint without limits in the table must keep the default limit settings; those are
            // compared below as well.
            if (row.contains("limits")) {
                expected.setEnableLimit(true);
                expected.setLowerLimit(row["limits"][0].get<double>());
                expected.setUpperLimit(row["limits"][1].get<double>());
            }
            for (const auto& entry : kit::jointParameterTable().entries())
                expectSameValue(entry.get(*clip), entry.get(expected), row["instance"].get<std::string>() + "." + entry.name);
        }
        // The loop above only checks rows that exist; this count notices a row lost from the
        // table.
        EXPECT_EQ(static_cast<int>(source["joints"].size()), biker.joints);
    }
}

// Dormant, nothing of a biker moves or collides however long he waits; once woken he falls as
// one ragdoll with his motorcycle, the hands the tables join to it staying on it.
TEST_F(BikerRigTest, DormantUntilWokenThenOneRagdollWithItsMotorcycle) {
    for (const Biker& biker : kBikers) {
        SCOPED_TRACE(biker.symbol);
        // Each biker gets a world of his own, so nothing left by the one before can touch him. The
        // last world is removed by the fixture's own TearDown.
        TearDown();
        world = platform::make<kit::World>();
        SetUp();
        auto rig = place(biker);
        frames(1);
        auto all = bodies(*rig);
        ASSERT_EQ(all.size(), 13u);
        std::vector<b2Vec2> before;
        for (const auto& body : all) before.push_back(body->b2body()->GetPosition());
        frames(72);
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_FALSE(all[i]->b2body()->IsEnabled()) << all[i]->name();
            // Exact equality is intended: a disabled body is not integrated, so its position may
            // not change by even a rounding error.
            EXPECT_EQ(all[i]->b2body()->GetPosition().x, before[i].x) << all[i]->name();
            EXPECT_EQ(all[i]->b2body()->GetPosition().y, before[i].y) << all[i]->name();
        }
        int built = 0;
        for (int i = 0; i < rig->numChildren(); ++i)
            if (auto joint = platform::as<kit::Joint>(rig->getChildAt(i))) built += joint->b2joint() != nullptr;
        // The joints exist already while the bodies are disabled, so waking has only the bodies to
        // switch on.
        EXPECT_EQ(built, biker.joints);

        wake(*rig);
        auto moto = rig->child<kit::BodyShape>("moto1Bod");
        const b2Vec2 motoStart = moto->b2body()->GetPosition();
        frames(96);
        // The motorcycle stands on the ground (it does not fall through, nor fly off).
        EXPECT_NEAR(moto->b2body()->GetPosition().y, motoStart.y, 0.4);
        // Every joint holds: the two bodies of each stay together where it joins them.
        for (int i = 0; i < rig->numChildren(); ++i) {
            auto joint = platform::as<kit::Joint>(rig->getChildAt(i));
            if (!joint || !joint->b2joint()) continue;
            // Both anchors are in world coordinates and coincide in a perfect joint. The solver
            // only approximates that, hence the allowance of 0.1 metres, or 3 display units.
            const b2Vec2 a = joint->b2joint()->GetAnchorA(), b = joint->b2joint()->GetAnchorB();
            EXPECT_LT((a - b).Length(), 0.1) << joint->name() << " pulled apart";
        }
    }
}

// Woken and pushed hard, a limited joint stops at its limit; a free one turns past it.
TEST_F(BikerRigTest, AWokenLimbStopsAtItsLimit) {
    // The torque's sign chooses the way the limb is pushed, so the same knee appears twice. The
    // limits of a free joint are not read.
    struct Row {
        int biker;
        const char* joint;
        const char* limb;
        double torque;
        bool limited;
        double lower, upper;
    };
    const Row rows[] = {
        {1, "__id245_", "footT1", 0.3, true, -0.5, 1.6},    // knee, side 1
        {1, "__id245_", "footT1", -0.3, true, -0.5, 1.6},
        {4, "__id301_", "body", 0.3, true, -2.0, 0.5},      // shoulder, side 2: the torso against the arm
        {1, "__id244_", "footT2", 0.3, false, 0, 0},        // knee, side 2 of biker 1: free
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.joint) + " " + std::to_string(row.torque));
        TearDown();
        world = platform::make<kit::World>();
        SetUp();
        auto rig = place(kBikers[row.biker - 1]);
        frames(1);
        wake(*rig);
        // Both extremes start at 0, so a joint that turns one way only leaves the other at 0,
        // which lies within the limits in these rows.
        double most = 0, least = 0;
        for (int frame = 0; frame < 48; ++frame) {
            // Applied anew before every frame, since Box2D by default clears torques after a step.
            // The last argument keeps the limb from falling asleep.
            rig->child<kit::BodyShape>(row.limb)->b2body()->ApplyTorque(static_cast<float>(row.torque), true);
            frames(1);
            const double angle = relativeAngle(*rig, row.joint);
            most = std::max(most, angle);
            least = std::min(least, angle);
        }
        if (row.limited) {
            // The solver lets a pushed joint overshoot its limit a little, hence the slack of 0.1
            // radians.
            EXPECT_LE(most, row.upper + 0.1);
            EXPECT_GE(least, row.lower - 0.1);
        } else {
            // 1.7 is the limited knee's upper limit of 1.6 plus that slack, so the free knee must
            // turn further, either way, than the limited one is allowed to.
            EXPECT_GT(std::max(most, -least), 1.7) << "a free joint turns on";
        }
    }
}

}  // namespace
