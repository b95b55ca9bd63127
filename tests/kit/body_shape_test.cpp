/*
 * Checks the link between display clips and their Box2D bodies: which clip owns a body, how size
 * and gravity reach it, and which of the two follows the other. A typical test draws a box, adds
 * it to the fixture's world, which gives it a body, runs some frames and compares both sides.
 * Clips are measured in pixels and bodies in metres, at 30 pixels to the metre. The last two tests
 * repeat the comparison for clips inside transformed holders, where positions must first be
 * brought into the world's space.
 */
#include <gtest/gtest.h>

#include <box2d/b2_revolute_joint.h>

#include "kit/contact_event.h"
#include "stage_fixture.h"

namespace kit::test {
namespace {

using platform::Event;
using platform::make;
using platform::Ref;

// The outer clip is dynamic in every row, so only the inner clip's type decides whether it joins
// the outer body or gets one of its own.
TEST(BodyShape, RolesFollowNestingAndType) {
    struct Row {
        const char* outerType;
        const char* innerType;
        bool innerOwnsBody;
        const char* reason;
    };
    const Row rows[] = {
        {"Dynamic", "Dynamic", false, "a dynamic clip in a dynamic body is a compound part"},
        {"Dynamic", "Static", false, "so is a static one"},
        {"Dynamic", "Kinematic", true, "a kinematic clip gets its own body"},
        {"Dynamic", "Animated", true, "so does an animated one"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        StageFixture f;
        auto outer = drawnBox<shapes::Box>(100, 100, 40, 40, row.outerType);
        auto inner = drawnBox<shapes::Box>(30, 0, 10, 10, row.innerType);
        outer->addChild(inner);
        f.world->addChild(outer);
        ASSERT_TRUE(inner->b2body());
        EXPECT_EQ(inner->selfBody, row.innerOwnsBody);
        // A compound part hands out the outer clip's body as its own b2body, so the two pointers
        // are equal exactly when the inner clip owns none.
        EXPECT_EQ(inner->b2body().get() == outer->b2body().get(), !row.innerOwnsBody);
        // A clip lists only the fixtures made from its own shape, which is one in each row. The
        // body's own list also holds those of compound parts, hence two there when the inner clip
        // has joined.
        const int outerFixtures = static_cast<int>(outer->b2fixtures().size());
        EXPECT_EQ(outerFixtures, 1);
        int onOuterBody = 0;
        for (b2Fixture* fx = outer->b2body()->GetFixtureList(); fx; fx = fx->GetNext()) ++onOuterBody;
        EXPECT_EQ(onOuterBody, row.innerOwnsBody ? 1 : 2);
    }
}

// isGround is set before the clip enters the world, because its body is chosen on entry. The loose
// box is added to the stage instead: it still counts as created but has no body, so code must not
// take one for granted.
TEST(BodyShape, GroundShapesLandOnTheGroundBodyAndPlainClipsOutsideAWorldStayClips) {
    StageFixture f;
    auto ground = drawnBox<shapes::Box>(240, 300, 480, 20, "Static");
    ground->isGround = true;
    f.world->addChild(ground);
    EXPECT_EQ(ground->b2body().get(), f.world->groundBody().get());
    auto loose = drawnBox<shapes::Box>(0, 0, 10, 10);
    f.stage->addChild(loose);
    EXPECT_FALSE(loose->b2body());
    EXPECT_TRUE(loose->created);
}

// The drawing is 30 by 60 pixels and scaleX 2 makes it 60 by 60, so the body measures 60 / 30 = 2
// metres each way. Its centre lies at 300 / 30 = 10, on the registration point. Had the drawing's
// offset been kept, the centre would be at 330 / 30 = 11.
TEST(BodyShape, ABoxFitsItsScaledClipAndIsCentredOnTheRegistrationPoint) {
    StageFixture f;
    auto clip = make<shapes::Box>();
    clip->graphics().beginFill(0);
    clip->graphics().drawRect(0, 0, 30, 60);  // drawn off-centre
    clip->setScaleX(2);
    clip->setX(300);
    clip->setY(150);
    f.world->addChild(clip);
    // The tolerance on the size leaves room for the thin skin that Box2D adds around polygons.
    b2AABB box = clip->b2body()->GetFixtureList()->GetAABB(0);
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 60.0 / 30, 0.05);
    EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 60.0 / 30, 0.05);
    EXPECT_NEAR((box.upperBound.x + box.lowerBound.x) / 2, 10, 0.01);
}

TEST(BodyShape, ClipsFollowTheirBodiesAndStaticOnesStay) {
    StageFixture f;
    auto falling = drawnBox<shapes::Box>(100, 50, 20, 20);
    auto wall = drawnBox<shapes::Box>(300, 50, 20, 20, "Static");
    f.world->addChild(falling);
    f.world->addChild(wall);
    f.frames(10);
    EXPECT_GT(falling->y(), 60);
    EXPECT_NEAR(falling->y(), falling->b2body()->GetPosition().y * 30, 1e-4);
    // Compared exactly, unlike the falling clip: a static clip keeps the number it was given, and
    // a trip through Box2D's floats could change the last digits.
    EXPECT_EQ(wall->y(), 50);
}

// A gravity of 10 that adds 0.5 in one frame means a step of 1/20 second. For the turned box, (0,
// 10) is doubled to (0, 20) and then rotated by 90 degrees, which gives (-20, 0) with y pointing
// down.
TEST(BodyShape, WorldGravityAddsHalfAMetrePerSecondEachStepAndRespectsTheBodysSwitches) {
    StageFixture f;
    auto plain = drawnBox<shapes::Box>(100, 50, 20, 20);
    auto floating = drawnBox<shapes::Box>(200, 50, 20, 20);
    floating->applyGravity = false;
    auto turned = drawnBox<shapes::Box>(300, 50, 20, 20);
    turned->gravityMod = true;
    turned->gravityScale = 2;
    turned->gravityAngle = 90;
    for (auto& clip : {plain, floating, turned}) f.world->addChild(clip);
    f.frames(1);
    EXPECT_NEAR(plain->b2body()->GetLinearVelocity().y, 0.5, 1e-5);
    EXPECT_EQ(floating->b2body()->GetLinearVelocity().y, 0);
    // applyGravity only stops the pull from being applied. The gravity value for the body is still
    // worked out and can be read.
    EXPECT_NEAR(floating->gravity.y, 10, 1e-12);
    EXPECT_NEAR(turned->gravity.x, -20, 1e-9);
    EXPECT_NEAR(turned->gravity.y, 0, 1e-9);
    // Scaling and turning for one body must work on a copy. If they changed the world's base
    // value, every other body would fall differently.
    EXPECT_NEAR(f.world->baseGravity.y, 10, 1e-12);
}

TEST(BodyShape, ASwitchedOffBodyGathersNoGravityEvenWhenAwake) {
    StageFixture f;
    auto dormant = drawnBox<shapes::Box>(100, 50, 20, 20);
    dormant->setActive(false);
    f.world->addChild(dormant);
    f.frames(1);
    b2Body* body = dormant->b2body().get();
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->IsEnabled());
    body->SetAwake(true);  // as a world that stops letting bodies sleep wakes every body
    f.frames(10);
    // The velocity is the telling check, as Box2D does not move a disabled body anyway. Speed
    // gathered while disabled would stay unseen and then throw the body when it is enabled.
    EXPECT_EQ(body->GetLinearVelocity().y, 0);
    EXPECT_NEAR(dormant->y(), 50, 1e-4);
}

// Box2D locks its world during contact callbacks and bodies cannot be created then. A clip added
// from a handler therefore stays without a body until the step is over, and the handler must not
// use b2body() on it.
TEST(BodyShape, ABodyAddedFromAContactHandlerExistsBeforeTheFrameEnds) {
    StageFixture f;
    auto floor = drawnBox<shapes::Box>(240, 300, 480, 20, "Static");
    floor->setReportBeginContact(true);
    auto ball = drawnBox<shapes::Box>(240, 250, 20, 20);
    f.world->addChild(floor);
    f.world->addChild(ball);
    Ref<shapes::Box> spawned;
    bool sawLocked = false;
    floor->addEventListener(ContactEvent::BEGIN_CONTACT, platform::Listener([&](Event&) {
        // Later contacts must not replace the first spawned box, which is the one checked below.
        if (spawned) return;
        sawLocked = f.world->physics()->isLocked();
        spawned = drawnBox<shapes::Box>(100, 100, 10, 10);
        f.world->addChild(spawned);
        EXPECT_FALSE(spawned->b2body());  // waits for the end of the step
    }, &spawned));
    // Runs one frame at a time and stops at the frame of the first contact, so the body is shown
    // to exist by the end of that same frame and not some frames later.
    for (int i = 0; i < 40 && !spawned; ++i) f.frames(1);
    ASSERT_TRUE(spawned);
    EXPECT_TRUE(sawLocked);
    EXPECT_TRUE(spawned->b2body());
}

// The direction of control depends on the type. A static clip stays where it is, while an animated
// one is moved by code and pulls its body along.
TEST(BodyShape, TypeChangesOnALiveBodyRechooseHowTheClipFollows) {
    StageFixture f;
    auto clip = drawnBox<shapes::Box>(100, 100, 20, 20);
    f.world->addChild(clip);
    clip->setType("Static");
    EXPECT_EQ(clip->b2body()->GetType(), b2_staticBody);
    f.frames(3);
    EXPECT_EQ(clip->y(), 100);
    // An animated clip drives its body: moved by code, the body follows within the step.
    clip->setTweened(false);
    // The false argument does not keep the old type: the call makes the clip Animated either way,
    // and the move below relies on that.
    EXPECT_EQ(clip->type(), "Animated");
    clip->setX(130);
    f.frames(1);
    // The clip was set to 130 pixels, so one frame later the body has to be at about 4.333 metres.
    EXPECT_NEAR(clip->b2body()->GetPosition().x * 30, 130, 1e-3);
}

// Taking the world off the stage destroys the Box2D world while the clips live on. From then on
// b2body() yields an empty handle that throws when it is used, where a raw pointer would read
// freed memory.
TEST(BodyShape, AGoneWorldLeavesTheClipsWithACheckedNull) {
    StageFixture f;
    auto clip = drawnBox<shapes::Box>(100, 100, 20, 20);
    f.world->addChild(clip);
    ASSERT_TRUE(clip->b2body());
    f.stage->removeChild(f.world);
    EXPECT_FALSE(f.world->b2world());
    EXPECT_FALSE(clip->b2body());
    EXPECT_THROW(clip->b2body()->GetMass(), platform::NullReferenceError);
    // Re-adding the same level builds a new Box2D world.
    f.stage->addChild(f.world);
    EXPECT_TRUE(f.world->b2world());
    // The clip never left its parent world, so it gets a new body along with the new Box2D world.
    // Raw body pointers kept from before the removal are no longer valid.
    EXPECT_TRUE(clip->b2body());
}

}  // namespace
}  // namespace kit::test

namespace kit::test {
namespace {

// A body clip inside a moved, turned or scaled holder keeps drawing its body where the body
// is, step after step, also after the holder moves between steps.
TEST(BodyShape, NestedClipFollowsItsBodyThroughAnyHolderTransform) {
    struct Row {
        double x, y, rotation, scaleX, scaleY;
        const char* reason;
    };
    const Row rows[] = {
        {40, 10, 0, 1, 1, "a moved holder"},
        {40, 10, 30, 1, 1, "a turned holder"},
        {40, 10, -50, 1.5, 1.5, "an evenly scaled holder"},
        {40, 10, 20, 1.5, 0.5, "an unevenly scaled holder"},
        {40, 10, 0, -1, 1, "a mirrored holder"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        StageFixture f;
        auto holder = platform::make<platform::MovieClip>();
        holder->setX(row.x);
        holder->setY(row.y);
        holder->setRotation(row.rotation);
        holder->setScaleX(row.scaleX);
        holder->setScaleY(row.scaleY);
        auto clip = drawnBox<shapes::Box>(60, 20, 20, 10);
        // The spin keeps the angle changing, so the turn of the clip is tested at each check as
        // well as its place.
        clip->setAngularVelocity(3);
        holder->addChild(clip);
        f.world->addChild(holder);
        ASSERT_TRUE(clip->b2body());
        // Compares the clip with its body in the world's space, since the clip's own x, y and
        // rotation are relative to the holder. Only the x axis is used for the turn, because one
        // angle cannot describe a mirrored or unevenly scaled matrix.
        auto expectOnBody = [&] {
            const b2Body* b = clip->b2body().get();
            const platform::Point p = misc::Util::localizePoint(*f.world, *clip);
            EXPECT_NEAR(p.x, double(b->GetPosition().x) * 30, 1e-6);
            EXPECT_NEAR(p.y, double(b->GetPosition().y) * 30, 1e-6);
            // The clip's x axis in the world points along the body's angle.
            const platform::Matrix m = misc::Util::localizeMatrix(*f.world, *clip);
            // The remainder brings the difference into the range from -pi to pi. Angles of 3.2 and
            // -3.0832 describe the same direction, and their difference of 6.2832 becomes about 0.
            const double turn = std::remainder(std::atan2(m.b, m.a) - b->GetAngle(), 2 * M_PI);
            EXPECT_NEAR(turn, 0, 1e-9);
        };
        f.frames(5);
        expectOnBody();
        // The body is simulated in world space, so after the holder moves, the clip's local place
        // and turn must be worked out afresh from the new holder transform.
        holder->setX(row.x + 25);
        holder->setRotation(row.rotation + 10);
        f.frames(3);
        expectOnBody();
    }
}

TEST(BodyShape, ARestingNestedClipIsPutBackOnItsBodyWhateverMovesIt) {
    // A clip whose body sleeps is passed over while nothing moved; these changes must still
    // bring it back onto its body, whether it follows by place and turn or in full.
    struct Holder {
        double rotation, scaleX, scaleY;
        const char* reason;
    };
    const Holder holders[] = {
        {30, 1, 1, "a turned holder"},
        {20, 1.5, 0.5, "an unevenly scaled holder"},
        {0, -1, 1, "a mirrored holder"},
    };
    struct Change {
        const char* reason;
        std::function<void(platform::MovieClip& holder, BodyShape& clip)> apply;
    };
    // The first two changes touch the clip, the third only its parent and the fourth only the
    // body. A check for movement that watched just one of these would miss the others.
    const Change changes[] = {
        {"the clip is moved", [](platform::MovieClip&, BodyShape& clip) { clip.setX(clip.x() + 15); }},
        {"the clip is turned", [](platform::MovieClip&, BodyShape& clip) { clip.setRotation(clip.rotation() + 20); }},
        {"the holder is moved", [](platform::MovieClip& holder, BodyShape&) { holder.setY(holder.y() + 12); }},
        {"the sleeping body is moved",
         [](platform::MovieClip&, BodyShape& clip) { clip.b2body()->SetTransform(b2Vec2(3, 2), 0.5f); }},
    };
    for (const Holder& h : holders) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(h.reason) + ", " + change.reason);
            StageFixture f;
            auto holder = platform::make<platform::MovieClip>();
            holder->setX(40);
            holder->setY(10);
            holder->setRotation(h.rotation);
            holder->setScaleX(h.scaleX);
            holder->setScaleY(h.scaleY);
            auto clip = drawnBox<shapes::Box>(60, 20, 20, 10);
            holder->addChild(clip);
            f.world->addChild(holder);
            ASSERT_TRUE(clip->b2body());
            clip->b2body()->SetTransform(b2Vec2(2, 1), 0.3f);
            f.frames(2);
            // Putting a body to sleep also clears its velocity in Box2D. The frames after this let
            // the clip settle into the state where it is passed over, and only then is the change
            // applied.
            clip->b2body()->SetAwake(false);
            f.frames(3);
            change.apply(*holder, *clip);
            f.frames(1);
            const b2Body* b = clip->b2body().get();
            // The body must still be asleep here. Had the change woken it, the ordinary update of
            // moving bodies would have put the clip back and the test would prove nothing about
            // sleeping ones.
            ASSERT_FALSE(b->IsAwake());
            const platform::Point p = misc::Util::localizePoint(*f.world, *clip);
            // The expected place is read from the body after the change. For the moved body that
            // is (3, 2) metres, or 90 and 60 pixels; for the other changes it is where the body
            // fell asleep.
            EXPECT_NEAR(p.x, double(b->GetPosition().x) * 30, 1e-6);
            EXPECT_NEAR(p.y, double(b->GetPosition().y) * 30, 1e-6);
            const platform::Matrix m = misc::Util::localizeMatrix(*f.world, *clip);
            EXPECT_NEAR(std::remainder(std::atan2(m.b, m.a) - b->GetAngle(), 2 * M_PI), 0, 1e-9);
        }
    }
}

}  // namespace
}  // namespace kit::test
