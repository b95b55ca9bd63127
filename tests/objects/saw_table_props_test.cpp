// The saw table's props in a small world of their own: the log breaks once, on a blade contact
// while its host's saw runs; the halves carry the log's motion and twist apart; the filters
// come from the nested clips, not from the placements.

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "kit/world.h"
#include "misc/input.h"
#include "objects/placed_parameters.h"
#include "objects/saw_table_props.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"

namespace {

using objects::brevno;
using objects::brevnoBroken;
using objects::sawBody;

// Stands in for the saw table as the log's host. It answers whether the saw runs and records what
// the log reports on breaking, without creating the halves. Gravity is off so that the props stay
// where a test puts them.
class SawTable : public kit::World, public objects::SawTableHost {
public:
    SawTable() {
        scale = 30;
        gravityY = 0;
    }
    bool SAW_ON = false;
    int breaks = 0;
    kit::V2 lastVelocity;
    double lastAngular = 0;
    bool sawRunning() const override { return SAW_ON; }
    void brokeFunction(kit::BodyShape&, const kit::V2& velocity, double angularVelocity, double, double, double) override {
        ++breaks;
        lastVelocity = velocity;
        lastAngular = angularVelocity;
    }
};

// Loads the content once for the suite and gives each test a fresh stage with a SawTable world on
// it. If loading failed, the assertion in SetUp stops every test before it touches a symbol.
class SawTablePropsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded = content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error);
    }
    void SetUp() override {
        ASSERT_TRUE(loaded);
        misc::Input::reset();
        stage->addChild(world);
    }
    void TearDown() override {
        stage->removeChild(world);
        misc::Input::reset();
    }
    // The values are applied before the clip joins the world, because its body exists as soon as
    // it is added: the halves test reads bodies with no frame in between.
    template <class T>
    platform::Ref<T> place(kit::World& into, const char* symbol, double x, double y, objects::ParameterOverrides values = {}) {
        auto clip = platform::createSymbolAs<T>(symbol);
        EXPECT_TRUE(clip) << symbol;
        clip->setX(x);
        clip->setY(y);
        objects::configureBody(*clip, values);
        into.addChild(clip);
        return clip;
    }
    // A blade standing still where the log lies, so they touch from the first step.
    void bladeAndLog(kit::World& into) {
        blade = place<sawBody>(into, sawBody::kSymbol, 100, 100, {{"type", "Static"}});
        // The log needs the 0x1000 bit in both category and mask, as the blade's nested clip uses
        // 0x1000 for both. Without it Box2D would filter the pair out and no contact would begin.
        log = place<brevno>(into, brevno::kSymbol, 100, 80, {{"categoryBits", "0x1001"}, {"maskBits", "0x1001"}});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }

    static inline bool loaded = false;
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<SawTable> world = platform::make<SawTable>();
    platform::Ref<sawBody> blade;
    platform::Ref<brevno> log;
};

}  // namespace

TEST_F(SawTablePropsTest, TheLogBreaksOnceOnABladeContactWhileTheSawRuns) {
    bladeAndLog(*world);
    world->SAW_ON = true;
    frames(3);
    EXPECT_TRUE(log->BREVNO_BROKE);
    EXPECT_EQ(world->breaks, 1);
    // The saw is still on, so these frames would raise the count if a broken log could report
    // again.
    frames(3);
    EXPECT_EQ(world->breaks, 1) << "a log breaks at most once";
}

TEST_F(SawTablePropsTest, AStoppedSawArmsTheLogAndSwitchingItOnBreaksIt) {
    bladeAndLog(*world);
    frames(3);
    EXPECT_TRUE(log->BREVNO_CONTACT);
    EXPECT_EQ(world->breaks, 0) << "the saw is off";
    // The contact began while the saw was off and does not begin anew. The log must therefore
    // remember it in BREVNO_CONTACT and look at the host's saw again on later frames.
    world->SAW_ON = true;
    frames(1);
    EXPECT_EQ(world->breaks, 1) << "still touching when switched on";
}

TEST_F(SawTablePropsTest, AContactThatEndedBeforeTheSawRunsBreaksNothing) {
    bladeAndLog(*world);
    frames(2);
    ASSERT_TRUE(log->BREVNO_CONTACT);
    // (20, 20) is in metres, 600 pixels each way at this scale, far clear of the blade. The frames
    // that follow let the contact end and disarm the log.
    log->b2body()->SetTransform(b2Vec2(20, 20), 0);
    frames(2);
    EXPECT_FALSE(log->BREVNO_CONTACT);
    world->SAW_ON = true;
    frames(2);
    EXPECT_EQ(world->breaks, 0);
}

TEST_F(SawTablePropsTest, OnlyACircleArmsTheLog) {
    auto box = place<kit::BodyShape>(*world, "boxStatic", 100, 100, {{"type", "Static"}});
    log = place<brevno>(*world, brevno::kSymbol, 100, 95);
    // The saw runs from the start, so the shape of the touching body is what keeps the log whole.
    world->SAW_ON = true;
    frames(3);
    EXPECT_FALSE(log->BREVNO_CONTACT) << "a box touching the log is not the blade";
    EXPECT_EQ(world->breaks, 0);
}

// A plain kit::World is no SawTableHost. The contact still arms the log, but there is no host to
// ask about the saw or to tell of a break.
TEST_F(SawTablePropsTest, ALogOnAnyOtherParentNeverBreaks) {
    auto plain = platform::make<kit::World>();
    plain->scale = 30;
    plain->gravityY = 0;
    stage->addChild(plain);
    bladeAndLog(*plain);
    frames(3);
    EXPECT_TRUE(log->BREVNO_CONTACT);
    EXPECT_FALSE(log->BREVNO_BROKE);
    // TearDown takes only the fixture's own world off the stage, so this one is removed here.
    stage->removeChild(plain);
}

TEST_F(SawTablePropsTest, TheBladeAndTheHalvesCollideByTheirNestedClips) {
    // The placement asks for 0x0010 on purpose, a value that differs from the nested clip's
    // 0x1000, so the check shows which of the two wins.
    blade = place<sawBody>(*world, sawBody::kSymbol, 100, 100, {{"categoryBits", "0x0010"}, {"maskBits", "0x0010"}});
    auto broken = platform::createSymbolAs<brevnoBroken>(brevnoBroken::kSymbol);
    world->addChild(broken);
    frames(1);
    struct Row {
        const char* what;
        kit::BodyShape* clip;
        std::uint16_t category, mask;
    } rows[] = {
        {"blade, not its placement's 0x0010", blade.get(), 0x1000, 0x1000},
        {"half 1", broken->brevnoPart1Body.get(), 0x0100, 0x0100},
        {"half 2", broken->brevnoPart2Body.get(), 0x0010, 0x0010},
    };
    // Halves with 0x0100 and 0x0010 share no bit with each other or with the blade's 0x1000, so by
    // these bits the pieces pass through one another and the blade.
    for (const Row& row : rows) {
        ASSERT_TRUE(row.clip && row.clip->b2body()) << row.what;
        const b2Fixture* fixture = row.clip->b2body()->GetFixtureList();
        ASSERT_TRUE(fixture) << row.what;
        EXPECT_EQ(fixture->GetFilterData().categoryBits, row.category) << row.what;
        EXPECT_EQ(fixture->GetFilterData().maskBits, row.mask) << row.what;
    }
}

TEST_F(SawTablePropsTest, TheHalvesTakeTheLogsMotionAndTwistApart) {
    auto broken = platform::createSymbolAs<brevnoBroken>(brevnoBroken::kSymbol);
    broken->setX(200);
    broken->setY(100);
    world->addChild(broken);
    b2Body* half1 = broken->brevnoPart1Body->b2body().get();
    b2Body* half2 = broken->brevnoPart2Body->b2body().get();
    ASSERT_TRUE(half1 && half2);
    broken->explode(kit::V2(1.5, -2), 0.5);
    // Before any step both halves must carry exactly the log's motion. Box2D turns torque into
    // spin only during a step, so the twist does not show yet.
    for (b2Body* half : {half1, half2}) {
        EXPECT_FLOAT_EQ(half->GetLinearVelocity().x, 1.5f);
        EXPECT_FLOAT_EQ(half->GetLinearVelocity().y, -2.f);
        EXPECT_FLOAT_EQ(half->GetAngularVelocity(), 0.5f);
    }
    // One step applies the opposite torques, so the spins part on either side of the shared 0.5.
    world->step();
    EXPECT_GT(half1->GetAngularVelocity(), 0.5f) << "+7 N m on half 1";
    EXPECT_LT(half2->GetAngularVelocity(), 0.5f) << "-7 N m on half 2";
}
