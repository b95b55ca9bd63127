// The vehicle body symbols: fixtures per class from outlines or nested primitives, whose values
// (not the holder's) reach the fixtures; mirrored and scaled hulls; one replay of the outline;
// and the rock-stopped car's stone rule.

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "objects/body_demos.h"
#include "objects/placed_parameters.h"
#include "objects/vehicle_part_bodies.h"
#include "objects_fixture.h"

namespace objects::test {
namespace {

// Places vehicle symbols in the content world and reads back the Box2D fixtures they built.
class VehicleBodiesTest : public objects::testing::ContentWorldTest {
protected:
    platform::Ref<kit::BodyShape> drop(const std::string& symbol, double scaleX = 1, double scaleY = 1) {
        return place<kit::BodyShape>(symbol, 240, 100, [&](kit::BodyShape& clip) {
            clip.setScaleX(scaleX);
            clip.setScaleY(scaleY);
        });
    }
    // Box2D puts each new fixture at the head of the list, so the first element returned is the
    // one created last.
    static std::vector<b2Fixture*> fixtures(const platform::Ref<kit::BodyShape>& clip) {
        std::vector<b2Fixture*> out;
        for (b2Fixture* f = clip->b2body()->GetFixtureList(); f; f = f->GetNext()) out.push_back(f);
        return out;
    }
};

TEST_F(VehicleBodiesTest, EachClassBuildsItsFixturesWithItsOwnValues) {
    struct Row {
        const char* symbol;
        std::size_t fixtures;
        // Expected collision filter, checked on every fixture of the clip.
        std::uint16_t category, mask;
        // Used only for clips that are not an OutlinedBody; the others are expected to take the
        // holder's values set in the loop.
        float density, friction;
        bool sensorReports;  // the fixture reports begin contacts
        const char* why;
    };
    const Row rows[] = {
        {"carChryslerVoyag", 4, 0x0001, 0xFFFF, 1, 0.2f, false, "outlined: the clip's own values, four pieces"},
        {"carOnAvtovoz", 2, 0x0001, 0xFFFF, 1, 0.2f, false, ""},
        {"carSubaruImprezaBody", 1, 0x0001, 0xFFFF, 1, 0.2f, true, "its create switches the reports on"},
        {"carKawasaki", 3, 0x0001, 0xFFFF, 1, 0.2f, false, ""},
        {"carKawasakiFake", 3, 0x0001, 0xFFFF, 1, 0.2f, false, "no setter: the class defaults"},
        {"car1XGames", 1, 0x0011, 0x0011, 1000, 0.2f, false, "nested box"},
        {"carChryslerVoyagDoor", 2, 0x0001, 0xFFFF, 1, 0.2f, true, "two nested boxes"},
        {"carChryslerVoyagWheel", 1, 0x0001, 0xFFFF, 1, 0.2f, false, "the holder's friction 30 reaches no fixture"},
        {"wheelSubaru", 1, 0x0010, 0x0010, 5.3f, 0.2f, false, "density 5.3, not the holder's 6"},
        {"carKawasakiWheel", 1, 0x0001, 0xFFFF, 1, 30, true, ""},
        {"carOnAvtovozWheel", 1, 0x0001, 0xFFFF, 1, 0.2f, false, "constructor only: the circle as placed"},
        {"carTestarossaP5", 1, 0x0001, 0xFFFF, 1, 0.2f, false, ""},
        {"moto2Lev12", 4, 0x1000, 0x1000, 1, 0.2f, false, "four boxes in layer 0x1000"},
        {"mSwingarmBody", 1, 0x0001, 0xFFFF, 1, 0.2f, false, ""},
        {"stone2", 1, 0x0001, 0xFFFF, 1, 0.2f, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.symbol) + " " + row.why);
        auto clip = place<kit::BodyShape>(row.symbol, 240, 100, [](kit::BodyShape& part) {
            // A holder's fixture values on the part clip reach only fixtures the clip makes itself.
            configureBody(part, {{"friction", 30.0}, {"density", 6.0}});
        });
        ASSERT_TRUE(clip);
        fixture.frames(1);
        const auto made = fixtures(clip);
        ASSERT_EQ(made.size(), row.fixtures);
        // An OutlinedBody makes its fixtures itself, so the holder's density 6 and friction 30
        // must show on them. On other clips the fixtures come from nested primitives and must keep
        // the row's own values.
        const bool outlined = dynamic_cast<OutlinedBody*>(clip.get()) != nullptr;
        for (b2Fixture* f : made) {
            EXPECT_EQ(f->GetFilterData().categoryBits, row.category);
            EXPECT_EQ(f->GetFilterData().maskBits, row.mask);
            EXPECT_FLOAT_EQ(f->GetDensity(), outlined ? 6.0f : row.density);
            EXPECT_FLOAT_EQ(f->GetFriction(), outlined ? 30.0f : row.friction);
        }
        kit::FixtureRecord* record = kit::recordOf(made.front());
        ASSERT_TRUE(record);
        // Only the first fixture in the list is checked for reporting, also where the clip has
        // several.
        EXPECT_EQ(record->m_reportBeginContact, row.sensorReports);
        // The next row places its clip at the same point, so this one has to leave the world
        // first.
        fixture.world->removeChild(clip);
    }
}

TEST_F(VehicleBodiesTest, MotorcycleMassComesFromItsBoxes) {
    auto bike = drop("moto1Lev19");
    // The 200 is set on the bike itself and must not appear in any of the four densities read
    // below.
    configureBody(*bike, {{"density", 200.0}, {"categoryBits", "0x1000"}, {"maskBits", "0x1000"}});
    fixture.frames(1);
    std::vector<float> densities;
    // The order of these instance names is the order of the expected list, which puts the 50 at
    // __id792_.
    for (const char* box : {"__id791_", "__id792_", "__id793_", "__id794_"}) {
        auto clip = bike->child<kit::BodyShape>(box);
        ASSERT_TRUE(clip) << box;
        densities.push_back(clip->b2fixtures().at(0)->GetDensity());
    }
    EXPECT_EQ(densities, (std::vector<float>{100, 50, 100, 100})) << "only the second box is lighter";
}

TEST_F(VehicleBodiesTest, MirroredAndScaledHullsStayValid) {
    auto plain = drop("carChryslerVoyag");
    auto mirrored = drop("carChryslerVoyag", -1, 1);
    auto doubled = drop("carChryslerVoyag", 2, 2);
    fixture.frames(1);
    const float mass = plain->b2body()->GetMass();
    EXPECT_NEAR(mirrored->b2body()->GetMass(), mass, mass * 1e-4) << "the mirrored hull, its winding corrected";
    // Mass is density times area, and doubling both axes gives four times the area.
    EXPECT_NEAR(doubled->b2body()->GetMass(), 4 * mass, mass * 1e-3);
    // Both stand at x = 240 (8 m): the mirrored centre of mass lies on the other side.
    EXPECT_NEAR(mirrored->b2body()->GetWorldCenter().x - 8, 8 - plain->b2body()->GetWorldCenter().x, 1e-3);
}

TEST_F(VehicleBodiesTest, ARecreatedHullReplaysItsOutlineOnce) {
    auto hull = drop("carOnAvtovoz");
    fixture.frames(2);
    ASSERT_EQ(fixtures(hull).size(), 2u);
    fixture.world->removeChild(hull);
    // Adding the clip again builds its body anew. Had the outline been recorded a second time,
    // there would be more than the two fixtures counted before.
    fixture.world->addChild(hull);
    fixture.frames(2);
    EXPECT_EQ(fixtures(hull).size(), 2u);
}

// The stone rule, in the demo world that plays it: the second kind's rock lands first.
TEST_F(VehicleBodiesTest, OnlyTheFirstKindOfRockWrecksTheCarAndOnce) {
    auto demo = platform::make<StoneCarDemo>();
    // The demo takes the place of the fixture's world on the stage, so from here the stage's
    // frames drive the demo.
    fixture.stage->removeChild(fixture.world);
    fixture.stage->addChild(demo);
    auto car = demo->child<carSubaruImprezaBody>("carSubaru");
    auto stone2 = demo->child<kit::BodyShape>("stone2B");
    ASSERT_TRUE(car && stone2);
    EXPECT_TRUE(car->STONE_IMP1);
    int frame = 0;
    const double restY = car->y();
    // Waits until the second rock has moved at least one pixel from y = 20, that is, until it
    // starts to fall.
    for (; frame < 24 * 4 && std::abs(stone2->y() - 20) < 1; ++frame) fixture.stage->runFrame();
    // Waits until the rock is within 40 pixels above the car's resting height; y grows downwards.
    // The counter carries on from the loop above, so both waits share 96 frames.
    for (; frame < 24 * 4 && stone2->y() < restY - 40; ++frame) fixture.stage->runFrame();
    // A few more frames let the rock reach the hull before the count is read.
    fixture.frames(3);
    EXPECT_EQ(demo->wrecks, 0) << "the second rock struck the hull and started nothing";
    // The same counter again, now up to 192 frames. The loop also ends when the frames run out, so
    // the assertion after it tells a wreck from a timeout.
    for (; frame < 24 * 8 && demo->wrecks == 0; ++frame) fixture.stage->runFrame();
    ASSERT_EQ(demo->wrecks, 1);
    // The flag is true while the car can still be wrecked and goes false with the wreck, which is
    // why later bounces count for nothing.
    EXPECT_FALSE(car->STONE_IMP1);
    fixture.frames(48);
    EXPECT_EQ(demo->wrecks, 1) << "bounces do not wreck it again";
    EXPECT_LT(car->x(), 200) << "the wreck's impulse threw it left";
}

TEST_F(VehicleBodiesTest, AStoneCarWithoutLevelStaysArmed) {
    // A static box stretched to 20 times its width serves as the ground under the car.
    place<shapes::boxStatic>("boxStatic", 240, 300, [](shapes::boxStatic& box) {
        configureBody(box, {{"type", "Static"}});
        box.setScaleX(20);
    });
    auto car = place<carSubaruImprezaBody>("carSubaruImprezaBody", 240, 250);
    auto stone = place<kit::BodyShape>("stone1", 240, 20);
    configureBody(*stone, {{"reportBeginContact", true}});
    // Gives the stone 72 frames to fall from y = 20 towards the car at y = 250.
    fixture.frames(24 * 3);
    EXPECT_TRUE(car->STONE_IMP1) << "the missing level ended the handler before the rule fired";
}

}  // namespace
}  // namespace objects::test
