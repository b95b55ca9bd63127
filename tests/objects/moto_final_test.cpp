/*
 * Checks a motorbike and its rider standing in a small race world: how one push divides between
 * bike and torso, which parts may collide, which hinges are limited, and what a density change
 * does. Each test gets its rider from place, which also puts the race on the stage. No test runs a
 * frame, so the Box2D values read are those left by the assembly or by the call just made.
 */
#include <box2d/b2_revolute_joint.h>

#include "kit/joint.h"
#include "objects/moto_final_body.h"
#include "platform/core/errors.h"
#include "race_fixture.h"

namespace objects::test {
namespace {

class MotoFinal : public RaceTest {
protected:
    // Gravity replaces the fixture's zero before the race goes on the stage, and the parent check
    // lets a test call this more than once. The absolute value keeps a rider mirrored by scaleX -1
    // upright.
    platform::Ref<motoFinalBody> place(double scaleX) {
        race->gravityY = 10;
        if (!race->parentPointer()) start();
        auto rider = platform::createSymbolAs<motoFinalBody>("motoFinalBody");
        EXPECT_TRUE(rider);
        rider->setX(300);
        rider->setY(300);
        rider->setScaleX(scaleX);
        rider->setScaleY(std::abs(scaleX));
        race->addChild(rider);
        return rider;
    }
};

TEST_F(MotoFinal, OnePushPartsBikeAndTorsoInProportionToTheScale) {
    struct Case {
        double scaleX, n;
    };
    for (const Case c : {Case{1, 300}, Case{-1, 300}, Case{0.5, 300}, Case{1, 0}}) {
        auto rider = place(c.scaleX);
        b2Body* bike = &*rider->bodyC->b2body();
        b2Body* torso = &*rider->bodyM->b2body();
        const b2Vec2 bikeBefore = bike->GetLinearVelocity();
        const b2Vec2 torsoBefore = torso->GetLinearVelocity();
        rider->pushBody(c.n);
        const double k = c.scaleX * c.n;
        // Velocity change times mass gives back the impulse. For scaleX 0.5 and n 300, k is 150:
        // the bike takes 150 and the torso 150 * 0.0005 = 0.075. The bike's tolerance grows with
        // k, but never falls below 0.001.
        EXPECT_NEAR((bike->GetLinearVelocity().x - bikeBefore.x) * bike->GetMass(), k, 1e-3 * std::max(1.0, std::abs(k)));
        EXPECT_NEAR((torso->GetLinearVelocity().x - torsoBefore.x) * torso->GetMass(), k * 0.0005, 1e-6);
        EXPECT_FLOAT_EQ(bike->GetLinearVelocity().y, bikeBefore.y) << "a horizontal push";
        EXPECT_FLOAT_EQ(bike->GetAngularVelocity(), 0) << "at the centre: no spin";
    }
}

TEST_F(MotoFinal, LayersKeepTheBikeAndEachSideApart) {
    auto rider = place(1);
    auto filterOf = [&](const char* name) { return rider->child<kit::BodyShape>(name)->b2body()->GetFixtureList()->GetFilterData(); };
    // Box2D's mask rule: each side's category must be in the other's mask. Group indexes are not
    // consulted, and filterOf reads only the first fixture in each body's list.
    auto meet = [&](const char* a, const char* b) {
        const b2Filter fa = filterOf(a), fb = filterOf(b);
        return (fa.categoryBits & fb.maskBits) != 0 && (fb.categoryBits & fa.maskBits) != 0;
    };
    struct Case {
        const char *a, *b;
        bool meet;
    };
    for (const Case c : {Case{"motoB", "body", false}, Case{"motoB", "footB1", false}, Case{"motoB", "head", false},
                         Case{"armB1", "armB2", false}, Case{"footT1", "body", false}, Case{"foot2", "head", false},
                         Case{"armB1", "footT1", true}, Case{"armT2", "foot2", true}, Case{"body", "head", true}}) {
        EXPECT_EQ(meet(c.a, c.b), c.meet) << c.a << " / " << c.b;
    }
    int bikePieces = 0;
    for (b2Fixture* f = rider->bodyC->b2body()->GetFixtureList(); f; f = f->GetNext()) ++bikePieces;
    EXPECT_EQ(bikePieces, 4);
    EXPECT_FLOAT_EQ(rider->headB->b2body()->GetFixtureList()->GetDensity(), 0.1f);
}

TEST_F(MotoFinal, HingesCarryTheirLimits) {
    auto rider = place(1);
    struct Case {
        const char* name;
        bool limited;
        double lower, upper;
    };
    for (const Case c : {Case{"__id805_", true, -1.1, 1.1}, Case{"__id803_", false, 0, 0}, Case{"__id801_", true, 0, 1.0},
                         Case{"__id797_", true, -1.5, 1.0}, Case{"__id802_", true, -1.0, 0}, Case{"__id798_", true, -1.0, 1.5}}) {
        auto clip = rider->child<kit::Joint>(c.name);
        ASSERT_TRUE(clip) << c.name;
        auto* hinge = dynamic_cast<b2RevoluteJoint*>(clip->b2joint().get());
        ASSERT_NE(hinge, nullptr) << c.name;
        EXPECT_EQ(hinge->IsLimitEnabled(), c.limited) << c.name;
        // An unlimited hinge has no range to compare, so the zeros in the __id803_ row are never
        // read.
        if (c.limited) {
            EXPECT_NEAR(hinge->GetLowerLimit(), c.lower, 1e-6) << c.name;
            EXPECT_NEAR(hinge->GetUpperLimit(), c.upper, 1e-6) << c.name;
        }
    }
}

TEST_F(MotoFinal, DensityAndPushBeforeTheStage) {
    auto rider = place(0.8);
    const float massBefore = rider->bodyM->b2body()->GetMass();
    rider->upDensity((1 - 0.8) + 1);
    EXPECT_NEAR(rider->bodyM->density(), 1.2, 1e-6);
    // Setting a density does not make Box2D recompute a body's mass; that takes ResetMassData or a
    // change of fixtures. So density() reads 1.2 while the mass stays as assembled.
    EXPECT_FLOAT_EQ(rider->bodyM->b2body()->GetMass(), massBefore) << "the density changes no mass";
    auto loose = platform::createSymbolAs<motoFinalBody>("motoFinalBody");
    // This rider was never added to the race, and a push in that state must throw.
    EXPECT_THROW(loose->pushBody(300), platform::NullReferenceError);
    auto second = place(1);
    EXPECT_NE(second->bodyC, rider->bodyC) << "a second creation is a second assembly";
}

}  // namespace
}  // namespace objects::test
