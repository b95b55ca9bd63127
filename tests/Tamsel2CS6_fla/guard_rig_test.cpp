// The guard's rig built from the content package: every clip carries the parameters of the
// rig's tables (tools/rigs/miss8.json), the ragdoll sleeps in its pose, and a touch by a body
// of the right filter group wakes all of it.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Tamsel2CS6_fla/rig_clip.h"
#include "kit/body_shape.h"
#include "kit/world.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "shapes/primitives.h"
#include "support/game_content.h"

using Tamsel2CS6_fla::RigClip;

namespace {

// Used for the rig in the world and for the second copy that the table test inspects outside of
// it.
constexpr const char* kGuard = "Tamsel2CS6_fla::miss8_778";

// A missing table throws in the parser rather than giving an empty one, on which the row loops
// would pass without checking anything.
nlohmann::json rigSource() {
    std::ifstream in(MARKSMAN_SOURCE_DIR "/tools/rigs/miss8.json");
    return nlohmann::json::parse(in);
}

// Booleans, numbers and text are the only kinds accepted; any other JSON value throws at the last
// line.
platform::Value valueOf(const nlohmann::json& v) {
    if (v.is_boolean()) return platform::Value(v.get<bool>());
    if (v.is_number()) return platform::Value(v.get<double>());
    return platform::Value(v.get<std::string>());
}

// Live bodies report their fixtures' single-precision values.
void expectSameValue(const platform::Value& actual, const platform::Value& expected, const std::string& what) {
    // The allowance is relative with a floor: 1e-6 for an expected 0, about 1.1e-5 for an expected
    // 10.
    if (actual.isNumber() && expected.isNumber())
        EXPECT_NEAR(actual.toNumber(), expected.toNumber(), 1e-6 * (1 + std::abs(expected.toNumber()))) << what;
    else
        EXPECT_EQ(actual.toString(), expected.toString()) << what;
}

// Builds a world with one guard in it. The filter test repeats TearDown and SetUp by hand for each
// case, so SetUp has to replace the rig and fill a new world completely.
class GuardRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        world->scale = 30;
        // Taken from the member so that a derived fixture can change it first. It is set before
        // the rig joins the world.
        world->gravityY = gravity;
        stage->addChild(world);
        rig = platform::createSymbolAs<RigClip>(kGuard);
        ASSERT_TRUE(rig);
        rig->setX(240);
        rig->setY(260);
        world->addChild(rig);
    }
    void TearDown() override { stage->removeChild(world); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    // Lists the rig's direct children that are bodies, in display order. A box shot at the rig is
    // a child of the world and so does not appear here.
    std::vector<platform::Ref<kit::BodyShape>> bodies() const {
        std::vector<platform::Ref<kit::BodyShape>> out;
        for (int i = 0; i < rig->numChildren(); ++i)
            if (auto body = platform::as<kit::BodyShape>(rig->getChildAt(i))) out.push_back(body);
        return out;
    }
    // Adds 1 for an awake body and 0 for a sleeping one. The bodies must have been built, as their
    // Box2D body is used unchecked.
    int awakeBodies() const {
        int n = 0;
        for (const auto& body : bodies()) n += body->b2body()->IsAwake();
        return n;
    }
    // A small box shot across the rig from the left at the height of one of its limbs.
    void shootAcross(const char* limb, const char* bits) {
        // The limb gives only the height to aim at; whether the box touches it is left to the
        // filters.
        auto target = rig->child<kit::BodyShape>(limb);
        auto box = platform::make<shapes::Box>();
        box->graphics().beginFill(0x333333);
        box->graphics().drawRect(-3, -3, 6, 6);
        box->graphics().endFill();
        box->setX(rig->x() - 60);
        // The limb's y is relative to the rig, while the box becomes a child of the world, so the
        // rig's own y is added.
        box->setY(rig->y() + target->y());
        // Box2D lets two fixtures collide only if each one's mask accepts the other's category.
        // Giving both the same bits makes the box belong to a single group and meet only that one.
        box->setParameter("categoryBits", bits);
        box->setParameter("maskBits", bits);
        box->setParameter("linearVelocityX", 12.0);
        // A small fast body can jump over a thin limb between two steps. As a bullet it is swept
        // against moving bodies too, not only static ones.
        box->setParameter("bullet", true);
        world->addChild(box);
    }

    // The default for the plain fixture; SetUp copies it into the world, so a change after that
    // has no effect.
    double gravity = 10;
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<kit::World> world = platform::make<kit::World>();
    platform::Ref<RigClip> rig;
};

// Without gravity the box flies level and crosses at the height of the limb it is aimed at,
// instead of dropping onto another.
class WeightlessGuardRigTest : public GuardRigTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which copies the value into the world.
        gravity = 0;
        GuardRigTest::SetUp();
    }
};

}  // namespace

TEST_F(GuardRigTest, EveryClipCarriesItsTableRowAndTheDefaultsForTheRest) {
    nlohmann::json source = rigSource();
    // As constructed, before the toolkit builds anything from the parameters.
    auto built = platform::createSymbolAs<RigClip>(kGuard);
    ASSERT_TRUE(built);
    for (const auto& row : source["bodies"]) {
        auto clip = built->child<kit::BodyShape>(row["instance"].get<std::string>());
        ASSERT_TRUE(clip) << row["instance"];
        for (const auto& entry : kit::bodyParameterTable().entries()) {
            // Starts from the defaults for each entry and changes at most that one, so a parameter
            // missing from the row has to equal its default.
            kit::BodyParameters expected;
            if (row["differs"].contains(entry.name)) entry.set(expected, valueOf(row["differs"][entry.name]));
            expectSameValue(entry.get(*clip), entry.get(expected), row["instance"].get<std::string>() + "." + entry.name);
        }
    }
    int joints = 0;
    for (const auto& row : source["joints"]) {
        auto clip = built->child<kit::Joint>(row["instance"].get<std::string>());
        ASSERT_TRUE(clip) << row["instance"];
        kit::JointParameters expected;
        expected.type = row["type"].get<std::string>();
        expected.target1Name = row["target1Name"].get<std::string>();
        expected.target2Name = row["target2Name"].get<std::string>();
        // Without limits in the row, the expected joint keeps its default limit settings.
        if (row.contains("limits")) {
            expected.setEnableLimit(true);
            expected.setLowerLimit(row["limits"][0].get<double>());
            expected.setUpperLimit(row["limits"][1].get<double>());
        }
        for (const auto& entry : kit::jointParameterTable().entries())
            expectSameValue(entry.get(*clip), entry.get(expected), row["instance"].get<std::string>() + "." + entry.name);
        EXPECT_EQ(clip->type, "Revolute");
        // Counted on the rig that stands in the world, not on the fresh copy, for which no joint
        // has been built.
        joints += rig->child<kit::Joint>(row["instance"].get<std::string>())->b2joint() != nullptr;
    }
    // The loop goes from table to clips; this goes the other way and notices a body clip that has
    // no row.
    EXPECT_EQ(bodies().size(), source["bodies"].size());
    EXPECT_EQ(joints, 12) << "every joint is built between its two limbs";
}

TEST_F(GuardRigTest, UntouchedTheRagdollSleepsInItsPoseHoweverLongItWaits) {
    std::vector<b2Vec2> before;
    for (const auto& body : bodies()) before.push_back(body->b2body()->GetPosition());
    frames(120);
    auto all = bodies();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The positions are compared exactly, since Box2D does not move a sleeping body. Any
        // difference means that something woke the rig on the way, even if it slept again by the
        // end.
        EXPECT_EQ(all[i]->b2body()->GetPosition().x, before[i].x) << all[i]->name();
        EXPECT_EQ(all[i]->b2body()->GetPosition().y, before[i].y) << all[i]->name();
    }
    EXPECT_EQ(awakeBodies(), 0);
}

TEST_F(GuardRigTest, TheHeadWeighsATenthOfALimbOfItsArea) {
    const b2Fixture* head = rig->child<kit::BodyShape>("head")->b2body()->GetFixtureList();
    const b2Fixture* limb = rig->child<kit::BodyShape>("bodyT")->b2body()->GetFixtureList();
    // Density is what is compared, and mass is density times area, so the tenth holds for equal
    // areas. Only the first fixture of either body is looked at.
    EXPECT_FLOAT_EQ(head->GetDensity() * 10, limb->GetDensity());
}

// Only a body whose filter meets the limb's group touches it; the touch wakes the whole rig,
// the limbs it cannot reach included, in the step it begins.
TEST_F(WeightlessGuardRigTest, ATouchWakesTheWholeRigOnlyWhereTheFiltersMeet) {
    // A case passes only if exactly the given number of bodies is awake at the peak: 13 is the
    // whole rig, 0 means the box went by unnoticed.
    struct Case {
        const char* limb;
        const char* bits;
        int awake;  // the most bodies awake at once while the box crosses
        const char* why;
    };
    const Case cases[] = {
        {"head", "0x0001", 0, "a default body passes through the head"},
        {"head", "0x0010", 13, "a wheel-group body strikes the head"},
        {"bodyB", "0x0001", 13, "a default body strikes the lower torso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A rig that has been struck is awake and out of its pose, so the next case needs a new
        // world and a new sleeping rig.
        TearDown();
        world = platform::make<kit::World>();
        SetUp();
        shootAcross(c.limb, c.bits);
        int most = 0;
        for (int frame = 0; frame < 20; ++frame) {
            frames(1);
            // The peak is kept because the rig may fall asleep again after the touch. Limbs woken
            // one after another in different frames, with others already asleep, would not add up
            // to 13.
            most = std::max(most, awakeBodies());
        }
        EXPECT_EQ(most, c.awake);
    }
}

TEST_F(GuardRigTest, TheGuardsDrawingReactsFromItsLabelsAndHoldsTheirLastFrames) {
    auto drawing = rig->child<platform::MovieClip>("animManL8");
    ASSERT_TRUE(drawing && drawing->child<platform::MovieClip>("siga"));
    frames(1);
    // The number is the frame on which the label's part of the timeline should stop.
    for (auto [label, stopFrame] : {std::pair{"Shoot", 222}, {"LookDown", 230}}) {
        drawing->gotoAndPlay(label);
        // Checked before any frame has run, so this is the frame the label itself stands on.
        EXPECT_GT(drawing->currentFrame(), 182) << label << " comes after the idle";
        // More than enough to reach the stop: from frame 183 at the earliest it is at most 39
        // frames to 222 and 47 to 230. The rest shows that the drawing holds there and does not
        // run on or loop.
        frames(60);
        EXPECT_EQ(drawing->currentFrame(), stopFrame) << label;
        EXPECT_FALSE(drawing->isPlaying());
    }
}
